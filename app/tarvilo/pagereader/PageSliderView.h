#pragma once

#include "design/TarviloTheme.h"
#include "reader/navigation/PageTurnDirection.h"
#include "reader/navigation/TableOfContents.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace tarvilo {

class PageSliderBubble;

/// The page scrubber floating at the bottom of the page reader: one capsule holding a track that reads right
/// to left (page 1 at the right end, the last page at the left end, whatever the interface language), the
/// read part from the current page to page 1, a tick where each juz after the first begins, a thumb at the
/// current page and, while hovering, a mark at the hovered page. Hovering or dragging shows a bubble above
/// the slider (a sibling widget in the same parent). A drag commits its page once, when it ends. Transparent
/// and deaf to the pointer while not revealed.
class PageSliderView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal height = 32;
    /// The track's inset inside the capsule at either side.
    static constexpr qreal trackInset = 16;
    static constexpr qreal lineHeight = 3;
    static constexpr qreal thumbSize = 16;
    static constexpr qreal thumbDragScale = 1.25;
    static constexpr qreal markSize = 8;
    static constexpr qreal tickHeight = 8;
    /// How far the bubble's bottom-left corner is raised from the capsule's bottom-left corner.
    static constexpr qreal bubbleRise = 48;
    static constexpr int revealMilliseconds = 180;
    /// How long the thumb, the filled track, the hover mark and the bubble take to follow a new dragged or
    /// hovered page.
    static constexpr int moveMilliseconds = 120;

    struct Scene {
        QSizeF size;
        QRectF capsule;
        /// The area that takes drags and hovering: the capsule less the inset at either side.
        QRectF track;
        QRectF line;
        QRectF read;
        std::vector<QRectF> ticks;
        std::optional<QPointF> hoverMark;
        QPointF thumb;
        qreal thumbScale = 1;
    };

    /// The slider `width` wide (the capsule, inset included) showing `page`, or `dragPage` while dragging.
    static Scene layout(qreal width, qint64 page, qint64 pageCount, const TableOfContents* contents,
                        std::optional<qint64> dragPage, std::optional<qint64> hoverPage);
    /// The page under `x` on a track `trackWidth` wide (x from the track's left end).
    static qint64 pageAt(qreal x, qreal trackWidth, qint64 pageCount);
    /// The bubble's offset from the capsule's left edge: centred over the page's point, kept inside the
    /// capsule on the right and never left of it.
    static qreal bubbleOffset(qreal trackWidth, qreal bubbleWidth, double fraction);

    explicit PageSliderView(QWidget* parent = nullptr);
    ~PageSliderView() override;

    void setPage(qint64 page);
    void setPageCount(qint64 pageCount);
    void setDoublePage(bool doublePage);
    void setContents(std::optional<TableOfContents> contents);
    void setRevealed(bool revealed);
    void setReduceMotion(bool reduceMotion) { reduceMotion_ = reduceMotion; }
    void setUiLayoutDirection(Qt::LayoutDirection direction);
    void setPreviewPage(std::optional<qint64> page);

    /// Told true when a drag starts and false when it ends.
    std::function<void(bool)> onDraggingChanged;
    std::function<void(qint64)> onCommit;
    /// The accessibility increment (next) and decrement (previous).
    std::function<void(PageTurnDirection)> onStep;

    qint64 page() const { return page_; }
    qint64 pageCount() const { return pageCount_; }
    bool isDoublePage() const { return doublePage_; }
    const std::optional<TableOfContents>& contents() const { return contents_; }
    bool isRevealed() const { return revealed_; }
    qreal opacity() const { return opacity_; }
    std::optional<qint64> dragPage() const { return dragPage_; }
    std::optional<qint64> hoverPage() const { return hoverPage_; }
    /// The bubble, shown while a page is dragged, hovered or previewed.
    PageSliderBubble* bubble() const;
    Scene scene() const;
    /// What is painted now: the scene, or on its way to it while a dragged or hovered page change animates.
    Scene displayedScene() const;
    /// Between `from` and `to` at `progress` (0 → `from`, 1 → `to`); a hover mark appears or goes at once.
    static Scene blend(const Scene& from, const Scene& to, qreal progress);
    /// The accessibility value of the current page.
    QString accessibilityValue() const;
    void step(PageTurnDirection direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Draws the slider at `opacity`, with its shadow only while it shows.
    void setOpacity(qreal opacity);
    qint64 pageAtPosition(qreal x) const;
    void setDragPage(std::optional<qint64> page);
    void setHoverPage(std::optional<qint64> page);
    void updateBubble();
    /// Repaints the slider when it shows: at no opacity it draws nothing, and it is drawn whole as it shows
    /// again.
    void redraw();
    /// Starts moving from what is shown towards the scene after a dragged or hovered page changed; call
    /// before changing the state.
    void beginMove();

    qint64 page_ = 1;
    qint64 pageCount_ = 1;
    bool doublePage_ = false;
    std::optional<TableOfContents> contents_;
    bool revealed_ = false;
    bool reduceMotion_ = false;
    Qt::LayoutDirection uiLayoutDirection_ = Qt::LeftToRight;
    std::optional<qint64> previewPage_;
    std::optional<qint64> dragPage_;
    std::optional<qint64> hoverPage_;
    qreal opacity_ = 0;
    QVariantAnimation opacityAnimation_;
    Scene moveFrom_;
    qreal moveProgress_ = 1;
    QVariantAnimation moveAnimation_;
    QPointer<QVariantAnimation> bubbleMove_;
    QPointer<PageSliderBubble> bubble_;
};

} // namespace tarvilo
