#include "integrations/OutsideRequest.h"
#include "integrations/OutsideRequestRouter.h"
#include "integrations/ReadingIntents.h"
#include "support/CatalogueText.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;
using tarvilo::test::catalogueText;

namespace {

using Groups = std::map<QString, std::map<QString, QString>>;

/// The groups of a desktop entry and their keys.
Groups readEntry(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    Groups groups;
    QString group;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(u'[')) {
            group = line.mid(1, line.size() - 2);
        } else if (const qsizetype equals = line.indexOf(u'='); equals > 0) {
            groups[group][line.left(equals)] = line.mid(equals + 1);
        }
    }
    return groups;
}

TEST(DesktopEntryTest, TheBuiltEntryHandlesTheSchemeAndOffersBothActionsByTheirCatalogueNames) {
    const QString built = QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/tarvilo");
    struct Case {
        const char* name;
        QString path;
        QString program;
    };
    const Case cases[] = {
        {"installed", QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/install/com.brenmoor.tarvilo.desktop"),
         u"tarvilo"_qs},
        {"build tree", QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/com.brenmoor.tarvilo.desktop"),
         u"\""_qs + built + u"\""_qs},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Groups groups = readEntry(test.path);
        auto& entry = groups[u"Desktop Entry"_qs];
        EXPECT_EQ(entry[u"Type"_qs], u"Application"_qs);
        EXPECT_EQ(entry[u"Exec"_qs], test.program + u" %u"_qs);
        EXPECT_EQ(entry[u"MimeType"_qs], u"x-scheme-handler/tarvilo;"_qs);
        EXPECT_EQ(entry[u"Actions"_qs], OutsideRequestRouter::continueReadingAction + u";"_qs +
                                            OutsideRequestRouter::openAyahAction + u";"_qs);
        EXPECT_EQ(entry.count(u"DBusActivatable"_qs), 0u);

        const QString applicationName = catalogueText(u"en"_qs, u"app.name"_qs);
        ASSERT_FALSE(applicationName.isEmpty());
        EXPECT_EQ(entry[u"Name"_qs], applicationName);
        QStringList phrases;
        for (const TarviloShortcuts::Shortcut& shortcut : TarviloShortcuts::appShortcuts(applicationName)) {
            phrases += shortcut.phrases;
        }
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
                EXPECT_FALSE(text.isEmpty());
                EXPECT_EQ(group[u"Name["_qs + language + u"]"_qs], text);
            }
            // The action's command line is a request the program understands.
            EXPECT_TRUE(OutsideRequest::fromArgument(action.argument));
        }
    }
}

} // namespace
