#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QVariantAnimation>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

namespace tarvilo {

/// The cross-fade of the reader's pages when other pages take their place: the pages shown before fade out
/// over the new ones under an ease-in-out of 0.25 seconds.
///
/// It holds no picture of the window: the old pages are the images they were painted from (shared with
/// whoever keeps them), and the new pages paint themselves under it as they would without a fade. A frame
/// lays the old pages' images over them, translucent, only where the old pages lay; what lies around the
/// pages is the same before and after a turn and shows as it is. A frame goes out only when the blend's
/// 255ths change. Mouse events pass through to the pages under it. It lets the old pages go as it ends.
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
    /// Starts the fade from the old pages to the pages that now paint under it in `area`, and paints its
    /// first frame; it shows itself above its siblings over the old pages, and over the backdrop where the
    /// new pages reach past the old ones' area.
    void start(const QRect& area);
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

Q_SIGNALS:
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
    void end();

    QVariantAnimation animation_;
    /// Oldest first; their shares add up to the whole.
    std::vector<Generation> generations_;
    /// Where the new pages lie, in the parent.
    QRect newArea_;
    /// The old pages were taken for a fade not started yet.
    bool pending_ = false;
    Clock clock_;
    /// When the old pages were taken: when the pages changed.
    std::chrono::steady_clock::time_point changed_;
    int shown_ = 0;
};

} // namespace tarvilo
