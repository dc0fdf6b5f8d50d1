#pragma once

#include <QUuid>
#include <QtGlobal>

namespace tarvilo {

/// One request for the surah information sheet; a fresh id makes two requests for the same surah distinct.
struct SurahInfoRequest {
    QUuid id;
    /// 1 to 114.
    qint64 surah = 0;

    /// A request for `surah` with a new random id.
    static SurahInfoRequest make(qint64 surah) { return {QUuid::createUuid(), surah}; }

    bool operator==(const SurahInfoRequest&) const = default;
};

} // namespace tarvilo
