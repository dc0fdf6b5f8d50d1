#include "playback/MenuBarPlayerView.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloShapePainter.h"
#include "playback/PlayerAccessibility.h"
#include "playback/PlayerSceneButton.h"
#include "playback/PlayerSceneElements.h"
#include "playback/PlayerSceneProgress.h"
#include "playback/PlayerSceneText.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>

namespace tarvilo {

namespace {

using Control = PlayerScene::Control;

/// Pixels scrolled per wheel notch.
constexpr qreal kWheelStep = 24;

/// The event a view posts itself to lay out the rest of its Arabic text.
QEvent::Type completionEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

MenuBarPlayerView::MenuBarPlayerView(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), elements_(new PlayerSceneElements(*this)) {
    PlayerAccessibility::install();
    setAccessibleName(qtTrId("player.label"));
    elements_->addButtons<MenuBarPlayerView>(*this,
                                             {
                                                 {Control::previous, &MenuBarPlayerView::onPrevious},
                                                 {Control::play, &MenuBarPlayerView::onToggle},
                                                 {Control::next, &MenuBarPlayerView::onNext},
                                                 {Control::openPage, &MenuBarPlayerView::onOpenPage},
                                                 {Control::settings, &MenuBarPlayerView::onOpenSettings},
                                                 {Control::quit, &MenuBarPlayerView::onQuit},
                                             });
    progress_ = new PlayerSceneProgress(this);
    // The raised paper covers the whole view: the window's background under it is not filled first (but where
    // the paper's edges fall between device pixels, see paintEvent).
    setAttribute(Qt::WA_OpaquePaintEvent);
    rebuild();
}

MenuBarPlayerView::~MenuBarPlayerView() = default;

void MenuBarPlayerView::setContent(const MenuBarPlayerContent& content) {
    if (content == content_) {
        return;
    }
    if (content.arabic != content_.arabic) {
        arabicOffset_ = 0;
    }
    content_ = content;
    rebuild();
}

void MenuBarPlayerView::setShowsSettings(bool shows) {
    if (shows == showsSettings_) {
        return;
    }
    showsSettings_ = shows;
    rebuild();
}

void MenuBarPlayerView::scrollArabic(qreal delta) {
    if (!scene_.arabic) {
        return;
    }
    qreal offset = std::max<qreal>(0, arabicOffset_ + delta);
    if (offset > 0) {
        // Only the whole text's height bounds the scroll: the rest of a long text is laid out now.
        const MenuBarPlayerScene::Arabic& arabic = *scene_.arabic;
        offset = std::min(offset, std::max<qreal>(0, arabic.textHeight() - arabic.viewport.height()));
    }
    if (offset != arabicOffset_) {
        arabicOffset_ = offset;
        update();
    }
}

QWidget* MenuBarPlayerView::control(PlayerScene::Control control) const {
    if (scene_.scene.hit(control) == nullptr) {
        return nullptr;
    }
    return elements_->button(control);
}

std::vector<PlayerSceneText*> MenuBarPlayerView::textElements() const {
    return elements_->shownTexts();
}

QSize MenuBarPlayerView::sizeHint() const {
    return scene_.scene.size.toSize();
}

void MenuBarPlayerView::rebuild() {
    scene_ = MenuBarPlayerScene::layout(content_, showsSettings_);
    scrollArabic(0);
    progress_->setFraction(content_.progress);
    setFixedSize(sizeHint());
    placeElements();
    update();
    if (scene_.arabic && !scene_.arabic->lines->isComplete() && !completionPosted_) {
        // Behind the update request, also posted at low priority: the paint comes first.
        completionPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(completionEventType()), Qt::LowEventPriority);
    }
}

void MenuBarPlayerView::completeArabic() {
    if (!scene_.arabic || scene_.arabic->lines->isComplete()) {
        return;
    }
    scene_.arabic->lines->complete();
    // The scroll indicator, and whatever of the lines below the box a paint of part of them left out.
    update(scene_.scene.visual(layoutDirection(), scene_.arabic->box).toAlignedRect());
}

void MenuBarPlayerView::placeElements() {
    const PlayerScene& scene = scene_.scene;
    const Qt::LayoutDirection direction = layoutDirection();
    const auto place = [&](QWidget* element, const QRectF& rect) {
        element->setGeometry(scene.visual(direction, rect).toAlignedRect());
        element->show();
    };
    for (const auto& [control, button] : elements_->buttons()) {
        button->hide();
    }
    QWidget* previous = nullptr;
    for (const PlayerScene::Hit& hit : scene.hits) {
        QWidget* element = elements_->button(hit.control);
        element->setAccessibleName(hit.accessibleName);
        element->setToolTip(hit.toolTip);
        place(element, hit.rect);
        if (previous != nullptr) {
            setTabOrder(previous, element);
        }
        previous = element;
    }
    std::size_t used = 0;
    for (const PlayerScene::Text& text : scene.texts) {
        if (text.readable) {
            PlayerSceneText* element = elements_->text(used++);
            element->setSceneText(text.text);
            place(element, text.rect);
        }
    }
    if (scene_.arabic) {
        PlayerSceneText* element = elements_->text(used++);
        element->setSceneText(scene_.arabic->text);
        place(element, scene_.arabic->viewport);
    }
    elements_->hideTextsFrom(used);
    place(progress_, scene.progressTrack);
}

bool MenuBarPlayerView::event(QEvent* event) {
    if (event->type() == completionEventType()) {
        completionPosted_ = false;
        completeArabic();
        return true;
    }
    if (event->type() == QEvent::LayoutDirectionChange) {
        placeElements();
        update();
    } else if (event->type() == TarviloTheme::changedEventType()) {
        update();
    }
    return QWidget::event(event);
}

void MenuBarPlayerView::wheelEvent(QWheelEvent* event) {
    if (scene_.arabic && scene_.arabic->box.contains(event->position())) {
        const QPoint pixels = event->pixelDelta();
        scrollArabic(pixels.isNull() ? -event->angleDelta().y() / 120.0 * kWheelStep : -pixels.y());
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void MenuBarPlayerView::paintEvent(QPaintEvent*) {
    const TarviloTheme theme = TarviloTheme::of(this);
    const Qt::LayoutDirection direction = layoutDirection();
    const PlayerScene& scene = scene_.scene;
    QPainter painter(this);
    if (!MenuBarPlayerFrame::onDevicePixels(painter, QSizeF(size())) &&
        (isWindow() || autoFillBackground())) {
        // The paper's edges only cover part of their pixels: what lies under them is the background the
        // window would have filled.
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), palette().brush(QPalette::Window));
        painter.restore();
        if (autoFillBackground()) {
            painter.fillRect(rect(), palette().brush(backgroundRole()));
        }
    }
    std::optional<Control> focused;
    for (const auto& [control, button] : elements_->buttons()) {
        if (button == elements_->keyboardFocus()) {
            focused = control;
        }
    }
    scene.paint(painter, theme, direction, QPointF(0, 0), focused);
    frame_.paint(painter, scene_, QSizeF(size()), theme, direction);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!scene_.arabic) {
        return;
    }
    // The Arabic text, right to left whatever the interface's direction, scrolled inside its box.
    const MenuBarPlayerScene::Arabic& arabic = *scene_.arabic;
    const QRectF viewport = scene.visual(direction, arabic.viewport);
    painter.save();
    painter.setClipRect(viewport);
    painter.setPen(theme.color(TarviloColorToken::inkQuran));
    // Lines scrolled out of the box are skipped, not only clipped.
    arabic.lines->layOutTo(arabicOffset_ + viewport.height());
    arabic.lines->draw(painter, viewport.topLeft() - QPointF(0, arabicOffset_), viewport);
    painter.restore();
    // The scroll indicator once the whole text is laid out (the view lays out the rest right after a paint).
    if (!arabic.lines->isComplete()) {
        return;
    }
    const qreal textHeight = arabic.textHeight();
    if (textHeight > viewport.height()) {
        // The scroll indicator along the box's trailing edge.
        const qreal share = viewport.height() / textHeight;
        const qreal length = viewport.height() * share;
        const qreal travel = viewport.height() - length;
        const qreal range = textHeight - viewport.height();
        const qreal x = direction == Qt::RightToLeft ? viewport.left() - 5 : viewport.right() + 2;
        TarviloShapePainter::fill(painter,
                                  QRectF(x, viewport.top() + travel * arabicOffset_ / range, 3, length), 1.5,
                                  theme.color(TarviloColorToken::textMuted));
    }
}

} // namespace tarvilo
