/*
 * Combines three window conditions into one answer, the published mode or null. The setters change
 * their condition through update(), which signals only when that answer differs.
 */
#include "pagereader/MemorizationScene.h"

#include "reader/memorization/MemorizationMode.h"

namespace tarvilo {

MemorizationScene::MemorizationScene(MemorizationMode& memorization, bool hasData, bool isSearchOpen,
                                     ReadingMode readingMode, QObject* parent)
    : QObject(parent), memorization_(&memorization), hasData_(hasData), isSearchOpen_(isSearchOpen),
      readingMode_(readingMode) {}

MemorizationMode* MemorizationScene::published() const {
    return hasData_ && !isSearchOpen_ && readingMode_ == ReadingMode::mushaf ? memorization_.data() : nullptr;
}

// Compares the answer before and after the change. Closing the search in verse-by-verse reading,
// for example, gives null both times and emits nothing.
void MemorizationScene::update(const std::function<void()>& change) {
    MemorizationMode* before = published();
    change();
    if (published() != before) {
        Q_EMIT publishedChanged();
    }
}

void MemorizationScene::setHasData(bool hasData) {
    update([&] { hasData_ = hasData; });
}

void MemorizationScene::setSearchOpen(bool isSearchOpen) {
    update([&] { isSearchOpen_ = isSearchOpen; });
}

void MemorizationScene::setReadingMode(ReadingMode readingMode) {
    if (readingMode == readingMode_) {
        return;
    }
    update([&] { readingMode_ = readingMode; });
    // The mode is withdrawn before it is ended, so listeners to publishedChanged() hear of that
    // first. Ending it does not depend on its having been published.
    if (readingMode == ReadingMode::ayah && memorization_) {
        memorization_->exit();
    }
}

} // namespace tarvilo
