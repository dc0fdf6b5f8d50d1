/*
 * Shows the bar as one painted widget with child widgets laid over its controls and readable
 * texts. New content, or a change in whether downloads are offered, leads to `rebuild`, which lays
 * out the scene, sizes the widget and places the children; painting then draws the same scene, so
 * drawing and children agree. Scene coordinates start at the capsule's corner, so both paths shift
 * them by the shadow's margins. The child elements are kept and reused between scenes, hidden when
 * a scene has no place for them.
 */
#include "playback/RecitationPlayerBarView.h"

#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "design/tokens/TarviloShadow.h"
#include "playback/PlayerAccessibility.h"
#include "playback/PlayerSceneButton.h"
#include "playback/PlayerSceneElements.h"
#include "playback/PlayerSceneMenuButton.h"
#include "playback/PlayerSceneProgress.h"
#include "playback/PlayerSceneText.h"
#include "playback/RecitationPlayerBarScene.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace tarvilo {

namespace {

using Control = PlayerScene::Control;

/// The check mark beside the reciter in use, in the menu's text colour.
QIcon checkmarkIcon(const QColor& color) {
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents, so it is cleared before the mark is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    TarviloSymbol::paint(painter, QStringLiteral("checkmark"), QRectF(4, 4, 24, 24), color);
    return QIcon(pixmap);
}

} // namespace

RecitationPlayerBarView::RecitationPlayerBarView(QWidget* parent)
    : QWidget(parent), elements_(new PlayerSceneElements(*this)) {
    PlayerAccessibility::install();
    setAccessibleName(qtTrId("player.label"));
    // The callbacks are still empty at this point, so each control is tied to a pointer to its
    // member rather than to a function value. The reciter is not in the table because it has a
    // menu button of its own, made below.
    elements_->addButtons<RecitationPlayerBarView>(
        *this, {
                   {Control::play, &RecitationPlayerBarView::onToggle},
                   {Control::previous, &RecitationPlayerBarView::onPrevious},
                   {Control::next, &RecitationPlayerBarView::onNext},
                   {Control::returnChip, &RecitationPlayerBarView::onReturn},
                   {Control::repeat, &RecitationPlayerBarView::onRepeat},
                   {Control::speed, &RecitationPlayerBarView::onSpeed},
                   {Control::openDownloads, &RecitationPlayerBarView::onOpenDownloads},
                   {Control::close, &RecitationPlayerBarView::onClose},
               });
    reciterButton_ = new PlayerSceneMenuButton(this);
    reciterButton_->setAccessibleName(qtTrId("player.reciter"));
    elements_->watchFocus(*reciterButton_);
    reciterMenu_ = new QMenu(reciterButton_);
    reciterButton_->setMenu(reciterMenu_);
    // Set at each opening, so the menu takes the palette of the theme in force at that moment.
    connect(reciterMenu_, &QMenu::aboutToShow, this,
            [this] { reciterMenu_->setPalette(TarviloTheme::of(this).palette()); });
    progress_ = new PlayerSceneProgress(this);
    // Gives the widget a scene, a size and placed children for the default content, before the
    // first `setContent`.
    rebuild();
}

RecitationPlayerBarView::~RecitationPlayerBarView() = default;

void RecitationPlayerBarView::setContent(const RecitationPlayerBarContent& content) {
    if (content == content_) {
        return;
    }
    content_ = content;
    rebuild();
}

void RecitationPlayerBarView::setOffersDownloads(bool offers) {
    if (offers == offersDownloads_) {
        return;
    }
    offersDownloads_ = offers;
    rebuild();
}

QMarginsF RecitationPlayerBarView::shadowMargins() {
    const TarviloShadow& shadow = TarviloShadow::pop;
    // Rounded up so that the capsule's corner lies on whole coordinates. Only the bottom adds the
    // offset, as the shadow is shifted down: an extent of 9.5 with an offset of 4 would give 10 on
    // three sides and 14 below.
    const qreal reach = std::ceil(shadow.extent());
    return {reach, reach, reach, reach + shadow.offsetY};
}

QRectF RecitationPlayerBarView::capsule() const {
    const QMarginsF margins = shadowMargins();
    return {QPointF(margins.left(), margins.top()), scene_.size};
}

void RecitationPlayerBarView::setOpacity(qreal opacity) {
    if (opacity == opacity_) {
        return;
    }
    opacity_ = opacity;
    // Only `paintEvent` reads the opacity, so a repaint is enough and nothing is laid out again.
    update();
}

QWidget* RecitationPlayerBarView::control(PlayerScene::Control control) const {
    // Elements exist for controls the current scene leaves out, so the scene's hits decide, not
    // the existence of a button.
    if (scene_.hit(control) == nullptr) {
        return nullptr;
    }
    if (control == Control::reciter) {
        return reciterButton_;
    }
    return elements_->button(control);
}

std::vector<PlayerSceneText*> RecitationPlayerBarView::textElements() const {
    return elements_->shownTexts();
}

// Read from `scene_`, so it is right only after the layout has run.
QSize RecitationPlayerBarView::sizeHint() const {
    const QMarginsF margins = shadowMargins();
    return QSizeF(scene_.size.width() + margins.left() + margins.right(),
                  scene_.size.height() + margins.top() + margins.bottom())
        .toSize();
}

void RecitationPlayerBarView::rebuild() {
    // Comes first, because the size hint and the placing of the children below both read the new
    // scene.
    scene_ = RecitationPlayerBarScene::layout(content_, offersDownloads_);
    // The menu is refilled only when the choices differ; otherwise each change of content would
    // clear a menu the user may have open.
    if (menuChoices_ != content_.reciterChoices) {
        rebuildMenu();
    }
    reciterButton_->setAccessibleDescription(content_.reciterName);
    progress_->setFraction(content_.progress);
    resize(sizeHint());
    placeElements();
    update();
}

void RecitationPlayerBarView::rebuildMenu() {
    menuChoices_ = content_.reciterChoices;
    // Deletes the actions the menu owns and their connections with them, so nothing piles up over
    // repeated rebuilds.
    reciterMenu_->clear();
    const QIcon checkmark = checkmarkIcon(TarviloTheme::of(this).color(TarviloColorToken::text));
    for (const PlayerReciterChoice& choice : menuChoices_) {
        QAction* action = reciterMenu_->addAction(choice.title);
        if (choice.isCurrent) {
            action->setIcon(checkmark);
        }
        // Captures the id by value, since `choice` refers into a list that the next rebuild
        // replaces.
        connect(action, &QAction::triggered, this, [this, id = choice.id] {
            if (onChooseReciter) {
                onChooseReciter(id);
            }
        });
    }
}

void RecitationPlayerBarView::placeElements() {
    const Qt::LayoutDirection direction = layoutDirection();
    const QPointF origin = capsule().topLeft();
    const auto place = [&](QWidget* element, const QRectF& rect) {
        // Mirrors the rectangle for the layout direction, moves it to the capsule and widens it to
        // whole pixels: a span from 10.5 to 20.2 becomes 10 to 21.
        element->setGeometry(scene_.visual(direction, rect).translated(origin).toAlignedRect());
        element->show();
    };
    QWidget* previous = nullptr;
    // Everything is hidden first, as the hits name only the controls the scene has; those it has
    // dropped then stay hidden.
    for (const auto& [control, button] : elements_->buttons()) {
        button->hide();
    }
    reciterButton_->hide();
    for (const PlayerScene::Hit& hit : scene_.hits) {
        QWidget* element = control(hit.control);
        if (auto* button = qobject_cast<QAbstractButton*>(element);
            button != nullptr && element != reciterButton_) {
            button->setAccessibleName(hit.accessibleName);
            button->setToolTip(hit.toolTip);
        }
        place(element, hit.rect);
        // Chains the elements in the order of the hits, so the Tab key moves through the row from
        // its leading end to the close button.
        if (previous != nullptr) {
            setTabOrder(previous, element);
        }
        previous = element;
    }
    // Counts the readable texts only. Elements are reused by index: when two texts were shown and
    // one is now, element 0 takes the new text and those from 1 on are hidden.
    std::size_t used = 0;
    for (const PlayerScene::Text& text : scene_.texts) {
        if (!text.readable) {
            continue;
        }
        PlayerSceneText* element = elements_->text(used++);
        element->setSceneText(text.text);
        place(element, text.rect);
    }
    elements_->hideTextsFrom(used);
    // The track is empty when the scene has no progress bar, as with a notice.
    progress_->setVisible(!scene_.progressTrack.isEmpty());
    if (!scene_.progressTrack.isEmpty()) {
        place(progress_, scene_.progressTrack);
    }
}

const QImage& RecitationPlayerBarView::shadow() {
    // The capsule's shadow stretches along its straight edges: a new width draws from the same image.
    const qreal ratio = devicePixelRatioF();
    const qreal corner = scene_.size.height() / 2;
    const QSizeF core = TarviloShadow::pop.coreSize(scene_.size, corner);
    // The ratio is part of the key because a window moved to a screen of another pixel density
    // needs a new image.
    if (shadow_.isNull() || shadowSize_ != core || shadowRatio_ != ratio) {
        shadowSize_ = core;
        shadowRatio_ = ratio;
        shadow_ = TarviloShadow::pop.image(core, corner, ratio);
    }
    return shadow_;
}

bool RecitationPlayerBarView::event(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        // The scene itself holds no direction, so only the children move; no new layout is needed.
        placeElements();
        update();
    } else if (event->type() == TarviloTheme::changedEventType()) {
        // The check mark is a pixmap in the old theme's text colour, so the menu is refilled even
        // though its choices are the same.
        rebuildMenu();
        update();
    }
    return QWidget::event(event);
}

void RecitationPlayerBarView::paintEvent(QPaintEvent*) {
    const TarviloTheme theme = TarviloTheme::of(this);
    QPainter painter(this);
    // Set before any drawing, so it applies to the shadow, the scene and the border alike.
    painter.setOpacity(opacity_);
    const QRectF shape = capsule();
    TarviloShadow::pop.paintStretched(painter, shape, shadow());
    // The scene knows controls, not widgets, so the element with the keyboard focus is traced back
    // to its control.
    std::optional<Control> focused;
    for (const PlayerScene::Hit& hit : scene_.hits) {
        if (QWidget* element = control(hit.control);
            element != nullptr && element == elements_->keyboardFocus()) {
            focused = hit.control;
        }
    }
    scene_.paint(painter, theme, layoutDirection(), shape.topLeft(), focused);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn last, so the border lies over the capsule's fill.
    TarviloShapePainter::strokeInside(painter, shape, shape.height() / 2,
                                      theme.color(TarviloColorToken::border), 1);
}

} // namespace tarvilo
