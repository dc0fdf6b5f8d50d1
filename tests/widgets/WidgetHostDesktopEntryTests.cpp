/*
 * Checks the built desktop entry of the widget host: its type, command and translated names must
 * match, and the keys that would start it with the session or hide it must be absent.
 */
#include "support/CatalogueText.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {

/// The keys of the entry's "Desktop Entry" group.
std::map<QString, QString> desktopEntryGroup(const QString& path) {
    QFile file(path);
    // The function returns a value, so it cannot use ASSERT_TRUE. A failed open is reported and
    // leaves the map empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::map<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(u'[')) {
            // Each header sets the flag anew, so keys of a later group are not mixed in.
            inGroup = line == QLatin1String("[Desktop Entry]");
        } else if (const qsizetype equals = line.indexOf(u'='); inGroup && equals > 0) {
            // The line is split at its first equals sign. "Name[id]=X" gives the key "Name[id]",
            // and further equals signs stay in the value.
            keys[line.left(equals)] = line.mid(equals + 1);
        }
    }
    return keys;
}

TEST(WidgetHostDesktopEntryTest, LaunchesTheHostByNameInEveryLanguageWithoutStartingWithTheSession) {
    const QString path = QStringLiteral(TARVILO_BINARY_DIR "/app/widgets/install/com.brenmoor.tarvilo.widgets.desktop");
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    const std::map<QString, QString> entry = desktopEntryGroup(path);
    const auto value = [&entry](const char* key) {
        const auto found = entry.find(QString::fromLatin1(key));
        return found == entry.end() ? QString() : found->second;
    };
    EXPECT_EQ(value("Type"), QStringLiteral("Application"));
    EXPECT_EQ(value("Exec"), QStringLiteral("tarvilo-widgets"));
    EXPECT_EQ(value("Name"), tarvilo::test::catalogueText("en", "widget.host.name"));
    EXPECT_EQ(value("Name[id]"), tarvilo::test::catalogueText("id", "widget.host.name"));
    EXPECT_EQ(value("Name[ar]"), tarvilo::test::catalogueText("ar", "widget.host.name"));
    // The keys must be missing altogether; one written with the value false fails too.
    for (const char* key : {"X-GNOME-Autostart-enabled", "X-GNOME-Autostart-Phase", "Hidden", "NoDisplay"}) {
        EXPECT_FALSE(entry.contains(QString::fromLatin1(key))) << key;
    }
}

} // namespace
