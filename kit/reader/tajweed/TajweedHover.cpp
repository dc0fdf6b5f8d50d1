/*
 * Turns pointer reports into the word whose card shows. setHoveredWordId() hides the current card
 * and starts a single-shot wait; on timeout the hovered id becomes the shown id, which
 * cardWordId() and cardClasses() read unless the layer pins a word.
 */
#include "reader/tajweed/TajweedHover.h"

namespace tarvilo {

TajweedHover::TajweedHover(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(defaultDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { setShown(hovered_); });
}

void TajweedHover::setLayer(std::shared_ptr<const MushafTajweedLayer> layer) {
    layer_ = std::move(layer);
    if (!layer_) {
        timer_.stop();
        setShown(std::nullopt);
    }
}

void TajweedHover::leaveWord(qint64 wordId) {
    if (hovered_ == wordId) {
        setHoveredWordId(std::nullopt);
    }
}

void TajweedHover::setHoveredWordId(std::optional<qint64> wordId) {
    // A repeated report of the same word must not restart the wait or hide its card.
    if (wordId == hovered_) {
        return;
    }
    hovered_ = wordId;
    timer_.stop();
    setShown(std::nullopt);
    if (hovered_ && layer_) {
        timer_.start();
    }
}

std::optional<qint64> TajweedHover::cardWordId(bool ayahSelected) const {
    if (!layer_ || ayahSelected) {
        return std::nullopt;
    }
    return layer_->pinnedHoverWordId ? layer_->pinnedHoverWordId : shown_;
}

std::vector<TajweedSourceClass> TajweedHover::cardClasses(bool ayahSelected) const {
    const std::optional<qint64> wordId = cardWordId(ayahSelected);
    if (!wordId) {
        return {};
    }
    // cardWordId() gave an id, so layer_ is set here; a pinned or shown id may still have no entry
    // in it.
    const auto word = layer_->words.find(*wordId);
    if (word == layer_->words.end()) {
        return {};
    }
    return TajweedWordRules::classes(word->second);
}

void TajweedHover::setShown(std::optional<qint64> wordId) {
    if (wordId == shown_) {
        return;
    }
    shown_ = wordId;
    Q_EMIT shownWordIdChanged();
}

} // namespace tarvilo
