#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QImage>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <chrono>
#include <functional>

namespace tarvilo {

/// The cross-fade of the reader's pages when other pages take their place: the pages shown before fade out
/// over the new ones under an ease-in-out of 0.25 seconds.
///
/// It works from two pictures, the old pages as they were on screen and the new pages as drawn once, each
/// taken over the colour of the backdrop behind the pages into an opaque image the size of the fade. A frame
/// is then one copy and one blend, and the fade is opaque: while it lies over the new pages nothing under it
/// is painted. A frame goes out only when the blend's 255ths change. Mouse events pass through to the pages
/// under it. It never holds more than its two pictures, and lets them go as it ends.
class SpreadCrossFade : public QWidget {
    Q_OBJECT
public:
    static constexpr int durationMilliseconds = 250;
    /// The blend steps: a frame shows `shown()` 255ths of the new pages.
    static constexpr int steps = 255;
    /// One frame's time. A fade's first frame is painted as it starts, rather than at the animation's next
    /// tick, and shows the fade as it stands at least a frame on, when that frame is on screen.
    static constexpr int frameMilliseconds = 16;
    /// Ease-in-out: the cubic Bézier curve through (0.42, 0) and (0.58, 1).
    static QEasingCurve curve();
    /// The colour behind `widget`: that of the nearest of it and its ancestors that paints a background of
    /// its own (a themed surface, a widget filling its background, or else the window).
    static QColor backdropOf(const QWidget& widget);

    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// Lies over the pages in `parent`; hidden until a fade starts.
    explicit SpreadCrossFade(QWidget* parent);

    /// The clock that tells how long taking the pictures took (the steady clock unless set).
    void setClock(Clock clock) { clock_ = std::move(clock); }

    /// Takes the picture of the pages shown before a fade, as the pages change: while a fade runs, its frame
    /// as it stands; otherwise `pages` (a sibling) as they draw now. The fade's time runs from here.
    void takeOldPages(QWidget& pages);
    /// Starts a fade from the old pages' picture to `pages` as they draw now and paints its first frame; the
    /// fade covers both, shows itself above its siblings and, while it runs, follows `pages` when they are
    /// drawn anew (`redrawNewPages`).
    void start(QWidget& pages);
    /// Something the new pages show changed during the fade: their picture is taken again before the next
    /// frame.
    void redrawNewPages() { newPagesStale_ = isRunning(); }
    /// Ends the fade at once: it hides, and the pages under it show.
    void finish();
    /// From its start to its end, paused or not.
    bool isRunning() const { return animation_.state() != QAbstractAnimation::Stopped; }
    /// 255ths of the new pages in the frame shown: 0 at the start, 255 at the end.
    int shown() const { return shown_; }
    /// The fade's time, from 0 to `durationMilliseconds`.
    QVariantAnimation& animation() { return animation_; }
    /// The bytes of the pictures the fade holds now.
    qint64 pictureBytes() const { return from_.sizeInBytes() + to_.sizeInBytes(); }

Q_SIGNALS:
    /// A frame showing `shown` 255ths of the new pages was painted for the window.
    void framePainted(int shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// `pages` drawn over the backdrop into `image`, an opaque picture of `area` (in the parent's
    /// coordinates), in its memory when it has that size.
    void draw(QWidget& pages, const QRect& area, QImage& image) const;
    void advance(qreal progress);
    void end();
    /// Lets go of both pictures.
    void release();

    QVariantAnimation animation_;
    QPointer<QWidget> newPages_;
    bool newPagesStale_ = false;
    /// Where the old pages' picture (`from_`, taken before the fade starts) lies.
    QRect oldArea_;
    QImage from_;
    QImage to_;
    /// The old pages' picture was taken for a fade not started yet.
    bool pending_ = false;
    Clock clock_;
    /// When the old pages' picture was taken: when the pages changed.
    std::chrono::steady_clock::time_point changed_;
    int shown_ = 0;
};

} // namespace tarvilo
