/*
 * Places the table of contents and a click-catching layer above the reader area, and moves the
 * panel between x = 0 and a place one panel width further left. rebuild() makes the panel for a
 * store; place() takes the wanted state, and open_ remembers the last one so that only a change
 * starts a slide. A click on the layer just closes the model; the widgets move at the next
 * place().
 */
#include "TableOfContentsOverlay.h"

#include "navigation/TableOfContentsModel.h"
#include "navigation/TableOfContentsPanel.h"
#include "platform/MotionPreference.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace tarvilo {

namespace {

/// How long the table of contents takes to slide in or out.
constexpr int kPanelSlideMs = 200;

/// A transparent layer that takes every click over the reader and reports it instead.
class ClickCatcher : public QWidget {
public:
    ClickCatcher(std::function<void()> onClick, QWidget* parent)
        : QWidget(parent), onClick_(std::move(onClick)) {
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // An ignored mouse or wheel event would travel on to the parent widget, so the layer
        // accepts them.
        event->accept();
        onClick_();
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    std::function<void()> onClick_;
};

} // namespace

TableOfContentsOverlay::TableOfContentsOverlay(TableOfContentsModel& model, ReaderPosition& position,
                                               MotionPreference& motion, QWidget& area, QWidget& window,
                                               QObject* parent)
    : QObject(parent), model_(model), position_(position), motion_(motion), area_(area), window_(window) {
    dismissLayer_ = new ClickCatcher([this] { model_.close(); }, &area_);
    dismissLayer_->hide();
}

void TableOfContentsOverlay::rebuild(std::shared_ptr<MushafStore> store) {
    // The running slide is a child of the panel and goes with it; both QPointers become null by
    // themselves.
    delete panel_.data();
    open_ = false;
    if (!store) {
        return;
    }
    panel_ = new TableOfContentsPanel(model_, position_, std::move(store), &area_);
    panel_->setLayoutDirection(QGuiApplication::layoutDirection());
    panel_->hide();
}

void TableOfContentsOverlay::place(const QRect& readerRect, bool open) {
    dismissLayer_->setGeometry(readerRect);
    dismissLayer_->setVisible(open);
    // Raised before placePanel() raises the panel. The other way round the layer would cover the
    // panel, and a click on a row would close it.
    dismissLayer_->raise();
    if (panel_) {
        placePanel(open, area_.height());
    }
}

void TableOfContentsOverlay::placePanel(bool open, int height) {
    TableOfContentsPanel* panel = panel_;
    const int width = TableOfContentsPanel::panelWidth;
    const QPoint shown(0, 0);
    const QPoint hidden(-width, 0);
    panel->resize(width, height);
    panel->raise();
    const bool changed = open != open_;
    open_ = open;
    if (!changed) {
        // A repeated call during a slide, as on a resize, updates the size above but leaves the
        // position to the animation.
        if (!slide_ || slide_->state() != QAbstractAnimation::Running) {
            panel->move(open ? shown : hidden);
            panel->setVisible(open);
        }
        return;
    }
    // Ends a slide in the other direction. A closing one left running would hide the panel at its
    // end, although it has been opened again.
    delete slide_.data();
    if (motion_.reducesMotion() || !window_.isVisible()) {
        panel->move(open ? shown : hidden);
        panel->setVisible(open);
        return;
    }
    // The panel slides in from the left edge and back out, then hides.
    if (open && !panel->isVisible()) {
        panel->move(hidden);
    }
    panel->show();
    auto* slide = new QPropertyAnimation(panel, "pos", panel);
    slide->setDuration(kPanelSlideMs);
    slide->setEasingCurve(QEasingCurve::InOutCubic);
    // Starts from where the panel is, so a slide reversed at x = -100 carries on from there
    // without a jump.
    slide->setStartValue(panel->pos());
    slide->setEndValue(open ? shown : hidden);
    if (!open) {
        connect(slide, &QPropertyAnimation::finished, panel, &QWidget::hide);
    }
    slide_ = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace tarvilo
