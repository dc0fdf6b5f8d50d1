#pragma once

#include "integrations/OpenAyahReferenceDialog.h"
#include "integrations/OutsideRequest.h"
#include "integrations/ReadingIntentError.h"
#include "platform/FreedesktopApplication.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>
class QWindow;

namespace tarvilo {

class MainWindow;

class TarviloApp;

/// Takes requests from outside the application (links, continued surah items of the desktop search, the
/// desktop actions, a second process's command line) to a main window: the one that was active last,
/// raised, or a new one when none is open.
///
/// Lives on the GUI thread, with the application it serves.
class OutsideRequestRouter : public QObject {
    Q_OBJECT

public:
    /// "continue-reading" and "open-ayah": the desktop actions' names.
    static const QString continueReadingAction;
    static const QString openAyahAction;
    /// The prefix of the error names of failed actions on the session bus.
    static const QString errorNamePrefix;

    explicit OutsideRequestRouter(TarviloApp& app, QObject* parent = nullptr);
    ~OutsideRequestRouter() override;

    /// The main window that was active last, else the newest open one, else a new one; shown, raised and
    /// activated.
    MainWindow& raiseWindow();

    /// A link of the application's scheme, in the raised window; a link it cannot open shows its error.
    void openUrl(const QUrl& url);
    /// A continued surah item of the desktop search, in the raised window.
    void continueSpotlightItem(const QString& identifier);

    /// The continue-reading action: raises a window, then queues the saved last-read position for that
    /// window alone; the error when it cannot.
    std::optional<ReadingIntentError> continueReading();
    /// The open-ayah action with a reference: raises a window, then queues the reference's destination for
    /// that window alone.
    std::optional<ReadingIntentError> openAyah(const QString& reference);
    /// The open-ayah action without a reference: asks for it over the raised window (an open dialog is
    /// raised instead of a second one); its choice is opened and a failure shown.
    OpenAyahReferenceDialog* askForReference();
    /// Shows a failed action's message over the raised window; it closes itself.
    QMessageBox* showError(const ReadingIntentError& error);

    /// A request of the command line or of a second process; failures are shown.
    void handle(const OutsideRequest& request);

    /// What the application's org.freedesktop.Application object does. The actions' parameters are
    /// checked: "continue-reading" takes none, "open-ayah" none (the dialog asks) or one text; anything
    /// else, and any other action, is invalid and moves nothing. A failed action answers with
    /// `errorNamePrefix` followed by the case's name.
    FreedesktopApplication::Handlers desktopHandlers();
    std::optional<FreedesktopApplication::Failure> activateAction(const QString& action,
                                                                  const QVariantList& parameters);

    /// The dialog asking for a reference, while it is open.
    OpenAyahReferenceDialog* referenceDialog() const { return dialog_; }
    /// The last error box, while it is open.
    QMessageBox* errorBox() const { return errorBox_; }

private:
    void focusWindowChanged(QWindow* window);

    TarviloApp& app_;
    QPointer<MainWindow> lastActive_;
    QPointer<OpenAyahReferenceDialog> dialog_;
    QPointer<QMessageBox> errorBox_;
};

} // namespace tarvilo
