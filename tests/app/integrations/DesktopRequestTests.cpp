/*
 * Runs a complete TarviloApp over sample data and sends it requests from outside its window: D-Bus
 * calls to the freedesktop application object and the search provider, and direct calls to the
 * router. A DesktopRequestApp holds the app; its window must have loaded the contents before
 * references or searches can resolve. The tests then compare the reply with what the user would
 * see: page, selection, dialogs and number of windows. Client and server share this process, so a
 * reply is awaited with the event loop running. Tests that need a bus skip themselves when no
 * private daemon can be had.
 */
#include "../AppFolders.h"
#include "MainWindow.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "integrations/OpenAyahReferenceDialog.h"
#include "integrations/OutsideRequestRouter.h"
#include "integrations/ReadingIntents.h"
#include "navigation/ReadingLauncher.h"
#include "navigation/TableOfContentsModel.h"
#include "platform/ApplicationBus.h"
#include "platform/DBusSearchableIndex.h"
#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/navigation/SurahSpotlightIdentifier.h"
#include "support/PrivateBusConnections.h"
#include "support/PrivateDBusDaemon.h"
#include "support/RenderOutput.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

const QString applicationService = QString::fromLatin1(ApplicationBus::serviceName);
const QString applicationPath = QString::fromLatin1(ApplicationBus::objectPath);
const QString interface = u"org.freedesktop.Application"_qs;

/// An application over sample data (ayah 2:3 is on page 2) whose launcher reads fake user defaults. Its
/// window never saves its page as last read by itself (AppFolders), so only the test decides what is saved.
struct DesktopRequestApp {
    // Without an argument the app gets no bus at all, which the test of the switched-off services
    // uses.
    explicit DesktopRequestApp(std::optional<QDBusConnection> bus = std::nullopt)
        : folders(AppFolders::DataFolder::usable, true, true) {
        // The bus has to be in the environment before TarviloApp is constructed from it on the
        // next line.
        folders.environment.applicationBus = std::move(bus);
        app = std::make_unique<TarviloApp>(folders.environment, &launcher);
    }

    /// The window the router raises, once its launch task has loaded the contents.
    MainWindow& window() {
        // Raising also serves to fetch the window: later requests must reuse this one, which the
        // tests check through mainWindows().
        MainWindow& window = app->outsideRequests().raiseWindow();
        // EXPECT and not ASSERT, since a fatal assertion returns void and this function returns a
        // reference. After a timeout the test therefore goes on, with a window that has no
        // contents.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return window.rootView().navigation().contents().has_value(); }, 30000));
        return window;
    }

    // The order of the three members matters: the launcher is built from folders.defaults, and the
    // app keeps to a launcher and folders that must outlive it. Destruction runs backwards, so the
    // app goes first.
    AppFolders folders;
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    std::unique_ptr<TarviloApp> app;
};

/// How long a call may take on a busy machine before it counts as unanswered.
constexpr int callTimeoutMs = 30000;

/// Calls a method of the application's object and waits for the reply while the application serves it.
QDBusMessage call(QDBusConnection& client, const QString& method, const QVariantList& arguments) {
    // The message is addressed by well-known name, so it reaches the app only while that name is
    // owned.
    QDBusMessage message =
        QDBusMessage::createMethodCall(applicationService, applicationPath, interface, method);
    message.setArguments(arguments);
    // The call is asynchronous because the application answers from the same event loop; a
    // blocking wait here would keep it from ever serving the request.
    QDBusPendingCallWatcher watcher(client.asyncCall(message, callTimeoutMs));
    // The extra second lets the D-Bus timeout fire first. An unanswered call then ends after 30000
    // ms as an error reply, which the caller can inspect, before this wait gives up at 31000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.isFinished(); }, callTimeoutMs + 1000));
    return watcher.reply();
}

// Builds the three arguments of ActivateAction: the action's name, its parameters each held in a
// QDBusVariant, and empty platform data. For open-ayah with "2:3" that is the name, a list of one
// variant and an empty map; with no parameters the list is empty, which is a request of its own
// for open-ayah.
QVariantList action(const QString& name, const QVariantList& parameters) {
    QVariantList wrapped;
    for (const QVariant& parameter : parameters) {
        wrapped.push_back(QVariant::fromValue(QDBusVariant(parameter)));
    }
    return {name, wrapped, QVariantMap()};
}

// Sends a table of calls to one app and one window, so each case starts from a reset position and
// a known saved state. After the table, open-ayah without a parameter is followed through its
// dialog.
TEST(DesktopRequestTest, TheApplicationObjectMovesTheWindowOrAnswersWithTheRightError) {
    if (const auto reason = PrivateDBusDaemon::unavailableReason()) {
        GTEST_SKIP() << "skipped: " << reason->toStdString();
    }
    PrivateDBusDaemon daemon;
    ASSERT_TRUE(daemon.error().isEmpty()) << daemon.error().toStdString();
    {
        // Two connection names give two separate connections to the same daemon, so the client
        // meets the application as another process would, under a different unique name.
        QDBusConnection server = QDBusConnection::connectToBus(daemon.address(), u"app-desktop-server"_qs);
        QDBusConnection client = QDBusConnection::connectToBus(daemon.address(), u"app-desktop-client"_qs);
        ASSERT_TRUE(server.isConnected() && client.isConnected());
        DesktopRequestApp app(server);
        ASSERT_NE(app.app->applicationBus(), nullptr);
        EXPECT_TRUE(app.app->applicationBus()->ownsName());
        EXPECT_TRUE(app.app->applicationBus()->claimName()) << "asking again changes nothing";
        // Asks the daemon who owns the name, so the app's own view of ownsName() is checked
        // against the bus.
        EXPECT_EQ(client.interface()->serviceOwner(applicationService).value(), server.baseService());

        MainWindow& window = app.window();
        ReaderPosition& position = window.rootView().position();
        // Puts the reader back on page 1 with 1:1 selected. Cases that open 2:3 leave page 2
        // behind, and a later case that must move nothing could not be judged from there.
        const auto reset = [&] {
            position.jump(1);
            position.select(MushafAyahKey{1, 1}, 1, false);
        };

        struct Case {
            const char* name;
            // Whether a last-read position (page 2, ayah 2:3) is stored before the call. Some
            // failing cases have one on purpose: if such a call were taken for continue-reading,
            // the page would change to 2 and give it away.
            bool savedPosition;
            QString method;
            QVariantList arguments;
            /// The error name answered; empty for success.
            QString error;
            /// The page shown afterwards; 1 (and 1:1 still selected) when nothing moved.
            qint64 page;
            // The ayah selected afterwards; nullopt means that no selection is left, as after
            // continue-reading, which goes to the page only.
            std::optional<MushafAyahKey> selected;
        };
        const QString invalid = u"org.freedesktop.DBus.Error.InvalidArgs"_qs;
        const QString unknownMethod = u"org.freedesktop.DBus.Error.UnknownMethod"_qs;
        const std::optional<MushafAyahKey> stays = MushafAyahKey{1, 1};
        // The errors come from different depths. Arguments of the wrong D-Bus types (a string and
        // two integers) fit no method and give UnknownMethod; well-typed calls with an unknown
        // action, a number or too many parameters give InvalidArgs; a readable request that cannot
        // be carried out gives one of the application's own errors. Open with a file URL is
        // answered with success and still moves nothing.
        const Case cases[] = {
            {"continue reading",
             true,
             u"ActivateAction"_qs,
             action(u"continue-reading"_qs, {}),
             {},
             2,
             std::nullopt},
            {"continue reading without a saved position", false, u"ActivateAction"_qs,
             action(u"continue-reading"_qs, {}), u"com.brenmoor.tarvilo.Error.noLastRead"_qs, 1, stays},
            {"continue reading with a parameter", true, u"ActivateAction"_qs,
             action(u"continue-reading"_qs, {u"2:3"_qs}), invalid, 1, stays},
            {"open an ayah",
             false,
             u"ActivateAction"_qs,
             action(u"open-ayah"_qs, {u"2:3"_qs}),
             {},
             2,
             MushafAyahKey{2, 3}},
            {"open an unknown reference", false, u"ActivateAction"_qs, action(u"open-ayah"_qs, {u"qwzx"_qs}),
             u"com.brenmoor.tarvilo.Error.unrecognizedReference"_qs, 1, stays},
            {"open a blank reference", false, u"ActivateAction"_qs, action(u"open-ayah"_qs, {u"  "_qs}),
             u"com.brenmoor.tarvilo.Error.emptyReference"_qs, 1, stays},
            {"open with a number", false, u"ActivateAction"_qs, action(u"open-ayah"_qs, {255}), invalid, 1,
             stays},
            {"open with two references", false, u"ActivateAction"_qs,
             action(u"open-ayah"_qs, {u"2:3"_qs, u"2:4"_qs}), invalid, 1, stays},
            {"an unknown action", true, u"ActivateAction"_qs, action(u"quit"_qs, {}), invalid, 1, stays},
            {"wrong argument types",
             true,
             u"ActivateAction"_qs,
             {u"continue-reading"_qs, 1, 2},
             unknownMethod,
             1,
             stays},
            {"open a link",
             false,
             u"Open"_qs,
             {QStringList{u"tarvilo://ayah/2/3"_qs}, QVariantMap()},
             {},
             2,
             MushafAyahKey{2, 3}},
            {"open a file",
             false,
             u"Open"_qs,
             {QStringList{u"file:///etc/passwd"_qs}, QVariantMap()},
             {},
             1,
             stays},
            {"activate", false, u"Activate"_qs, {QVariantMap()}, {}, 1, stays},
        };
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            reset();
            // Writes to the same defaults the launcher reads, so the saved position takes effect
            // without restarting the app.
            LastReadStore store(app.folders.defaults);
            if (test.savedPosition) {
                store.save(LastReadPosition(2, MushafAyahKey{2, 3}));
            } else {
                // The defaults are shared by all cases, so a position saved by an earlier one has
                // to be removed; otherwise continue-reading would succeed where noLastRead is
                // expected.
                app.folders.defaults->removeValue(LastReadStore::defaultKey);
            }
            const QDBusMessage reply = call(client, test.method, test.arguments);
            if (test.error.isEmpty()) {
                EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
            } else {
                EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
                EXPECT_EQ(reply.errorName(), test.error);
            }
            EXPECT_EQ(position.page(), test.page);
            // Reduced to an optional ayah, so that "nothing selected" and "this ayah selected" go
            // through one comparison.
            EXPECT_EQ(position.selection() ? std::optional(position.selection()->ayah) : std::nullopt,
                      test.selected);
            // Whatever the outcome, the request is served in the existing window, and none of
            // these cases may bring up the reference dialog.
            EXPECT_EQ(app.app->mainWindows().size(), 1u);
            EXPECT_EQ(app.app->outsideRequests().referenceDialog(), nullptr);
        }

        // Open-ayah without a reference asks for one; the typed reference then opens.
        reset();
        // An empty parameter list differs from a blank parameter: "  " was answered with
        // emptyReference above, while no parameter at all succeeds and opens the dialog.
        const QDBusMessage asked = call(client, u"ActivateAction"_qs, action(u"open-ayah"_qs, {}));
        EXPECT_EQ(asked.type(), QDBusMessage::ReplyMessage);
        OpenAyahReferenceDialog* dialog = app.app->outsideRequests().referenceDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        // With an empty field there is nothing to open, so the button is disabled until something
        // is typed.
        EXPECT_FALSE(dialog->openButton()->isEnabled());
        QTest::keyClicks(dialog->referenceField(), u"2:3"_qs);
        dialog->openButton()->click();
        EXPECT_EQ(position.page(), 2);
        ASSERT_TRUE(position.selection());
        EXPECT_EQ(position.selection()->ayah, (MushafAyahKey{2, 3}));
        // The dialog may go away only in a later turn of the event loop, so its pointer is polled
        // instead of checked right after the click.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return app.app->outsideRequests().referenceDialog() == nullptr; }, 20000));
    }
    // The inner block has ended by now, so the app and its copies of the connections are gone.
    // Connection names are process-wide: while a name stays registered, connectToBus would hand
    // out the old connection again.
    QDBusConnection::disconnectFromBus(u"app-desktop-server"_qs);
    QDBusConnection::disconnectFromBus(u"app-desktop-client"_qs);
}

// Follows a desktop search from the first query to the opened surah, with the index filled by the
// app itself and not by the test.
TEST(DesktopRequestTest, TheSearchProviderFindsSurahsAndOpensThePickedOneInAWindow) {
    PrivateBusConnections bus;
    if (bus.skipReason()) {
        GTEST_SKIP() << "skipped: " << bus.skipReason()->toStdString();
    }
    DesktopRequestApp app(bus.server());
    ASSERT_NE(app.app->searchableIndex(), nullptr);
    ASSERT_TRUE(app.app->applicationBus()->ownsName());
    // Works like call() above, but addresses the search provider's own object path and interface
    // under the same service name.
    const auto search = [&](const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            applicationService, QString::fromLatin1(DBusSearchableIndex::objectPath),
            QString::fromLatin1(DBusSearchableIndex::interfaceName), method);
        message.setArguments(arguments);
        QDBusPendingCallWatcher watcher(bus.client().asyncCall(message, callTimeoutMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.isFinished(); }, callTimeoutMs + 1000));
        return watcher.reply();
    };
    const QString baqarah = SurahSpotlightIdentifier::identifier(2);

    // Nothing is offered before a window has loaded its contents; then the sample edition's surahs are.
    EXPECT_TRUE(search(u"GetInitialResultSet"_qs, {QStringList{u"baqarah"_qs}})
                    .arguments()
                    .first()
                    .toStringList()
                    .isEmpty());
    MainWindow& window = app.window();
    EXPECT_EQ(
        search(u"GetInitialResultSet"_qs, {QStringList{u"baqarah"_qs}}).arguments().first().toStringList(),
        QStringList{baqarah});
    // The Arabic name must lead to the same identifier as the Latin one, and to no other surah.
    EXPECT_EQ(
        search(u"GetInitialResultSet"_qs, {QStringList{u"البقرة"_qs}}).arguments().first().toStringList(),
        QStringList{baqarah});
    const QList<QVariantMap> metas = dictionaryList(search(u"GetResultMetas"_qs, {QStringList{baqarah}}));
    ASSERT_EQ(metas.size(), 1);
    EXPECT_EQ(metas[0].value(u"name"_qs), u"Al-Baqarah"_qs);

    // Picking it opens the surah in the window; searching on in the application opens no other window.
    ReaderPosition& position = window.rootView().position();
    position.jump(1);
    // The contents are shown first, so that the check below can tell that activating a result
    // closes them.
    window.rootView().navigation().setPresented(true);
    // The arguments are the picked identifier, the search terms and a timestamp; the timestamp is
    // written 0u because its D-Bus type is unsigned, and a plain 0 would give another signature.
    EXPECT_EQ(search(u"ActivateResult"_qs, {baqarah, QStringList{u"baqarah"_qs}, 0u}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(position.page(), 2);
    EXPECT_FALSE(window.rootView().navigation().isPresented());
    EXPECT_EQ(search(u"LaunchSearch"_qs, {QStringList{u"baqarah"_qs}, 0u}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(app.app->mainWindows().size(), 1u);
}

TEST(DesktopRequestTest, WithoutABusTheDesktopServicesStayOff) {
    // All three accessors must give null here, so code that uses them has to allow for an app
    // without a bus.
    DesktopRequestApp app;
    EXPECT_EQ(app.app->applicationBus(), nullptr);
    EXPECT_EQ(app.app->freedesktopApplication(), nullptr);
    EXPECT_EQ(app.app->searchableIndex(), nullptr);
}

// Needs no bus, since the requests go straight to the router. The renders are written out for
// viewing; only texts and states are checked.
TEST(DesktopRequestTest, TheReferenceDialogAndTheErrorBoxAsShown) {
    DesktopRequestApp app;
    OutsideRequestRouter& router = app.app->outsideRequests();
    // Called for its wait: the contents must be loaded before a reference can be looked up, or the
    // errors below would be different ones.
    app.window();

    // A typed reference that fails is shown in a message box over the window.
    OpenAyahReferenceDialog* dialog = router.askForReference();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(router.askForReference(), dialog) << "an open dialog is raised, not doubled";
    dialog->resize(dialog->sizeHint());
    writeRender(renderWidget(*dialog, Qt::white), u"referenceDialog-empty"_qs);
    QTest::keyClicks(dialog->referenceField(), u"Yasin"_qs);
    EXPECT_TRUE(dialog->openButton()->isEnabled());
    writeRender(renderWidget(*dialog, Qt::white), u"referenceDialog-typed"_qs);
    // Replaces the typed name with a well-formed reference whose ayah does not exist; the longest
    // surah has 286.
    dialog->referenceField()->setText(u"9:999"_qs);
    dialog->openButton()->click();
    QMessageBox* box = router.errorBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), qtTrId("intent.error.unrecognizedReference"));
    // Plain text keeps Qt from guessing the format and rendering markup in a message.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    box->resize(box->sizeHint());
    writeRender(renderWidget(*box, Qt::white), u"intentErrorBox"_qs);

    // A command line's continue-reading without a saved position shows its error the same way.
    router.handle(OutsideRequest{OutsideRequest::ContinueReading{}});
    ASSERT_NE(router.errorBox(), nullptr);
    EXPECT_EQ(router.errorBox()->text(), qtTrId("intent.error.noLastRead"));
    EXPECT_EQ(app.app->mainWindows().size(), 1u);

    // So do links that cannot be opened, whichever way they come; one that opens shows nothing.
    struct Case {
        const char* name;
        std::function<void()> request;
        /// The message shown; none when the link opened.
        std::optional<QString> message;
    };
    // The first two links have the accepted form but name a surah, or an ayah of surah 1, that
    // does not exist; the third has a form that is not accepted. All three give the same message.
    const Case cases[] = {
        {"an ayah of no surah", [&] { router.openUrl(QUrl(u"tarvilo://ayah/999/1"_qs)); },
         qtTrId("intent.error.unrecognizedReference")},
        {"a link of the command line",
         [&] { router.handle(OutsideRequest{OutsideRequest::OpenURL{QUrl(u"tarvilo://ayah/1/999"_qs)}}); },
         qtTrId("intent.error.unrecognizedReference")},
        {"no accepted form", [&] { router.openUrl(QUrl(u"tarvilo://page/3"_qs)); },
         qtTrId("intent.error.unrecognizedReference")},
        {"a link that opens", [&] { router.openUrl(QUrl(u"tarvilo://ayah/1/2"_qs)); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's box so that it cannot pass for a new one; deleting null does
        // nothing. The last case expects null afterwards, so the router has to notice that its box
        // was deleted.
        delete router.errorBox();
        c.request();
        if (c.message) {
            ASSERT_NE(router.errorBox(), nullptr);
            EXPECT_EQ(router.errorBox()->text(), *c.message);
            EXPECT_TRUE(router.errorBox()->isVisible());
        } else {
            EXPECT_EQ(router.errorBox(), nullptr);
        }
        EXPECT_EQ(app.app->mainWindows().size(), 1u);
    }
}

} // namespace
