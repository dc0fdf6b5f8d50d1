/*
 * Brings each outside request to one main window and decides who learns of a failure. Requests
 * from handle and from the desktop handlers meet in the same few methods, which raise a window
 * before they act on it. Failures of links, of handle and of the reference dialog appear in a
 * message box, while activateAction returns its failures to the caller. The remembered window,
 * dialog and box are QPointers, which turn null when their object is destroyed, so each may vanish
 * between two requests.
 */
#include "integrations/OutsideRequestRouter.h"

#include "MainWindow.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "integrations/OpenAyahReferenceDialog.h"
#include "integrations/ReadingIntents.h"
#include "navigation/ReadingLauncher.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace tarvilo {

const QString OutsideRequestRouter::continueReadingAction = QStringLiteral("continue-reading");
const QString OutsideRequestRouter::openAyahAction = QStringLiteral("open-ayah");
const QString OutsideRequestRouter::errorNamePrefix = QStringLiteral("com.brenmoor.tarvilo.Error.");

OutsideRequestRouter::OutsideRequestRouter(TarviloApp& app, QObject* parent) : QObject(parent), app_(app) {
    // Without an application object there is no focus to follow, and lastActive_ is then set by
    // raiseWindow alone.
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                &OutsideRequestRouter::focusWindowChanged);
    }
}

OutsideRequestRouter::~OutsideRequestRouter() {
    // Both are children of a main window, not of the router, so they would outlive it if not
    // deleted here. One that has already closed is null, and deleting null does nothing.
    delete dialog_.data();
    delete errorBox_.data();
}

void OutsideRequestRouter::focusWindowChanged(QWindow* window) {
    // Null means that no window of the application has the focus. Keeping lastActive_ lets a
    // request made from another program find the window used before.
    if (window == nullptr) {
        return;
    }
    // A focused dialog matches no main window here and leaves lastActive_ as it was.
    for (MainWindow* main : app_.mainWindows()) {
        if (main->windowHandle() == window) {
            lastActive_ = main;
            return;
        }
    }
}

MainWindow& OutsideRequestRouter::raiseWindow() {
    MainWindow* window = lastActive_.data();
    if (window == nullptr) {
        const std::vector<MainWindow*> open = app_.mainWindows();
        window = open.empty() ? app_.newMainWindow() : open.back();
    }
    // Only the minimized flag is cleared, so a maximized window comes back maximized.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
    // Recorded here as well, because the focus change may come later or be denied by the window
    // system.
    lastActive_ = window;
    return *window;
}

void OutsideRequestRouter::openUrl(const QUrl& url) {
    // A link that cannot be opened says so as a typed reference does.
    if (const std::optional<ReadingIntentError> error = raiseWindow().rootView().openUrl(url)) {
        showError(*error);
    }
}

void OutsideRequestRouter::continueSpotlightItem(const QString& identifier) {
    raiseWindow().rootView().continueSpotlightItem(identifier);
}

std::optional<ReadingIntentError> OutsideRequestRouter::continueReading() {
    // The window is raised while this argument is evaluated, before anything is queued. The object
    // needs its name: an unnamed temporary would be gone before perform runs.
    const ReadingLauncher::Addressing forRaisedWindow(app_.launcher(), &raiseWindow().rootView());
    try {
        ContinueReadingIntent().perform(app_.launcher());
    } catch (const ReadingIntentError& error) {
        return error;
    }
    return std::nullopt;
}

// The window comes up before the reference is looked at, so even a refused one, say of 257
// characters, brings a window to the front.
std::optional<ReadingIntentError> OutsideRequestRouter::openAyah(const QString& reference) {
    const ReadingLauncher::Addressing forRaisedWindow(app_.launcher(), &raiseWindow().rootView());
    try {
        OpenAyahIntent{reference}.perform(app_.launcher());
    } catch (const ReadingIntentError& error) {
        return error;
    }
    return std::nullopt;
}

OpenAyahReferenceDialog* OutsideRequestRouter::askForReference() {
    MainWindow& window = raiseWindow();
    // A dialog that is still open is used again, with the text typed so far.
    if (!dialog_) {
        auto* dialog = new OpenAyahReferenceDialog(&window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &OpenAyahReferenceDialog::referenceChosen, this, [this](const QString& reference) {
            // The choice arrives after askForReference has returned, so no caller is left to take
            // the error and it is shown here.
            if (const std::optional<ReadingIntentError> error = openAyah(reference)) {
                showError(*error);
            }
        });
        dialog_ = dialog;
    }
    dialog_->open();
    dialog_->raise();
    dialog_->activateWindow();
    return dialog_;
}

QMessageBox* OutsideRequestRouter::showError(const ReadingIntentError& error) {
    MainWindow& window = raiseWindow();
    // At most one error box exists at a time: a newer error replaces the one still open.
    delete errorBox_.data();
    auto* box = new QMessageBox(QMessageBox::Warning, qtTrId("app.name"), error.localizedMessage(),
                                QMessageBox::Ok, &window);
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Ok)->setText(qtTrId("common.close"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so callers are not held up until the user closes the box.
    box->open();
    errorBox_ = box;
    return box;
}

void OutsideRequestRouter::handle(const OutsideRequest& request) {
    if (const auto* open = std::get_if<OutsideRequest::OpenURL>(&request.value)) {
        openUrl(open->url);
    } else if (std::holds_alternative<OutsideRequest::ContinueReading>(request.value)) {
        if (const std::optional<ReadingIntentError> error = continueReading()) {
            showError(*error);
        }
    } else if (std::holds_alternative<OutsideRequest::OpenAyah>(request.value)) {
        askForReference();
    } else {
        raiseWindow();
    }
}

FreedesktopApplication::Handlers OutsideRequestRouter::desktopHandlers() {
    // The handlers capture this router and must not be called after it is destroyed.
    FreedesktopApplication::Handlers handlers;
    handlers.activate = [this] { raiseWindow(); };
    handlers.open = [this](const QList<QUrl>& urls) {
        // An empty list still brings a window up. Otherwise the links are opened in order, and if
        // the first and third of three fail, only the third's error box remains.
        if (urls.isEmpty()) {
            raiseWindow();
        }
        for (const QUrl& url : urls) {
            openUrl(url);
        }
    };
    handlers.activateAction = [this](const QString& action, const QVariantList& parameters) {
        return activateAction(action, parameters);
    };
    return handlers;
}

// Parameters are checked before any window is raised, so an invalid call has no visible effect. An
// empty result means success.
std::optional<FreedesktopApplication::Failure>
OutsideRequestRouter::activateAction(const QString& action, const QVariantList& parameters) {
    const auto invalid = [](const QString& message) {
        return FreedesktopApplication::Failure{QString::fromLatin1(FreedesktopApplication::invalidArguments),
                                               message};
    };
    const auto failure = [](const ReadingIntentError& error) {
        // A missing last-read position, for example, is named by the prefix followed by
        // "noLastRead".
        return FreedesktopApplication::Failure{errorNamePrefix + ReadingIntentError::caseName(error.kind),
                                               error.localizedMessage()};
    };
    if (action == continueReadingAction) {
        if (!parameters.isEmpty()) {
            return invalid(QStringLiteral("continue-reading takes no parameter"));
        }
        if (const std::optional<ReadingIntentError> error = continueReading()) {
            return failure(*error);
        }
        return std::nullopt;
    }
    if (action == openAyahAction) {
        if (parameters.isEmpty()) {
            // Success is reported as soon as the dialog is up; a later failure of the typed
            // reference goes to the error box instead.
            askForReference();
            return std::nullopt;
        }
        // The type must be exactly QString. A number 2 is refused, although toString() would turn
        // it into "2".
        if (parameters.size() != 1 || parameters.front().metaType() != QMetaType::fromType<QString>()) {
            return invalid(QStringLiteral("open-ayah takes one text"));
        }
        if (const std::optional<ReadingIntentError> error = openAyah(parameters.front().toString())) {
            return failure(*error);
        }
        return std::nullopt;
    }
    return invalid(QStringLiteral("unknown action"));
}

} // namespace tarvilo
