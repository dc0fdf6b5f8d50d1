/*
 * Checks the files through which the desktop finds, starts and shows the application. Both forms
 * of the desktop entry are read into groups of keys and compared with the constants, catalogue
 * texts and shortcut phrases in the code, so an entry that drifts from them fails. The shipped
 * icon is compared byte for byte with the SVG that the code generates, and then the drawn icon and
 * the window icon are checked by their pixels. The entries are read from the build tree, so they
 * have to be built before the tests run.
 */
#include "../AppFolders.h"
#include "TarviloApp.h"
#include "design/TarviloTheme.h"
#include "design/logo/TarviloAppIcon.h"
#include "integrations/OutsideRequest.h"
#include "integrations/OutsideRequestRouter.h"
#include "integrations/ReadingIntents.h"
#include "navigation/ReadingLauncher.h"
#include "reader/navigation/LastReadStore.h"
#include "support/CatalogueText.h"
#include "support/RenderOutput.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;
using tarvilo::test::catalogueText;

namespace {

using Groups = std::map<QString, std::map<QString, QString>>;

/// The groups of a desktop entry and their keys.
Groups readEntry(const QString& path) {
    QFile file(path);
    // A file that cannot be opened is reported here and yields no groups, so the callers'
    // comparisons then see empty values.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    Groups groups;
    QString group;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(u'[')) {
            // Cuts off the first and last characters, so "[Desktop Entry]" becomes "Desktop
            // Entry". Nothing may follow the closing bracket on its line.
            group = line.mid(1, line.size() - 2);
        } else if (const qsizetype equals = line.indexOf(u'='); equals > 0) {
            // Only the first equals sign splits the line: "Name[id]=a=b" gives the key "Name[id]"
            // and the value "a=b". Lines without one, or starting with one, are passed over, and a
            // repeated key keeps its last value.
            groups[group][line.left(equals)] = line.mid(equals + 1);
        }
    }
    return groups;
}

TEST(DesktopEntryTest, TheBuiltEntryHandlesTheSchemeAndOffersBothActionsByTheirCatalogueNames) {
    const QString built = QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/tarvilo");
    const QString iconFile = QStringLiteral(TARVILO_SOURCE_DIR "/resources/icons/com.brenmoor.tarvilo.svg");
    struct Case {
        const char* name;
        QString path;
        QString program;
        /// The icon: its name in the icon theme, or the file in the build tree.
        QString icon;
    };
    // The installed entry names the program and the icon without a path, while the build tree's
    // entry gives full paths, with the program's in quotes.
    const Case cases[] = {
        {"installed", QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/install/com.brenmoor.tarvilo.desktop"),
         u"tarvilo"_qs, TarviloAppIcon::name},
        {"build tree", QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/com.brenmoor.tarvilo.desktop"),
         u"\""_qs + built + u"\""_qs, iconFile},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Groups groups = readEntry(test.path);
        // Looking up a missing key with [] adds an empty value, so a missing key shows up below as
        // a mismatch with an empty string.
        auto& entry = groups[u"Desktop Entry"_qs];
        EXPECT_EQ(entry[u"Type"_qs], u"Application"_qs);
        EXPECT_EQ(entry[u"Exec"_qs], test.program + u" %u"_qs);
        EXPECT_EQ(entry[u"MimeType"_qs], u"x-scheme-handler/tarvilo;"_qs);
        EXPECT_EQ(entry[u"Icon"_qs], test.icon);
        // Lists in the entry end with a semicolon after the last item as well.
        EXPECT_EQ(entry[u"Actions"_qs], OutsideRequestRouter::continueReadingAction + u";"_qs +
                                            OutsideRequestRouter::openAyahAction + u";"_qs);
        // Here the key itself must be absent, so it is counted; looking it up with [] would add
        // it.
        EXPECT_EQ(entry.count(u"DBusActivatable"_qs), 0u);

        const QString applicationName = catalogueText(u"en"_qs, u"app.name"_qs);
        // An empty name would compare equal to a missing Name key, so it is ruled out first.
        ASSERT_FALSE(applicationName.isEmpty());
        EXPECT_EQ(entry[u"Name"_qs], applicationName);
        QStringList phrases;
        for (const TarviloShortcuts::Shortcut& shortcut : TarviloShortcuts::appShortcuts(applicationName)) {
            phrases += shortcut.phrases;
        }
        // The phrases of all shortcuts follow one another in order, so "a" and "b" make "a;b;".
        EXPECT_EQ(entry[u"Keywords"_qs], phrases.join(u';') + u";"_qs);

        struct Action {
            QString name;
            QString titleKey;
            QString argument;
        };
        const Action actions[] = {
            {OutsideRequestRouter::continueReadingAction,
             QString::fromLatin1(ContinueReadingIntent::titleKey), OutsideRequest::continueReadingArgument},
            {OutsideRequestRouter::openAyahAction, QString::fromLatin1(OpenAyahIntent::titleKey),
             OutsideRequest::openAyahArgument},
        };
        for (const Action& action : actions) {
            auto& group = groups[u"Desktop Action "_qs + action.name];
            EXPECT_EQ(group[u"Exec"_qs], test.program + u" "_qs + action.argument);
            EXPECT_EQ(group[u"Name"_qs], catalogueText(u"en"_qs, action.titleKey));
            for (const QString& language : {u"id"_qs, u"ar"_qs}) {
                const QString text = catalogueText(language, action.titleKey);
                // Two empty strings would match in the next check, so a translation missing from
                // the catalogue has to fail here.
                EXPECT_FALSE(text.isEmpty());
                EXPECT_EQ(group[u"Name["_qs + language + u"]"_qs], text);
            }
            // The action's command line is a request the program understands.
            EXPECT_TRUE(OutsideRequest::fromArgument(action.argument));
        }
    }
}

TEST(DesktopEntryTest, TheInstalledIconIsTheLogoOnSageAndWindowsWearIt) {
    // The shipped icon file is the one the logo's outline makes (written into the build tree when not).
    const QByteArray made = TarviloAppIcon::svg();
    QFile file(QStringLiteral(TARVILO_SOURCE_DIR "/resources/icons/com.brenmoor.tarvilo.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A difference is reported without ending the test. The generated SVG is written out for
    // comparison, and the checks below go on with it and not with the shipped file.
    if (file.readAll() != made) {
        QDir().mkpath(QStringLiteral(TARVILO_BINARY_DIR "/tests/renders"));
        QFile expected(QStringLiteral(TARVILO_BINARY_DIR "/tests/renders/com.brenmoor.tarvilo.svg"));
        expected.open(QIODevice::WriteOnly);
        expected.write(made);
        ADD_FAILURE() << "the icon file differs from the logo's; the logo's is in the build tree's renders";
    }
    QSvgRenderer svg(made);
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.defaultSize(), QSize(512, 512));

    // Drawn, the square is sage and the mark's centre line carries the on-sage ink.
    const QImage image = TarviloAppIcon::image(256);
    test::writeRender(image, u"app-icon"_qs);
    // The point near the middle of the top edge must be plain sage, while the outermost corner
    // must be fully transparent.
    EXPECT_EQ(image.pixelColor(128, 8), TarviloTheme::light.color(TarviloColorToken::sage));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    const QColor ink = TarviloTheme::light.color(TarviloColorToken::onSage);
    // Counts the pixels of the middle row that have exactly the ink colour. Blended edge pixels do
    // not match, so more than ten takes solid strokes.
    int inked = 0;
    for (int x = 0; x < 256; ++x) {
        inked += image.pixelColor(x, 128) == ink ? 1 : 0;
    }
    EXPECT_GT(inked, 10);

    // The application gives every window the icon.
    test::AppFolders folders(test::AppFolders::DataFolder::usable, false, false);
    // Declared before the application, which is given its address, so that it outlives it.
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    const TarviloApp app(folders.environment, &launcher);
    // No window is opened here: constructing the application must be enough to set the icon.
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    // Images of different formats compare as unequal even when they look alike, so both sides are
    // converted to the same one.
    EXPECT_EQ(QGuiApplication::windowIcon().pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32),
              TarviloAppIcon::image(64).convertToFormat(QImage::Format_ARGB32));
}

} // namespace
