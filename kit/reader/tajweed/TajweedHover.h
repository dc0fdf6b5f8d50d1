#pragma once

#include "reader/tajweed/MushafTajweedLayer.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

namespace tarvilo {

/// The hover state of one page's tajweed words. The page reports the word under the pointer; the card's
/// word follows only after the pointer has rested on it for `delay()`: moving to another word hides the
/// current card at once and starts the wait again, leaving all words hides it at once. Without a layer
/// nothing is scheduled. Lives on the GUI thread, owned by the page view.
class TajweedHover : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultDelayMs = 350;

    explicit TajweedHover(QObject* parent = nullptr);

    /// The page's layer; none removes the card and stops the wait.
    void setLayer(std::shared_ptr<const MushafTajweedLayer> layer);
    const std::shared_ptr<const MushafTajweedLayer>& layer() const { return layer_; }

    /// Settable for tests.
    void setDelay(int milliseconds) { timer_.setInterval(milliseconds); }
    int delay() const { return timer_.interval(); }

    /// The pointer entered the word `wordId`.
    void enterWord(qint64 wordId) { setHoveredWordId(wordId); }
    /// The pointer left `wordId`: cleared only when it is still the hovered word, so moving straight to the
    /// next word never clears the new one.
    void leaveWord(qint64 wordId);
    void setHoveredWordId(std::optional<qint64> wordId);

    std::optional<qint64> hoveredWordId() const { return hovered_; }
    std::optional<qint64> shownWordId() const { return shown_; }

    /// The word whose card shows: the layer's pinned word, else the shown word; none while an ayah is
    /// selected or without a layer.
    std::optional<qint64> cardWordId(bool ayahSelected) const;
    /// The classes the card lists for `cardWordId`; empty (no card) for a word without spans or not in the
    /// layer.
    std::vector<TajweedSourceClass> cardClasses(bool ayahSelected) const;

Q_SIGNALS:
    /// The shown word changed (a card may appear or go).
    void shownWordIdChanged();

private:
    void setShown(std::optional<qint64> wordId);

    std::shared_ptr<const MushafTajweedLayer> layer_;
    std::optional<qint64> hovered_;
    std::optional<qint64> shown_;
    QTimer timer_;
};

} // namespace tarvilo
