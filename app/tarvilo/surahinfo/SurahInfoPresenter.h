#pragma once

#include "surahinfo/SurahInfoRequest.h"

#include <QObject>
#include <optional>

namespace tarvilo {

/// The one pending request for the surah information sheet of a window: any view of the window sets it, the
/// window shows the sheet while it is set, and closing the sheet clears it. Lives on the GUI thread.
class SurahInfoPresenter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<SurahInfoRequest>& request() const { return request_; }
    /// Replaces the request; signals only a real change.
    void setRequest(std::optional<SurahInfoRequest> request);
    /// Asks for the sheet of `surah` with a fresh request (a shown sheet is replaced).
    void show(qint64 surah) { setRequest(SurahInfoRequest::make(surah)); }
    void clear() { setRequest(std::nullopt); }

Q_SIGNALS:
    void requestChanged();

private:
    std::optional<SurahInfoRequest> request_;
};

} // namespace tarvilo
