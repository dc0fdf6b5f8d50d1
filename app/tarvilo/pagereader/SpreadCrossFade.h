#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QVariantAnimation>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace tarvilo {

/// The cross-fade of the reader's pages when other pages take their place: the pages shown before fade out
/// over the new ones under an ease-in-out of 0.25 seconds.
///
/// It holds no picture of the window: the old pages are the images they were painted from (shared with
/// whoever keeps them). When the new pages are images too, laid where the old ones lay, the fade covers only
/// where old and new pixels differ, opaque there: a frame copies the new pages' images and lays the old ones
/// over them, and nothing under it paints again: not as it starts (`starting` tells its owner that the
/// pages need not repaint), nor as it ends (its last frame, all new pages, is what they paint, and it
/// hides without exposing them). Otherwise the new pages paint themselves under it as they
/// would without a fade, and a frame lays the old pages' images over them, translucent, where the old pages
/// lay. Either way what lies around the pages is the same before and after a turn and shows as it is. A
/// frame goes out only when the blend's 255ths change. Mouse events pass through to the pages under it. It
/// lets the old pages go as it ends.
class SpreadCrossFade : public QWidget {
    Q_OBJECT
public:
    static constexpr int durationMilliseconds = 250;
    /// The blend steps: a frame shows `shown()` 255ths of the new pages.
    static constexpr int steps = 255;
    /// One frame's time. A fade's first frame is painted as it starts, rather than at the animation's next
    /// tick, and shows the fade as it stands at least a frame on, when that frame is on screen.
    static constexpr int frameMilliseconds = 16;
    /// A turn during a fade fades out the frame as it stands: the pages of this many turns at most are laid
    /// over the new ones (the oldest take in the share of any older).
    static constexpr int maxGenerations = 2;
    /// Ease-in-out: the cubic Bézier curve through (0.42, 0) and (0.58, 1).
    static QEasingCurve curve();
    /// The colour behind `widget`: that of the nearest of it and its ancestors that paints a background of
    /// its own (a themed surface, a widget filling its background, or else the window).
    static QColor backdropOf(const QWidget& widget);

    /// Pixels of the pages shown before a fade: a premultiplied image, its device pixel ratio set, and
    /// where its top-left corner lies in the fade's parent, on a whole device pixel.
    struct Picture {
        QImage image;
        QPointF at;
        /// The area it covers in the fade's parent.
        QRectF area() const;
    };
    /// `widget` (a descendant of `parent`, or `parent` itself) as it draws now, with its children, over a
    /// clear background: a picture of pages that hold no image of their own.
    static Picture pictureOf(QWidget& widget, const QWidget& parent);

    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// Lies over the pages in `parent`; hidden until a fade starts.
    explicit SpreadCrossFade(QWidget* parent);

    /// The clock that tells how long drawing the new pages took (the steady clock unless set).
    void setClock(Clock clock) { clock_ = std::move(clock); }

    /// The pages shown before a fade, as the pages change: `pages` as they draw now (the new pages of a
    /// fade that runs, whose frame as it stands then fades out), all that differs within `area` (in the
    /// parent) from what shows there whatever the pages. The fade's time runs from here.
    void takeOldPages(std::vector<Picture> pages, const QRect& area);
    /// Paints, in the parent's coordinates, all that its children under the fade draw where the pages'
    /// images do not reach (over the colour behind the parent, `backdropOf`).
    using UnderPages = std::function<void(QPainter&)>;
    /// Starts the fade from the old pages to the pages that now paint under it in `area`, and paints its
    /// first frame; it shows itself above its siblings over the old pages, and over the backdrop where the
    /// new pages reach past the old ones' area. `shown` are the new pages' images, when every page shown
    /// has one and nothing is drawn over them, and `stillShown` tells whether they still are what shows:
    /// when they lie where the old pages lay the fade covers only where they differ, and once they are no
    /// longer what shows, it lays the old pages over the pages as they paint. It asks `stillShown` at the
    /// frame after `pagesMayHaveChanged`, and as it ends. With `underPages`, an old page whose image reaches
    /// above a new one's over the same columns (something drawn above its sheet) counts as lying where the
    /// new one lies: the strip above fades out over what lies under it.
    void start(const QRect& area, std::vector<Picture> shown = {}, std::function<bool()> stillShown = {},
               UnderPages underPages = {});
    /// What the new pages show may have changed since the fade started (or since this was last said): the
    /// next frame asks whether their images still are what shows.
    void pagesMayHaveChanged() { pagesChanged_ = true; }
    /// Ends the fade at once: it hides, and the pages under it show.
    void finish();
    /// From its start to its end, paused or not.
    bool isRunning() const { return animation_.state() != QAbstractAnimation::Stopped; }
    /// 255ths of the new pages in the frame shown: 0 at the start, 255 at the end.
    int shown() const { return shown_; }
    /// The fade's time, from 0 to `durationMilliseconds`.
    QVariantAnimation& animation() { return animation_; }
    /// The pictures of old pages it holds, oldest first.
    std::vector<Picture> pictures() const;
    /// The bytes of the pictures that nothing but the fade holds.
    qint64 ownBytes() const;
    /// Whether the frames cover only where the old and new pages differ, painting both themselves (rather
    /// than laying the old pages over the new ones as they paint).
    bool coversDifferencesOnly() const { return !differences_.isEmpty(); }
    /// Where the frames paint when they cover the differences only, in the parent; empty otherwise.
    const QRegion& differences() const { return differences_; }

    /// Where `from` and `to`, both laid with their top-left corner at `at` (on a whole device pixel), differ,
    /// in points: bands of `bandRows` device rows, each as wide as the band's differing columns, bands one
    /// under the other joined into one rectangle where that takes in at most a `wasteShare`th of it more,
    /// taken out to whole points. None when the images do not match in size, ratio and format, or when a
    /// pixel in that area is not opaque in both (what lies under the pages would show through).
    static std::optional<QRegion> differingArea(const QImage& from, const QImage& to, const QPointF& at);
    static constexpr int bandRows = 8;
    static constexpr int wasteShare = 8;

Q_SIGNALS:
    /// A fade is about to paint its first frame. `differencesOnly`: it covers only where the old and new
    /// pages differ, so that elsewhere what shows already is the new pages; otherwise the pages are to paint
    /// under it as they now are.
    void starting(bool differencesOnly);
    /// A frame showing `shown` 255ths of the new pages was painted for the window.
    void framePainted(int shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The pages of one turn and their share of the frame at the fade's start.
    struct Generation {
        std::vector<Picture> pictures;
        /// Where the pages lay: the backdrop showed around it.
        QRect area;
        qreal share = 1;
    };

    void advance(qreal progress);
    /// Hides the fade and lets go of what it holds. When it `ran` to its end over images, its last frame
    /// shows the new pages where they differ exactly as they paint: painted now, it leaves nothing under
    /// the fade to paint again.
    void end(bool ran);
    /// Where the old pages of `generations` differ from `shown` in the parent, when each generation's pages
    /// are images laid where the new ones lie in `area`; none when they are not, or when the differences
    /// cannot be painted without what lies under the pages.
    static std::optional<QRegion> differencesFrom(const std::vector<Generation>& generations,
                                                  const std::vector<Picture>& shown, const QRect& area);
    /// The old pages and `shown` made alike in place where an old page is a new one's image reaching higher
    /// over the same columns (a page that drew something above its sheet, such as the last-read ribbon):
    /// the old page's image split into the part where the new one lies (sharing its pixels) and the strip
    /// above it laid over what shows there under the new pages (`underPages`, where they draw nothing);
    /// that strip as it shows joins the new pages. Both are then opaque there, and the strip fades out over
    /// exactly what lies under it. None when no old page is such, or when another does not lie where a new
    /// one does.
    std::optional<std::pair<std::vector<Generation>, std::vector<Picture>>>
    alignedWithShown(const std::vector<Picture>& shown, const UnderPages& underPages) const;
    /// What shows over `area` in the parent (on whole device pixels at `ratio`) where no page's image
    /// reaches: `underPages` over the colour behind the parent; null when the area does not lie on whole
    /// device pixels of the window.
    QImage underPagesPixels(const QRectF& area, qreal ratio, const UnderPages& underPages) const;
    /// Paints a frame over what differs straight into the image the painter paints into, every pixel mixed
    /// from the new and old pages' images in one pass, the old ones at `opacities`; false, with nothing
    /// painted, when the painter does not paint into an image at whole pixels of the pictures.
    bool paintDifferencesInPlace(QPainter& painter, const std::vector<qreal>& opacities) const;
    /// Lays the old pages over the pages as they paint, from now on.
    void coverWholePages();
    /// The fade's area when it lays the old pages over the pages as they paint.
    QRect wholeArea() const;

    QVariantAnimation animation_;
    /// Oldest first; their shares add up to the whole.
    std::vector<Generation> generations_;
    /// Where the new pages lie, in the parent.
    QRect newArea_;
    /// The new pages' images while the frames paint them, and what tells that they still show.
    std::vector<Picture> shownPictures_;
    std::function<bool()> stillShown_;
    /// The pages said what they show may have changed since `stillShown_` was last asked.
    bool pagesChanged_ = false;
    /// Where the frames paint, in the parent, while they paint the new pages themselves.
    QRegion differences_;
    /// The old pages were taken for a fade not started yet.
    bool pending_ = false;
    Clock clock_;
    /// When the old pages were taken: when the pages changed.
    std::chrono::steady_clock::time_point changed_;
    int shown_ = 0;
    /// The last frame painted over what differs showed the new pages' images alone, as they are.
    bool paintedWhole_ = false;
};

} // namespace tarvilo
