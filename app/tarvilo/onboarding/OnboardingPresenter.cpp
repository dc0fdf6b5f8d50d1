/*
 * Lays an overlay over a main window's content and toolbar and shows in it the screen that the
 * session's phase asks for. Each phase change blocks or frees what lies beneath, updates the
 * published replay request, and then brings in a new screen or dismisses the last one. An event
 * filter on the window, content and toolbar keeps the overlay's geometry matched to theirs.
 */
#include "onboarding/OnboardingPresenter.h"

#include "TarviloApp.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloAccessibility.h"
#include "navigation/FocusedValues.h"
#include "onboarding/OnboardingRequest.h"
#include "onboarding/OnboardingSplashView.h"
#include "onboarding/OnboardingView.h"
#include "platform/MotionPreference.h"
#include "reader/ReadingSettings.h"
#include "mushafdata/MushafDataModel.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMainWindow>
#include <QPropertyAnimation>

namespace tarvilo {

OnboardingPresenter::OnboardingPresenter(Shared shared, std::unique_ptr<OnboardingSession> session,
                                         QMainWindow& window, QWidget& content, QWidget* toolbar,
                                         FocusedValues& focused)
    : QWidget(&window), shared_(shared), session_(std::move(session)), window_(window), content_(&content),
      toolbar_(toolbar), focused_(&focused),
      request_(new OnboardingRequest([session = session_.get()] { session->replay(); }, this)) {
    window_.installEventFilter(this);
    content.installEventFilter(this);
    if (toolbar != nullptr) {
        toolbar->installEventFilter(this);
    }
    connect(session_.get(), &OnboardingSession::phaseChanged, this, &OnboardingPresenter::phaseChanged);
    connect(&shared_.settings, &ReadingSettings::preferencesChanged, this, &OnboardingPresenter::applyTheme);
    // The flow follows the editions that can be read, whatever shows.
    connect(&shared_.data, &MushafDataModel::availableEditionsChanged, this, [this] {
        const std::set<MushafEdition> available = shared_.data.availableMushaf();
        session_->updateFlow([&available](OnboardingFlow& flow) { flow.setAvailableMushaf(available); });
    });
    applyTheme();
    place();
    // The signal reports later changes alone, so the starting phase is applied by hand, after
    // place() has set the rectangle that present() copies to the screen.
    phaseChanged();
}

OnboardingPresenter* OnboardingPresenter::make(TarviloApp& app, QMainWindow& window, QWidget& content,
                                               QWidget* toolbar, FocusedValues& focused) {
    const TarviloAppEnvironment& environment = app.environment();
    auto session = std::make_unique<OnboardingSession>(
        OnboardingStore(environment.defaults), app.settings(), app.data(),
        environment.makeSplashTimer ? environment.makeSplashTimer() : nullptr);
    // The window becomes the QWidget parent and so owns the presenter.
    return new OnboardingPresenter(Shared{app.settings(), app.data(), app.editionDownloads(), app.motion()},
                                   std::move(session), window, content, toolbar, focused);
}

OnboardingPresenter::~OnboardingPresenter() {
    session_->close();
    if (focused_) {
        // The request is a child of this widget and is deleted with it, so its published pointer
        // has to go first.
        focused_->withdraw(QLatin1String(OnboardingRequest::focusKey));
        focused_->setCovered(false);
    }
}

OnboardingSplashView* OnboardingPresenter::splash() const {
    return qobject_cast<OnboardingSplashView*>(screen_.data());
}

OnboardingView* OnboardingPresenter::steps() const {
    return qobject_cast<OnboardingView*>(screen_.data());
}

void OnboardingPresenter::phaseChanged() {
    const OnboardingSession::Phase phase = session_->phase();
    // Freeing the content comes before dismiss(), which looks for an enabled control to give the
    // keyboard to.
    setContentBlocked(phase != OnboardingSession::Phase::hidden);
    publish();
    switch (phase) {
    case OnboardingSession::Phase::hidden:
        dismiss();
        break;
    case OnboardingSession::Phase::splash:
        present(new OnboardingSplashView(shared_.motion));
        break;
    case OnboardingSession::Phase::steps:
        present(new OnboardingView(*session_, shared_.data, shared_.downloads, shared_.motion));
        break;
    }
}

void OnboardingPresenter::present(QWidget* screen) {
    QWidget* leaving = screen_;
    screen_ = screen;
    // Undoes what dismiss() set, since the same overlay is used again for a replay.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    screen->setParent(this);
    screen->setGeometry(rect());
    show();
    raise();
    screen->show();
    screen->raise();
    if (leaving != nullptr) {
        fadeOut(leaving, [leaving] { leaving->deleteLater(); });
    }
    // Visibility is tested after show() and stays false while the window itself is hidden, so a
    // screen presented before the window appears starts at full opacity.
    if (!shared_.motion.reducesMotion() && isVisible()) {
        auto* effect = new QGraphicsOpacityEffect(screen);
        effect->setOpacity(0);
        screen->setGraphicsEffect(effect);
        auto* animation = new QPropertyAnimation(effect, "opacity", screen);
        animation->setDuration(fadeMs);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        // Once in, the screen draws without the effect.
        connect(animation, &QPropertyAnimation::finished, screen, [screen] { screen->setGraphicsEffect(nullptr); });
        fade_ = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    if (OnboardingView* view = steps()) {
        view->setFocus(Qt::OtherFocusReason);
    }
}

void OnboardingPresenter::dismiss() {
    QWidget* leaving = screen_;
    screen_ = nullptr;
    if (leaving == nullptr) {
        hide();
        return;
    }
    // The content beneath takes the pointer again at once.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Read before the fade: with reduced motion fadeOut() runs its callback at once and hides the
    // overlay, which then loses the focus.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    fadeOut(leaving, [this, leaving] {
        leaving->deleteLater();
        // A replay during the fade puts a new screen here, and the overlay has to stay up for it.
        if (!screen_) {
            hide();
        }
    });
    if (hadFocus && content_) {
        // The keyboard goes back to the first control of the content that takes it.
        for (QWidget* next = content_->nextInFocusChain(); next != content_; next = next->nextInFocusChain()) {
            if (content_->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
                (next->focusPolicy() & Qt::TabFocus) != 0) {
                next->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

// Runs `done` before returning when motion is reduced or the overlay is not visible, and otherwise
// when the animation finishes. The presenter is the connection's context, so a callback that uses
// `this` cannot run after its deletion.
void OnboardingPresenter::fadeOut(QWidget* screen, std::function<void()> done) {
    screen->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (shared_.motion.reducesMotion() || !isVisible()) {
        done();
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(screen);
    screen->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", screen);
    animation->setDuration(fadeMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    connect(animation, &QPropertyAnimation::finished, this, std::move(done));
    fade_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void OnboardingPresenter::applyTheme() {
    const TarviloTheme theme = shared_.settings.preferences().theme.designTheme();
    // An equal theme is not set again, but the first test makes sure the overlay carries its own
    // even when of() already gives the same one.
    if (!TarviloTheme::isSetOn(*this) || TarviloTheme::of(this) != theme) {
        TarviloTheme::set(*this, theme);
    }
}

void OnboardingPresenter::setContentBlocked(bool blocked) {
    if (content_) {
        content_->setEnabled(!blocked);
        TarviloAccessibility::setHidden(*content_, blocked);
    }
    if (toolbar_) {
        toolbar_->setEnabled(!blocked);
    }
    // Every command of the window acts on what lies beneath: none is offered while the overlay shows.
    if (focused_) {
        focused_->setCovered(blocked);
    }
}

void OnboardingPresenter::publish() {
    if (focused_) {
        focused_->publish(QLatin1String(OnboardingRequest::focusKey),
                          session_->phase() == OnboardingSession::Phase::hidden ? request_ : nullptr);
    }
}

void OnboardingPresenter::place() {
    if (!content_) {
        return;
    }
    QRect covered = content_->geometry();
    if (toolbar_ && toolbar_->isVisible()) {
        // The union is the smallest rectangle around both: a toolbar 800 by 40 at the top and
        // content 800 by 560 below it give 800 by 600.
        covered |= toolbar_->geometry();
    }
    setGeometry(covered);
    raise();
}

void OnboardingPresenter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Child widgets are resized whether current or not, so a screen still fading out keeps
    // covering the whole overlay.
    for (QObject* child : children()) {
        if (auto* screen = qobject_cast<QWidget*>(child)) {
            screen->setGeometry(rect());
        }
    }
}

bool OnboardingPresenter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        if (watched == content_ || watched == toolbar_ || watched == &window_) {
            place();
        }
        break;
    case QEvent::Close:
        if (watched == &window_ && event->isAccepted()) {
            session_->close();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvilo
