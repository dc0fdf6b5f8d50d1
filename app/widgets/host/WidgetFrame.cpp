/*
 * Shows one widget as its own window and turns mouse and menu input into signals or an opened
 * link. The setters store their value and call rebuild(), which derives content, size and theme
 * from the stored kind, family, entry and appearance. A left press starts a gesture that becomes
 * either a drag or a click, decided by the distance moved before release. Menu choices change
 * nothing here: they are only emitted, and the receiver calls back, for instance through
 * setFamily().
 */
#include "host/WidgetFrame.h"

#include "reader/widget/WidgetContentView.h"
#include "reader/widget/WidgetStrings.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

namespace tarvilo {

namespace {

QString familyName(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::small:
        return qtTrId("widget.host.family.small");
    case WidgetFamily::medium:
        return qtTrId("widget.host.family.medium");
    case WidgetFamily::large:
        return qtTrId("widget.host.family.large");
    }
    return {};
}

} // namespace

// Qt::Window makes the frame a top-level window even when it has a parent, which then only governs
// its lifetime and stacking.
WidgetFrame::WidgetFrame(WidgetKind kind, WidgetFamily family, LinkOpener openLink, ContentFactory makeContent,
                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint),
      kind_(kind),
      family_(family),
      openLink_(std::move(openLink)),
      makeContent_(std::move(makeContent)),
      view_(new WidgetContentView({}, this)) {
    setWindowTitle(WidgetStrings::displayName(kind));
    setAccessibleName(WidgetStrings::displayName(kind));
    setAccessibleDescription(WidgetStrings::description(kind));
    // Clicks and drags belong to the frame.
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Gives the frame its size and a first content from an empty entry, so it is usable before
    // setEntry() is called.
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

// The size is fixed to the family's, so the window cannot be resized by hand; the view is laid
// over the whole frame and any inset is its own matter.
void WidgetFrame::rebuild() {
    if (makeContent_) {
        content_ = makeContent_(kind_, family_, entry_,
                                prefersDark_ ? TarviloColorScheme::dark : TarviloColorScheme::light);
    } else {
        // Without a factory the content carries just the kind and family, with its other fields at
        // their defaults.
        content_ = WidgetContent();
        content_.kind = kind_;
        content_.family = family_;
    }
    const QSize size = family_.size().toSize();
    setFixedSize(size);
    TarviloTheme::set(*this, content_.theme());
    view_->setGeometry(QRect(QPoint(0, 0), size));
    view_->setContent(content_);
}

void WidgetFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    dragging_ = false;
    systemMove_ = false;
    // Global coordinates are kept because the window moves under the pointer: local ones would
    // shift with it and make the drag jitter.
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
    // The distance is the sum of both axes: with a threshold of 10, an offset of (6, 4) starts a
    // drag and (5, 4) does not. Once started it stays a drag, even if the pointer returns to where
    // it was pressed.
    if (!dragging_ && offset.manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        // The window system moves the window where it can (a Wayland client cannot place itself).
        systemMove_ = windowHandle() && windowHandle()->startSystemMove();
    }
    // Reached when the window system declined the move. Adding the whole offset to the position at
    // the press, instead of summing steps, keeps rounding or missed events from building up.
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
    // Read before the flags are cleared, since dragging_ is what tells a click from a drag.
    const bool clicked = !dragging_;
    pressed_ = false;
    dragging_ = false;
    systemMove_ = false;
    event->accept();
    // The opener runs last, when the gesture state is already reset, so anything it sets off finds
    // the frame idle. A widget whose content has no link ignores the click.
    if (clicked && openLink_) {
        if (const std::optional<WidgetLink> link = content_.link()) {
            openLink_(link->url());
        }
    }
}

void WidgetFrame::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Emitted for moves made by code as well as by dragging, so a receiver that moves the frame in
    // response must expect another signal.
    Q_EMIT moved(pos());
}

QMenu* WidgetFrame::makeMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setToolTipsVisible(true);

    QMenu* add = menu->addMenu(qtTrId("widget.host.menu.add"));
    add->setToolTipsVisible(true);
    for (const WidgetKind kind : WidgetKind::allCases()) {
        const QString name = WidgetStrings::displayName(kind);
        const QString description = WidgetStrings::description(kind);
        const std::vector<WidgetFamily>& families = kind.families();
        if (families.size() == 1) {
            QAction* action = add->addAction(name);
            action->setToolTip(description);
            // The name is composed of raw values instead of the displayed text, so an action can
            // be found whatever the interface language.
            action->setObjectName(QStringLiteral("add:%1:%2").arg(kind.rawValue(), families.front().rawValue()));
            const WidgetFamily family = families.front();
            connect(action, &QAction::triggered, this, [this, kind, family] { Q_EMIT addRequested(kind, family); });
            continue;
        }
        QMenu* sizes = add->addMenu(name);
        // A submenu shows its tooltip through the action that stands for it in the parent menu.
        sizes->menuAction()->setToolTip(description);
        sizes->setToolTipsVisible(true);
        for (const WidgetFamily family : families) {
            QAction* action = sizes->addAction(familyName(family));
            action->setToolTip(description);
            action->setObjectName(QStringLiteral("add:%1:%2").arg(kind.rawValue(), family.rawValue()));
            connect(action, &QAction::triggered, this, [this, kind, family] { Q_EMIT addRequested(kind, family); });
        }
    }

    QMenu* size = menu->addMenu(qtTrId("widget.host.menu.size"));
    for (const WidgetFamily family : kind_.families()) {
        QAction* action = size->addAction(familyName(family));
        action->setCheckable(true);
        action->setChecked(family == family_);
        action->setObjectName(QStringLiteral("size:%1").arg(family.rawValue()));
        // Choosing the size already checked also emits the request, so the receiver has to accept
        // an unchanged family. The check mark is set afresh each time a menu is made.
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
    // popup() returns at once, so the menu must outlive this function; it deletes itself on
    // closing, or with the frame if that goes first.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

} // namespace tarvilo
