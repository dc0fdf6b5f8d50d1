#include "host/WidgetFrame.h"

#include "host/TarviloWidgetsBundle.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace tarvilo {

WidgetFrame::WidgetFrame(WidgetKind kind, WidgetFamily family, LinkOpener openLink, ContentFactory makeContent,
                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint),
      kind_(kind),
      family_(family),
      openLink_(std::move(openLink)),
      makeContent_(std::move(makeContent)) {
    const TarviloWidgetsBundle::Widget& widget = TarviloWidgetsBundle::widget(kind);
    setWindowTitle(qtTrId(widget.nameKey));
    setAccessibleName(qtTrId(widget.nameKey));
    setAccessibleDescription(qtTrId(widget.descriptionKey));
    setAttribute(Qt::WA_OpaquePaintEvent);
    rebuild();
}

void WidgetFrame::setEntry(const SnapshotEntry& entry, bool prefersDark) {
    entry_ = entry;
    prefersDark_ = prefersDark;
    rebuild();
}

void WidgetFrame::setFamily(WidgetFamily family) {
    if (family == family_) {
        return;
    }
    family_ = family;
    rebuild();
}

void WidgetFrame::rebuild() {
    scene_ = WidgetFrameScene::make(kind_, family_, entry_, prefersDark_);
    setFixedSize(scene_.size);
    TarviloTheme::set(*this, scene_.theme);
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = makeContent_ ? makeContent_(kind_, family_, entry_, this) : nullptr;
    if (content_) {
        content_->setGeometry(scene_.content);
        // Clicks and drags belong to the frame.
        content_->setAttribute(Qt::WA_TransparentForMouseEvents);
        content_->show();
    }
    update();
}

void WidgetFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), scene_.background);
}

void WidgetFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    dragging_ = false;
    systemMove_ = false;
    pressGlobal_ = event->globalPosition().toPoint();
    pressPosition_ = pos();
    event->accept();
}

void WidgetFrame::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint offset = event->globalPosition().toPoint() - pressGlobal_;
    if (!dragging_ && offset.manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        // The window system moves the window where it can (a Wayland client cannot place itself).
        systemMove_ = windowHandle() && windowHandle()->startSystemMove();
    }
    if (dragging_ && !systemMove_) {
        move(pressPosition_ + offset);
    }
    event->accept();
}

void WidgetFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool clicked = !dragging_;
    pressed_ = false;
    dragging_ = false;
    systemMove_ = false;
    event->accept();
    if (clicked && scene_.link && openLink_) {
        openLink_(scene_.link->url());
    }
}

void WidgetFrame::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    Q_EMIT moved(pos());
}

QMenu* WidgetFrame::makeMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setToolTipsVisible(true);

    QMenu* add = menu->addMenu(qtTrId("widget.host.menu.add"));
    add->setToolTipsVisible(true);
    for (const TarviloWidgetsBundle::Widget& widget : TarviloWidgetsBundle::widgets()) {
        const QString name = qtTrId(widget.nameKey);
        const QString description = qtTrId(widget.descriptionKey);
        const std::vector<WidgetFamily>& families = widget.kind.families();
        const WidgetKind kind = widget.kind;
        if (families.size() == 1) {
            QAction* action = add->addAction(name);
            action->setToolTip(description);
            action->setObjectName(QStringLiteral("add:%1:%2").arg(kind.rawValue(), families.front().rawValue()));
            const WidgetFamily family = families.front();
            connect(action, &QAction::triggered, this, [this, kind, family] { Q_EMIT addRequested(kind, family); });
            continue;
        }
        QMenu* sizes = add->addMenu(name);
        sizes->menuAction()->setToolTip(description);
        sizes->setToolTipsVisible(true);
        for (const WidgetFamily family : families) {
            QAction* action = sizes->addAction(qtTrId(TarviloWidgetsBundle::familyNameKey(family)));
            action->setToolTip(description);
            action->setObjectName(QStringLiteral("add:%1:%2").arg(kind.rawValue(), family.rawValue()));
            connect(action, &QAction::triggered, this, [this, kind, family] { Q_EMIT addRequested(kind, family); });
        }
    }

    QMenu* size = menu->addMenu(qtTrId("widget.host.menu.size"));
    for (const WidgetFamily family : kind_.families()) {
        QAction* action = size->addAction(qtTrId(TarviloWidgetsBundle::familyNameKey(family)));
        action->setCheckable(true);
        action->setChecked(family == family_);
        action->setObjectName(QStringLiteral("size:%1").arg(family.rawValue()));
        connect(action, &QAction::triggered, this, [this, family] { Q_EMIT familyRequested(family); });
    }

    menu->addSeparator();
    QAction* remove = menu->addAction(qtTrId("widget.host.menu.remove"));
    remove->setObjectName(QStringLiteral("remove"));
    connect(remove, &QAction::triggered, this, [this] { Q_EMIT removeRequested(); });
    return menu;
}

void WidgetFrame::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = makeMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

} // namespace tarvilo
