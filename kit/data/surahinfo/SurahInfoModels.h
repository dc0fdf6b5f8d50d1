#pragma once

#include "data/surahinfo/SurahInfoLanguage.h"

#include <QDateTime>
#include <QString>

namespace tarvilo {

/// One surah's introduction in one language.
struct SurahInfoEntry {
    SurahInfoLanguage language = SurahInfoLanguage::indonesian;
    qint64 surah = 0;
    QString name;
    /// An HTML fragment, read only through SurahInfoHTML.
    QString text;
    /// Empty when the source has none.
    QString shortText;

    bool operator==(const SurahInfoEntry&) const = default;
};

/// The file one language was imported from.
struct SurahInfoSourceRecord {
    SurahInfoLanguage language = SurahInfoLanguage::indonesian;
    QString fileName;
    /// 32 lower-case hexadecimal digits.
    QString md5;
    QDateTime importedAt;

    bool operator==(const SurahInfoSourceRecord&) const = default;
};

} // namespace tarvilo
