#pragma once

#include "reader/ReadingMode.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace tarvilo {

class MemorizationMode;

/// Decides when a window offers its memorization mode to the menu commands: only with mushaf data, with the
/// search panel closed and in page reading. Ends memorization when the window switches to verse-by-verse
/// reading.
class MemorizationScene : public QObject {
    Q_OBJECT
public:
    MemorizationScene(MemorizationMode& memorization, bool hasData, bool isSearchOpen,
                      ReadingMode readingMode, QObject* parent = nullptr);

    void setHasData(bool hasData);
    void setSearchOpen(bool isSearchOpen);
    /// A change to `ayah` ends memorization; a change back does nothing.
    void setReadingMode(ReadingMode readingMode);

    /// The memorization mode while it may be used, else null.
    MemorizationMode* published() const;

Q_SIGNALS:
    void publishedChanged();

private:
    void update(const std::function<void()>& change);

    QPointer<MemorizationMode> memorization_;
    bool hasData_;
    bool isSearchOpen_;
    ReadingMode readingMode_;
};

} // namespace tarvilo
