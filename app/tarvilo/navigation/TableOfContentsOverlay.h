#pragma once

#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <memory>

class QRect;
class QWidget;

namespace tarvilo {

class MotionPreference;
class MushafStore;
class ReaderPosition;
class TableOfContentsModel;
class TableOfContentsPanel;

/// The table of contents over a window's reader area: its panel at the left edge, sliding in and out unless
/// motion is reduced or the window is hidden, and a layer over the reader that closes it on a click.
///
/// Lives on the GUI thread; the model, the position and the widgets outlive it.
class TableOfContentsOverlay : public QObject {
    Q_OBJECT
public:
    /// The panel and the layer are children of `area`; `window` is the view whose visibility decides whether
    /// the panel slides.
    TableOfContentsOverlay(TableOfContentsModel& model, ReaderPosition& position, MotionPreference& motion,
                           QWidget& area, QWidget& window, QObject* parent = nullptr);

    /// Drops the panel, then makes a new one over `store` (none without a store), closed.
    void rebuild(std::shared_ptr<MushafStore> store);
    /// Lays the layer over `readerRect` and the panel at the area's height, shown when `open`.
    void place(const QRect& readerRect, bool open);

    TableOfContentsPanel* panel() const { return panel_; }
    /// Visible only while the panel is.
    QWidget* dismissLayer() const { return dismissLayer_; }
    /// The running slide; null when the panel rests.
    QPropertyAnimation* slide() const { return slide_; }

private:
    void placePanel(bool open, int height);

    TableOfContentsModel& model_;
    ReaderPosition& position_;
    MotionPreference& motion_;
    QWidget& area_;
    QWidget& window_;
    QWidget* dismissLayer_ = nullptr;
    QPointer<TableOfContentsPanel> panel_;
    QPointer<QPropertyAnimation> slide_;
    bool open_ = false;
};

} // namespace tarvilo
