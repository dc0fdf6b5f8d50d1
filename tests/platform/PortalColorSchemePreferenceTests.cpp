/*
 * Checks how the desktop portal's colour scheme value becomes a dark or light preference. The
 * first test feeds raw values to the static conversion, the second uses a connection that does not
 * exist, and the third puts a fake portal on a private bus. There the preference reads a starting
 * value by a method call and then follows SettingChanged signals, while a spy counts how often it
 * reports a change.
 */
#include "platform/PortalColorSchemePreference.h"

#include "support/DBusSignalRecorder.h"
#include "support/PrivateBusConnections.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

/// The settings interface of a desktop portal holding one appearance value.
class FakeAppearancePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit FakeAppearancePortal(uint colorScheme) : colorScheme_(colorScheme) {}

public Q_SLOTS:
    // Exported as a D-Bus method under the interface named in the class info, so its name and
    // parameters form the wire contract and cannot be renamed freely.
    QDBusVariant Read(const QString& settingsNamespace, const QString& key) {
        if (settingsNamespace != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) {
            return QDBusVariant(QVariant::fromValue(QDBusVariant(0u)));
        }
        // Read answers the value inside a second variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme_)));
    }

private:
    // Fixed at construction: Read keeps answering the starting value whatever is announced later.
    // In the last test the preference can therefore turn light only by using the value carried in
    // the signal.
    uint colorScheme_;
};

namespace {

TEST(PortalColorSchemePreferenceTest, OnlyTheValueOneAsksForDark) {
    struct Case {
        const char* name;
        QVariant value;
        bool dark;
    };
    // The text "1" and the Boolean true would both convert to the number 1 through QVariant, so
    // these rows require a check of the type and not just a conversion. The wrapped rows cover
    // values still inside one or two D-Bus variants.
    const Case cases[] = {
        {"dark", QVariant(1u), true},
        {"dark as a signed integer", QVariant(1), true},
        {"dark inside two variants", QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))), true},
        {"dark inside one variant", QVariant::fromValue(QDBusVariant(1u)), true},
        {"no preference", QVariant(0u), false},
        {"light", QVariant(2u), false},
        {"a text", QVariant(QStringLiteral("1")), false},
        {"a Boolean", QVariant(true), false},
        {"nothing", QVariant(), false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(PortalColorSchemePreference::prefersDark(test.value), test.dark) << test.name;
    }
}

TEST(PortalColorSchemePreferenceTest, WithoutABusTheAppearanceIsLight) {
    // An unknown connection name gives a disconnected QDBusConnection, so there is no portal to
    // ask.
    const PortalColorSchemePreference preference(QDBusConnection(QStringLiteral("no such bus")));
    EXPECT_FALSE(preference.prefersDark());
}

TEST(PortalColorSchemePreferenceTest, ReadsThePortalAndFollowsItsChanges) {
    test::PrivateBusConnections bus;
    if (const auto& reason = bus.skipReason()) {
        GTEST_SKIP() << "skipped: " << reason->toStdString();
    }
    // The preference reads the portal with a blocking call: the portal answers from a thread of its own.
    FakeAppearancePortal portal(1);
    QThread portalThread;
    // After the move, calls to the portal's slots run in the portal thread, which leaves this
    // thread free to block while it waits for the answer.
    portal.moveToThread(&portalThread);
    portalThread.start();
    // Runs on every way out, including a failed ASSERT. Declared after the portal and its thread,
    // it is destroyed before them, so the thread has ended before either goes away; destroying a
    // running QThread would abort the program.
    const auto stopThread = qScopeGuard([&portalThread] {
        portalThread.quit();
        portalThread.wait();
    });
    // Service and object must both be in place before the preference is created, because its value
    // is checked straight after construction.
    ASSERT_TRUE(bus.server().registerService(QString::fromLatin1(PortalColorSchemePreference::service)));
    ASSERT_TRUE(bus.server().registerObject(QString::fromLatin1(PortalColorSchemePreference::path), &portal,
                                            QDBusConnection::ExportAllSlots));

    PortalColorSchemePreference preference(bus.client());
    EXPECT_TRUE(preference.prefersDark());

    // Attached after the starting value was read, so only later changes are counted.
    QSignalSpy changed(&preference, &ColorSchemePreference::prefersDarkChanged);
    const auto announce = [&bus](const QString& settingsNamespace, uint value) {
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(PortalColorSchemePreference::path),
                                                         QString::fromLatin1(PortalColorSchemePreference::interface),
                                                         QStringLiteral("SettingChanged"));
        // The signal carries the namespace, the key and the value in a single variant, one layer
        // fewer than Read answers.
        signal << settingsNamespace << QStringLiteral("color-scheme") << QVariant::fromValue(QDBusVariant(value));
        // A failed ASSERT leaves only this lambda; the test goes on but is marked as failed.
        ASSERT_TRUE(bus.server().send(signal));
    };
    // Another namespace's key of the same name, then the same value again: neither is a change.
    announce(QStringLiteral("org.gnome.desktop.interface"), 2);
    announce(QStringLiteral("org.freedesktop.appearance"), 1);
    announce(QStringLiteral("org.freedesktop.appearance"), 2);
    // Keeps processing events until the condition holds or five seconds have passed, since the
    // signals arrive asynchronously.
    QTRY_VERIFY_WITH_TIMEOUT(!preference.prefersDark(), 5000);
    // A call answered after the signals were sent brings every one of them in.
    QDBusMessage read = QDBusMessage::createMethodCall(QString::fromLatin1(PortalColorSchemePreference::service),
                                                       QString::fromLatin1(PortalColorSchemePreference::path),
                                                       QString::fromLatin1(PortalColorSchemePreference::interface),
                                                       QStringLiteral("Read"));
    read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    ASSERT_EQ(test::callAndWait(bus.client(), read).type(), QDBusMessage::ReplyMessage);
    // Delivers whatever the call above brought in but left queued, before the count is taken.
    QCoreApplication::processEvents();
    // Had the foreign namespace been accepted, the values 2, 1, 2 would have gone light, dark,
    // light and given three changes.
    EXPECT_EQ(changed.count(), 1);
}

} // namespace

#include "PortalColorSchemePreferenceTests.moc"
