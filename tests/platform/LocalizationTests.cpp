/*
 * Scans the C++ sources for translation keys and holds them against the .ts catalogues, then tests
 * how a language is chosen and installed. Two helpers each build a sorted collection of keys: one
 * from source text by regular expression, the other from catalogue XML. The tests compare these
 * collections, so a key that is added in code or in a single language shows up as a failure. Both
 * helpers read the source tree under kSourceDir at run time, not the installed catalogues.
 */
#include "platform/Localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace tarvilo;

namespace {

const QString kSourceDir = QStringLiteral(TARVILO_SOURCE_DIR);

/// Every key the code looks up (qtTrId) or marks for later look-up (QT_TRID_NOOP), with one file using it.
std::map<QString, QString> keysUsedInCode() {
    // Only a string literal directly inside the parentheses is captured; a key passed as a
    // variable goes unseen. The \s* also spans line breaks, so a wrapped call still matches.
    static const QRegularExpression pattern(QStringLiteral(R"((?:qtTrId|QT_TRID_NOOP)\(\s*"([^"]+)\")"));
    std::map<QString, QString> keys;
    for (const QString& root : {QStringLiteral("kit"), QStringLiteral("app")}) {
        QDirIterator it(kSourceDir + QLatin1Char('/') + root,
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto& match : pattern.globalMatch(text)) {
                // emplace keeps the first entry, so a key used in several files is reported with
                // the file met first.
                keys.emplace(match.captured(1), QDir(kSourceDir).relativeFilePath(path));
            }
        }
    }
    return keys;
}

/// Keys with a finished, non-empty translation in every catalogue file of `language`.
std::set<QString> keysInCatalogue(const QString& language) {
    std::set<QString> keys;
    QDir folder(kSourceDir + QStringLiteral("/resources/translations"));
    // The result is the union over the matching files: a key finished in one of them counts.
    for (const QString& name : folder.entryList({QStringLiteral("*_%1.ts").arg(language)}, QDir::Files)) {
        QFile file(folder.filePath(name));
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&file);
        QString id;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) {
                continue;
            }
            if (xml.name() == QLatin1String("message")) {
                id = xml.attributes().value(QLatin1String("id")).toString();
            } else if (xml.name() == QLatin1String("translation") && !id.isEmpty()) {
                // Qt Linguist marks unfinished, vanished and obsolete entries with a type
                // attribute, so its mere presence disqualifies the entry.
                const bool unfinished = xml.attributes().hasAttribute(QLatin1String("type"));
                // Fails with an XML error on child elements, so a plural entry with numerusform
                // children would trip the hasError check below.
                const QString text = xml.readElementText();
                if (!unfinished && !text.isEmpty()) {
                    keys.insert(id);
                }
            }
        }
        EXPECT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString();
    }
    return keys;
}

TEST(LocalizationTest, EveryKeyUsedInCodeIsTranslatedInEveryCatalogue) {
    const auto used = keysUsedInCode();
    // An empty scan, for instance from a wrong source path, would let the loop below pass without
    // checking a single key.
    ASSERT_FALSE(used.empty());
    for (const QString& language : Localization::supportedLanguages()) {
        const auto catalogue = keysInCatalogue(language);
        for (const auto& [key, file] : used) {
            EXPECT_TRUE(catalogue.contains(key))
                << "key \"" << key.toStdString() << "\" (" << file.toStdString() << ") is missing from the "
                << language.toStdString() << " catalogue";
        }
    }
}

TEST(LocalizationTest, CataloguesHoldTheSameKeys) {
    const auto source = keysInCatalogue(QStringLiteral("id"));
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        // Set equality works both ways, so it also catches a key that no code uses but only one
        // language has.
        EXPECT_EQ(keysInCatalogue(language), source) << language.toStdString();
    }
}

TEST(LocalizationTest, ResolvesThePreferredSupportedLanguage) {
    struct Case {
        QStringList preferred;
        QString expected;
    };
    // List order decides, and a region after either "-" or "_" is dropped: fr-FR is unsupported,
    // so ar-SA yields "ar". With no match, or an empty list, the answer is "id".
    const Case cases[] = {
        {{QStringLiteral("en-GB"), QStringLiteral("id")}, QStringLiteral("en")},
        {{QStringLiteral("fr-FR"), QStringLiteral("ar-SA")}, QStringLiteral("ar")},
        {{QStringLiteral("id_ID")}, QStringLiteral("id")},
        {{QStringLiteral("de")}, QStringLiteral("id")},
        {{}, QStringLiteral("id")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::resolveLanguage(c.preferred), c.expected)
            << c.preferred.join(u',').toStdString();
    }
}

TEST(LocalizationTest, InstalledCatalogueTranslatesKeys) {
    // Must succeed before the look-up, since qtTrId returns the key itself when no translation is
    // found.
    ASSERT_TRUE(Localization::install(*QCoreApplication::instance(), QStringLiteral("en")));
    EXPECT_EQ(qtTrId("widget.host.name"), QStringLiteral("Tarvilo Widgets"));
    EXPECT_FALSE(Localization::install(*QCoreApplication::instance(), QStringLiteral("xx")));
}

} // namespace
