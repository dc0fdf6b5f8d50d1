/*
 * Lays out, paints and animates a page slider and turns mouse input into a page choice. The
 * setters and mouse handlers change the stored state; layout() computes the geometry from it, and
 * painting shows that geometry or a blend on its way there. A dragged page takes precedence over a
 * hovered one, and that over a previewed one, for both the drawing and the bubble. A finished drag
 * or an accessibility action does not change the current page by itself: it calls a callback, and
 * page_ changes only in setPage().
 */
#include "pagereader/PageSliderView.h"

#include "design/tokens/TarviloShadow.h"
#include "pagereader/PageSliderBubble.h"
#include "pagereader/PageSliderText.h"
#include "reader/navigation/PageSlider.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGraphicsEffect>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tarvilo {

namespace {

/// The slider as one adjustable element: its value names the current page, increment and decrement turn
/// one page. Invisible while the slider is not revealed.
class PageSliderAccessible : public QAccessibleWidget {
public:
    explicit PageSliderAccessible(PageSliderView* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    PageSliderView* slider() const { return static_cast<PageSliderView*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return qtTrId("reader.slider.label");
        case QAccessible::Value:
            return slider()->accessibilityValue();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    // The slider hides by fading to no opacity, so its widget may still count as visible; the flag
    // is therefore set from the revealed state.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (!slider()->isRevealed()) {
            s.invisible = true;
        }
        return s;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QStringList actionNames() const override {
        if (!slider()->isRevealed()) {
            return {};
        }
        return {increaseAction(), decreaseAction()};
    }
    void doAction(const QString& name) override {
        if (!slider()->isRevealed()) {
            return;
        }
        if (name == increaseAction()) {
            slider()->step(PageTurnDirection::next);
        } else if (name == decreaseAction()) {
            slider()->step(PageTurnDirection::previous);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Qt asks installed factories by class name, so the name must stay in step with the class and its
// namespace; a null answer leaves the object to others. The cast relies on that name check.
QAccessibleInterface* sliderAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("tarvilo::PageSliderView") && object && object->isWidgetType()) {
        return new PageSliderAccessible(static_cast<PageSliderView*>(object));
    }
    return nullptr;
}

} // namespace

PageSliderView::Scene PageSliderView::layout(qreal width, qint64 page, qint64 pageCount,
                                             const TableOfContents* contents, std::optional<qint64> dragPage,
                                             std::optional<qint64> hoverPage) {
    const PageSlider slider(pageCount);
    const qreal w = std::max<qreal>(0, width - 2 * trackInset);
    const qreal centre = height / 2;
    Scene scene;
    scene.size = QSizeF(std::max<qreal>(0, width), height);
    scene.capsule = QRectF(QPointF(0, 0), scene.size);
    scene.track = QRectF(trackInset, 0, w, height);
    const double f = slider.fraction(dragPage.value_or(page));
    scene.line = QRectF(trackInset, centre - lineHeight / 2, w, lineHeight);
    // The read part runs from the thumb to the right end, where page 1 lies. With a width of 332
    // the track is 300 wide; f = 0.25 then puts the thumb at x 91, and the read part covers 91 to
    // 316.
    scene.read = QRectF(trackInset + f * w, centre - lineHeight / 2, (1 - f) * w, lineHeight);
    for (const double mark : slider.juzMarks(contents)) {
        scene.ticks.emplace_back(trackInset + mark * w, centre - tickHeight / 2, 1, tickHeight);
    }
    if (hoverPage && !dragPage && *hoverPage != page) {
        scene.hoverMark = QPointF(trackInset + w * slider.fraction(*hoverPage), centre);
    }
    scene.thumb = QPointF(trackInset + w * f, centre);
    scene.thumbScale = dragPage ? thumbDragScale : 1.0;
    return scene;
}

qint64 PageSliderView::pageAt(qreal x, qreal trackWidth, qint64 pageCount) {
    return PageSlider(pageCount).page(x / std::max<qreal>(1, trackWidth));
}

qreal PageSliderView::bubbleOffset(qreal trackWidth, qreal bubbleWidth, double fraction) {
    // With a 300 wide track and a 100 wide bubble, fraction 0.5 gives 116, fraction 1 gives 266
    // and is held at 232, and fraction 0 gives -34 and is raised to 0. A bubble wider than the
    // capsule also gets 0.
    return std::min(std::max<qreal>(0, trackWidth + 2 * trackInset - bubbleWidth),
                    std::max<qreal>(0, trackWidth * fraction + trackInset - bubbleWidth / 2));
}

PageSliderView::PageSliderView(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(sliderAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setMouseTracking(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFocusPolicy(Qt::NoFocus);
    TarviloShadow::pop.applyTo(*this);
    // Runs after the shadow is applied so that it also switches the shadow off; opacity_ itself is
    // 0 already.
    setOpacity(0);
    opacityAnimation_.setDuration(revealMilliseconds);
    opacityAnimation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&opacityAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOpacity(value.toReal()); });
    moveAnimation_.setDuration(moveMilliseconds);
    moveAnimation_.setEasingCurve(QEasingCurve::OutCubic);
    moveAnimation_.setStartValue(0.0);
    moveAnimation_.setEndValue(1.0);
    connect(&moveAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        moveProgress_ = value.toReal();
        redraw();
    });
    if (parent) {
        // The bubble is a sibling, not a child, since it stands above the slider's own rectangle,
        // where a child would be clipped. Without a parent there is no bubble.
        bubble_ = new PageSliderBubble(parent);
        TarviloShadow::pop.applyTo(*bubble_);
        bubble_->hide();
    }
}

void PageSliderView::setOpacity(qreal opacity) {
    const bool wasSeen = opacity_ > 0;
    opacity_ = opacity;
    // The shadow is blurred anew whenever the slider is drawn: a slider that cannot be seen goes without it,
    // so that frames of the page under it (a page turn's fade) do not blur an empty shadow each time.
    if (QGraphicsEffect* shadow = graphicsEffect()) {
        shadow->setEnabled(opacity_ > 0);
    }
    // The step that reaches 0 still needs a repaint, or the last faint frame would stay on screen.
    if (wasSeen || opacity_ > 0) {
        update();
    }
}

PageSliderBubble* PageSliderView::bubble() const {
    return bubble_;
}

PageSliderView::~PageSliderView() {
    // The parent owns the bubble, so it would outlive the slider. If the parent has already
    // deleted it, the QPointer is null and the delete does nothing.
    delete bubble_.data();
}

void PageSliderView::setPage(qint64 page) {
    if (page != page_) {
        // The caller's page is followed at once.
        moveAnimation_.stop();
        // Progress must go to 1 as well: a move stopped at 0.4 would otherwise leave
        // displayedScene() blending until the next move.
        moveProgress_ = 1;
        page_ = page;
        redraw();
        updateBubble();
    }
}

void PageSliderView::setPageCount(qint64 pageCount) {
    if (pageCount != pageCount_) {
        pageCount_ = pageCount;
        redraw();
        updateBubble();
    }
}

void PageSliderView::setDoublePage(bool doublePage) {
    if (doublePage != doublePage_) {
        doublePage_ = doublePage;
        updateBubble();
    }
}

void PageSliderView::setContents(std::optional<TableOfContents> contents) {
    if (contents != contents_) {
        contents_ = std::move(contents);
        redraw();
        updateBubble();
    }
}

void PageSliderView::setRevealed(bool revealed) {
    if (revealed == revealed_) {
        return;
    }
    revealed_ = revealed;
    setAttribute(Qt::WA_TransparentForMouseEvents, !revealed);
    if (!revealed) {
        // Once deaf to the mouse, the slider may get no further event to clear the hovered page,
        // which would then reappear at the next reveal.
        hoverPage_.reset();
    }
    opacityAnimation_.stop();
    const qreal target = revealed ? 1.0 : 0.0;
    if (reduceMotion_) {
        setOpacity(target);
    } else {
        // Starting from the present opacity lets a fade turn round midway: hiding at 0.6 runs from
        // 0.6 to 0 without a jump.
        opacityAnimation_.setStartValue(opacity_);
        opacityAnimation_.setEndValue(target);
        opacityAnimation_.start();
    }
    updateBubble();
    QAccessible::State changed;
    // The event names the flag that changed, not its new value; it is sent after revealed_ is set
    // because state() reads that.
    changed.invisible = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void PageSliderView::setUiLayoutDirection(Qt::LayoutDirection direction) {
    if (direction != uiLayoutDirection_) {
        uiLayoutDirection_ = direction;
        updateBubble();
    }
}

void PageSliderView::setPreviewPage(std::optional<qint64> page) {
    if (page != previewPage_) {
        previewPage_ = page;
        redraw();
        updateBubble();
    }
}

PageSliderView::Scene PageSliderView::scene() const {
    return layout(width(), page_, pageCount_, contents_ ? &*contents_ : nullptr, dragPage_,
                  hoverPage_ ? hoverPage_ : previewPage_);
}

PageSliderView::Scene PageSliderView::displayedScene() const {
    const Scene target = scene();
    return moveProgress_ < 1 ? blend(moveFrom_, target, moveProgress_) : target;
}

PageSliderView::Scene PageSliderView::blend(const Scene& from, const Scene& to, qreal progress) {
    const auto mix = [progress](qreal a, qreal b) { return a + (b - a) * progress; };
    const auto mixRect = [&](const QRectF& a, const QRectF& b) {
        return QRectF(QPointF(mix(a.left(), b.left()), mix(a.top(), b.top())),
                      QPointF(mix(a.right(), b.right()), mix(a.bottom(), b.bottom())));
    };
    Scene scene = to;
    // Positions from another width would be out of place, so a resize during a move shows the
    // target at once.
    if (from.size != to.size) {
        return scene;
    }
    scene.read = mixRect(from.read, to.read);
    scene.thumb = QPointF(mix(from.thumb.x(), to.thumb.x()), mix(from.thumb.y(), to.thumb.y()));
    scene.thumbScale = mix(from.thumbScale, to.thumbScale);
    if (from.hoverMark && to.hoverMark) {
        scene.hoverMark = QPointF(mix(from.hoverMark->x(), to.hoverMark->x()), to.hoverMark->y());
    }
    return scene;
}

void PageSliderView::beginMove() {
    if (reduceMotion_) {
        moveAnimation_.stop();
        moveProgress_ = 1;
        return;
    }
    // Taken before the progress is reset, because displayedScene() reads it: a move from x 100 to
    // 200 at progress 0.5 restarts from 150, not from 100 or 200.
    moveFrom_ = displayedScene();
    moveProgress_ = 0;
    // start() does nothing on a running animation, so it is stopped first.
    moveAnimation_.stop();
    moveAnimation_.start();
}

QString PageSliderView::accessibilityValue() const {
    return PageSliderText::accessibilityValue(
        PageSlider(pageCount_).preview(page_, doublePage_, contents_ ? &*contents_ : nullptr));
}

void PageSliderView::step(PageTurnDirection direction) {
    if (onStep) {
        onStep(direction);
    }
}

qint64 PageSliderView::pageAtPosition(qreal x) const {
    return pageAt(x - trackInset, std::max<qreal>(0, width() - 2 * trackInset), pageCount_);
}

void PageSliderView::setDragPage(std::optional<qint64> page) {
    if (page != dragPage_) {
        // Comes before the change so that the move starts from the old scene. Clearing the page on
        // release also passes here and sends the thumb gliding back towards page_.
        beginMove();
        dragPage_ = page;
        redraw();
        updateBubble();
    }
}

void PageSliderView::setHoverPage(std::optional<qint64> page) {
    if (page != hoverPage_) {
        // The hovered page is not drawn during a drag; beginning a move for it would only restart
        // the thumb's.
        if (!dragPage_) {
            beginMove();
        }
        hoverPage_ = page;
        redraw();
        updateBubble();
    }
}

void PageSliderView::redraw() {
    if (opacity_ > 0) {
        update();
    }
}

void PageSliderView::updateBubble() {
    if (!bubble_) {
        return;
    }
    const std::optional<qint64> shown = dragPage_ ? dragPage_ : hoverPage_ ? hoverPage_ : previewPage_;
    if (!shown || !revealed_) {
        bubble_->hide();
        return;
    }
    const PageSlider slider(pageCount_);
    bubble_->setPreview(slider.preview(*shown, doublePage_, contents_ ? &*contents_ : nullptr),
                        uiLayoutDirection_);
    const QSize size = bubble_->sizeHint();
    bubble_->resize(size);
    const qreal trackWidth = std::max<qreal>(0, width() - 2 * trackInset);
    const qreal offset = bubbleOffset(trackWidth, size.width(), slider.fraction(*shown));
    // geometry() is in the parent's coordinates, which the bubble shares. QRect::bottomLeft() lies
    // on the last pixel row, hence the 1: a slider at y 500, 32 high, gives 532, and a 40 high
    // bubble goes to 532 - 48 - 40 = 444.
    const QPoint bottomLeft = geometry().bottomLeft() + QPoint(0, 1);
    const QPoint target(qRound(bottomLeft.x() + offset), qRound(bottomLeft.y() - bubbleRise - size.height()));
    // An earlier move would go on pulling the bubble to its old target. The pointer is null when
    // that move has ended and deleted itself.
    delete bubbleMove_.data();
    // The bubble jumps when it was hidden, since its last place means nothing now, and when its
    // top changes, as with a new bubble height.
    if (reduceMotion_ || !bubble_->isVisible() || bubble_->pos().y() != target.y()) {
        bubble_->move(target);
    } else if (bubble_->pos() != target) {
        // Along the track the bubble follows the page like the thumb does.
        auto* move = new QVariantAnimation(bubble_);
        move->setDuration(moveMilliseconds);
        move->setEasingCurve(QEasingCurve::OutCubic);
        move->setStartValue(bubble_->pos());
        move->setEndValue(target);
        QPointer<PageSliderBubble> bubble = bubble_;
        connect(move, &QVariantAnimation::valueChanged, bubble_, [bubble](const QVariant& value) {
            if (bubble) {
                bubble->move(value.toPoint());
            }
        });
        bubbleMove_ = move;
        move->start(QAbstractAnimation::DeleteWhenStopped);
    }
    bubble_->show();
    bubble_->raise();
}

void PageSliderView::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) {
        // Nothing shows: frames of what lies under it paint it for nothing.
        return;
    }
    const Scene s = displayedScene();
    const TarviloTheme theme = TarviloTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    const qreal radius = s.capsule.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.color(TarviloColorToken::paperRaised));
    painter.drawRoundedRect(s.capsule, radius, radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(theme.color(TarviloColorToken::border), 1));
    // Half a pixel inwards keeps the 1 wide border inside the capsule instead of half outside and
    // clipped.
    painter.drawRoundedRect(s.capsule.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);

    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.color(TarviloColorToken::border));
    painter.drawRoundedRect(s.line, lineHeight / 2, lineHeight / 2);
    painter.setBrush(theme.color(TarviloColorToken::sage));
    painter.drawRoundedRect(s.read, lineHeight / 2, lineHeight / 2);
    QColor tick = theme.color(TarviloColorToken::textMuted);
    tick.setAlphaF(0.5);
    for (const QRectF& rect : s.ticks) {
        painter.fillRect(rect, tick);
    }
    if (s.hoverMark) {
        QColor mark = theme.color(TarviloColorToken::sage);
        mark.setAlphaF(0.5);
        painter.setBrush(mark);
        painter.drawEllipse(*s.hoverMark, markSize / 2, markSize / 2);
    }
    const qreal thumbRadius = thumbSize / 2 * s.thumbScale;
    painter.setBrush(theme.color(TarviloColorToken::sage));
    painter.drawEllipse(s.thumb, thumbRadius, thumbRadius);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so the smaller radius keeps the ring within the thumb: at
    // rest it covers radii 6 to 8, during a drag 7.5 to 10.
    painter.setPen(QPen(theme.color(TarviloColorToken::paperRaised), 2 * s.thumbScale));
    painter.drawEllipse(s.thumb, thumbRadius - s.thumbScale, thumbRadius - s.thumbScale);
}

void PageSliderView::mousePressEvent(QMouseEvent* event) {
    if (!revealed_ || event->button() != Qt::LeftButton || !scene().track.contains(event->position())) {
        // An ignored press passes on to the parent, so the capsule's insets do not take clicks.
        event->ignore();
        return;
    }
    if (onDraggingChanged) {
        onDraggingChanged(true);
    }
    setDragPage(pageAtPosition(event->position().x()));
}

void PageSliderView::mouseMoveEvent(QMouseEvent* event) {
    if (dragPage_) {
        // The callback gets true again with each move of a drag, so it must bear repeats.
        if (onDraggingChanged) {
            onDraggingChanged(true);
        }
        setDragPage(pageAtPosition(event->position().x()));
        return;
    }
    if (revealed_ && scene().track.contains(event->position())) {
        setHoverPage(pageAtPosition(event->position().x()));
    } else {
        setHoverPage(std::nullopt);
    }
    event->ignore();
}

void PageSliderView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragPage_ || event->button() != Qt::LeftButton) {
        return;
    }
    const qint64 chosen = pageAtPosition(event->position().x());
    // The drag ends before the callbacks run, so they find no dragged page. The move back begun
    // here is cut short if onCommit leads to a setPage() with the new page.
    setDragPage(std::nullopt);
    if (onDraggingChanged) {
        onDraggingChanged(false);
    }
    if (chosen != page_ && onCommit) {
        onCommit(chosen);
    }
}

void PageSliderView::leaveEvent(QEvent* event) {
    setHoverPage(std::nullopt);
    QWidget::leaveEvent(event);
}

// The bubble is placed in the parent's coordinates and does not move along by itself.
void PageSliderView::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    updateBubble();
}

void PageSliderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateBubble();
}

} // namespace tarvilo
