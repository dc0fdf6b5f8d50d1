/*
 * Covers the interface language from choice to effect: picking one from a list of preferences,
 * storing an override, starting the program again, and the Mushaf header labels that stay Arabic
 * whatever the interface speaks. The override is kept under LanguagePreference::key as a JSON list
 * in bytes, and anything unusable there reads as the system choice. Some tests change process-wide
 * state, namely the standard settings and the installed translators, and put it back before they
 * end.
 */
#include "localization/AppLanguage.h"
#include "localization/AppRelauncher.h"
#include "localization/ArabicHeaderCatalogue.h"
#include "localization/LanguagePreference.h"
#include "localization/MushafJuzLabel.h"
#include "localization/MushafSurahLabel.h"
#include "platform/ApplicationStartup.h"
#include "platform/Localization.h"
#include "platform/QtUserDefaults.h"
#include "support/FakeUserDefaults.h"

#include <QCoreApplication>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTranslator>
#include <gtest/gtest.h>
#include <thread>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// The preference is stored as bytes, so the cases need a QByteArray; the same JSON as a QString is
// expected to be refused.
QByteArray json(const char* text) {
    return QByteArray(text);
}

TEST(AppLanguageTest, PicksTheFirstInterfaceLanguageAmongThePreferredOnes) {
    struct Case {
        QStringList preferred;
        AppLanguage expected;
    };
    // Region and letter case are ignored, with "-" or "_" as separator, so "AR_SA" is Arabic. The
    // language part must match in full: "english" is passed over and "id" after it wins. When
    // nothing matches, English is the answer.
    const Case cases[] = {
        {{QStringLiteral("fr"), QStringLiteral("ar")}, AppLanguage::arabic},
        {{QStringLiteral("fr")}, AppLanguage::english},
        {{}, AppLanguage::english},
        {{QStringLiteral("en-GB"), QStringLiteral("id")}, AppLanguage::english},
        {{QStringLiteral("id-ID")}, AppLanguage::indonesian},
        {{QStringLiteral("AR_SA")}, AppLanguage::arabic},
        {{QStringLiteral("english"), QStringLiteral("id")}, AppLanguage::indonesian},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(AppLanguage::resolve(test.preferred), test.expected)
            << test.preferred.join(u',').toStdString();
    }
    EXPECT_EQ(AppLanguage(AppLanguage::arabic).locale().language(), QLocale::Arabic);
}

TEST(InterfaceLanguageTest, TheOverrideWinsOnlyWhenItIsAnInterfaceLanguage) {
    const QStringList system{QStringLiteral("fr-FR"), QStringLiteral("en-US")};
    EXPECT_EQ(ApplicationStartup::interfaceLanguage(QStringLiteral("ar"), system), QStringLiteral("ar"));
    EXPECT_EQ(ApplicationStartup::interfaceLanguage(std::nullopt, system), QStringLiteral("en"));
    // With no usable language the startup falls back to Indonesian, unlike AppLanguage::resolve,
    // which gives English for the same list.
    EXPECT_EQ(ApplicationStartup::interfaceLanguage(std::nullopt, {QStringLiteral("fr")}),
              QStringLiteral("id"));
    // An override of "fr" is ignored rather than ending in the fallback: the system list is still
    // searched and "en-US" gives "en".
    EXPECT_EQ(ApplicationStartup::interfaceLanguage(QStringLiteral("fr"), system), QStringLiteral("en"));
}

TEST(LanguagePreferenceTest, ReadsAnythingButAListOfAKnownLanguageAsSystemWithoutWriting) {
    struct Case {
        const char* name;
        std::optional<QVariant> stored;
        LanguageChoice expected;
    };
    // Only the first entry decides, so "fr" before "ar" means system, where AppLanguage::resolve
    // would go on to Arabic. One entry of the wrong type spoils the list, even when a known
    // language stands before it.
    const Case cases[] = {
        {"nothing stored", std::nullopt, LanguageChoice::system},
        {"English with a region, then Indonesian", QVariant(json(R"(["en-GB","id"])")),
         LanguageChoice::english},
        {"Arabic", QVariant(json(R"(["ar"])")), LanguageChoice::arabic},
        {"Indonesian with a region", QVariant(json(R"(["id_ID"])")), LanguageChoice::indonesian},
        {"only French", QVariant(json(R"(["fr"])")), LanguageChoice::system},
        {"French first", QVariant(json(R"(["fr","ar"])")), LanguageChoice::system},
        {"empty list", QVariant(json("[]")), LanguageChoice::system},
        {"a string, not a list", QVariant(json(R"("en")")), LanguageChoice::system},
        {"a list with a number", QVariant(json(R"(["en",1])")), LanguageChoice::system},
        {"not JSON", QVariant(json("en")), LanguageChoice::system},
        {"text instead of bytes", QVariant(QStringLiteral(R"(["en"])")), LanguageChoice::system},
        {"a number", QVariant(42), LanguageChoice::system},
        {"oversized", QVariant(QByteArray(R"([")") + QByteArray(8192, 'e') + QByteArray(R"("])")),
         LanguageChoice::system},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto defaults = std::make_shared<FakeUserDefaults>();
        // An empty optional leaves the key absent, which differs from storing an empty value.
        if (test.stored) {
            defaults->setValue(LanguagePreference::key, *test.stored);
        }
        // Setting up the case was itself a write; the log is emptied so that whatever appears in
        // it later comes from reading.
        defaults->writes.clear();
        EXPECT_EQ(LanguagePreference(defaults).stored(), test.expected);
        EXPECT_TRUE(defaults->writes.isEmpty());
        // The preference must leave a value it cannot use exactly as it found it, not tidy it up.
        EXPECT_EQ(defaults->value(LanguagePreference::key), test.stored)
            << "reading changed the stored value";
    }
}

TEST(LanguagePreferenceTest, StoresOneLanguageOrRemovesTheOverrideAcrossARestart) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    for (const LanguageChoice choice : LanguageChoice::allCases()) {
        auto defaults = std::make_shared<QtUserDefaults>(file);
        // Arabic goes in first so that there is an override to replace or remove; otherwise the
        // system choice would pass without doing anything.
        LanguagePreference(defaults).store(LanguageChoice::arabic);
        LanguagePreference(defaults).store(choice);
        // The second instance reads the file, so the values have to be written out first.
        defaults->sync();
        // A fresh object on the same file stands for the next start of the program.
        auto reopened = std::make_shared<QtUserDefaults>(file);
        EXPECT_EQ(LanguagePreference(reopened).stored(), choice) << choice.rawValue().toStdString();
        if (choice == LanguageChoice::system) {
            // Choosing the system removes the key altogether instead of leaving an empty list
            // behind.
            EXPECT_EQ(reopened->value(LanguagePreference::key), std::nullopt) << "system keeps an override";
        } else {
            EXPECT_EQ(reopened->data(LanguagePreference::key),
                      QByteArray("[\"") + choice.rawValue().toUtf8() + QByteArray("\"]"));
        }
    }
}

TEST(LanguagePreferenceTest, AtLaunchKeepsTheChoiceThatWasStoredWhenTheProcessStarted) {
    // Sends standard paths to Qt's test locations, so the settings of whoever runs the tests are
    // left alone. It has to precede the call to standard().
    QStandardPaths::setTestModeEnabled(true);
    const auto standard = QtUserDefaults::standard();
    const std::optional<QVariant> original = standard->value(LanguagePreference::key);
    const LanguageChoice atStart = LanguagePreference::atLaunch();
    // Holds only while nothing earlier in this process has changed the stored language, so other
    // tests should use settings of their own.
    EXPECT_EQ(atStart, LanguagePreference(standard).stored());

    // The new choice must differ from the one at launch, or the last comparison could not tell a
    // kept value from a fresh read. From system it becomes Arabic, from Arabic English.
    const LanguageChoice other =
        atStart == LanguageChoice::arabic ? LanguageChoice::english : LanguageChoice::arabic;
    LanguagePreference(standard).store(other);
    EXPECT_EQ(LanguagePreference(standard).stored(), other);
    EXPECT_EQ(LanguagePreference::atLaunch(), atStart);

    // Restores the absence of a value as well as a value. The checks above are EXPECT, not ASSERT,
    // so this still runs when one of them fails.
    if (original) {
        standard->setValue(LanguagePreference::key, *original);
    } else {
        standard->removeValue(LanguagePreference::key);
    }
    QStandardPaths::setTestModeEnabled(false);
}

TEST(AppRelauncherTest, QuitsWhenTheNewInstanceStartsAndKeepsRunningOtherwise) {
    struct Case {
        const char* name;
        std::optional<QString> error;
        bool fromAnotherThread;
    };
    const Case cases[] = {
        {"started", std::nullopt, false},
        {"failed", QStringLiteral("no such program"), false},
        {"started, reported from another thread", std::nullopt, true},
        {"failed, reported from another thread", QStringLiteral("denied"), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QString opened;
        int terminated = 0;
        int failed = 0;
        QThread* ranOn = nullptr;
        std::thread reporter;
        // relaunch() hands the program to an opener and waits for its completion: no error leads
        // to the third argument, which quits, and an error to the fourth, which reports the
        // failure.
        AppRelauncher::relaunch(
            QStringLiteral("/opt/tarvilo/bin/tarvilo"),
            [&](const QString& program, AppRelauncher::Completion completion) {
                opened = program;
                if (test.fromAnotherThread) {
                    // Completion and error are copied into the thread, since the opener may have
                    // returned before it runs.
                    reporter = std::thread([completion, error = test.error] { completion(error); });
                } else {
                    completion(test.error);
                }
            },
            [&] {
                ++terminated;
                ranOn = QThread::currentThread();
            },
            [&] {
                ++failed;
                ranOn = QThread::currentThread();
            });
        // After the join the completion has certainly been called, so the next check really shows
        // that the outcome is put off and not merely late.
        if (reporter.joinable()) {
            reporter.join();
        }
        EXPECT_EQ(opened, QStringLiteral("/opt/tarvilo/bin/tarvilo"));
        EXPECT_EQ(terminated + failed, 0) << "the outcome ran before returning to the event loop";
        ASSERT_TRUE(QTest::qWaitFor([&] { return terminated + failed > 0; }));
        // One more round of events would let a second outcome through, which the count of exactly
        // 1 then catches.
        QCoreApplication::processEvents();
        EXPECT_EQ(terminated + failed, 1);
        EXPECT_EQ(terminated, test.error ? 0 : 1);
        EXPECT_EQ(failed, test.error ? 1 : 0);
        // Quitting and showing a failure belong on the application's thread, even when the report
        // came from another one.
        EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    }
}

TEST(AppRelauncherTest, TheRealOpenerReportsWhetherTheProgramStarted) {
    struct Case {
        QString program;
        bool starts;
    };
    const Case cases[] = {
        {QStringLiteral("/bin/true"), true},
        {QStringLiteral("/nonexistent/tarvilo"), false},
    };
    for (const Case& test : cases) {
        // The outer optional tells whether the callback ran at all, the inner one holds its error;
        // an inner optional without a value means the program started.
        std::optional<std::optional<QString>> reported;
        AppRelauncher::startDetached(test.program, [&](std::optional<QString> error) { reported = error; });
        // No event loop runs in between, so startDetached has to report before it returns.
        ASSERT_TRUE(reported.has_value()) << test.program.toStdString();
        EXPECT_EQ(!reported->has_value(), test.starts) << test.program.toStdString();
    }
}

/// Installs the English catalogue over the test's Indonesian one for the life of the object.
class EnglishInterface {
public:
    // Qt asks the most recently installed translator first, which is why this one wins over the
    // Indonesian catalogue without removing it.
    EnglishInterface() {
        EXPECT_TRUE(translator_.load(Localization::cataloguePath(QStringLiteral("en"))));
        QCoreApplication::installTranslator(&translator_);
    }
    // Gives later tests the Indonesian catalogue back.
    ~EnglishInterface() { QCoreApplication::removeTranslator(&translator_); }

private:
    QTranslator translator_;
};

TEST(MushafHeaderLabelTest, JuzNamesAndTheSurahPrefixAreArabicUnderAnyInterface) {
    EnglishInterface english;
    ASSERT_EQ(qtTrId("mushaf.header.juz.1"), QStringLiteral("Juz 1"))
        << "the English catalogue is not in force";

    EXPECT_EQ(MushafJuzLabel::text(1), QStringLiteral("الجزء الأول"));
    EXPECT_EQ(MushafJuzLabel::text(30), QStringLiteral("الجزء الثلاثون"));
    EXPECT_EQ(MushafSurahLabel::prefix(), QStringLiteral("سورة"));
    // A set, so that two juz sharing a name would leave fewer than 30 entries.
    QSet<QString> labels;
    for (qint64 juz = 1; juz <= 30; ++juz) {
        const QString label = MushafJuzLabel::text(juz);
        EXPECT_TRUE(label.startsWith(QStringLiteral("الجزء "))) << juz << " " << label.toStdString();
        labels.insert(label);
    }
    EXPECT_EQ(labels.size(), 30);
    // The values next to the valid range 1 to 30, and a negative one, give an empty label instead
    // of a message id.
    for (const qint64 juz : {qint64(0), qint64(31), qint64(-1)}) {
        EXPECT_EQ(MushafJuzLabel::text(juz), QString()) << juz;
    }
    // An id that the catalogue lacks comes back unchanged, as qtTrId does it.
    EXPECT_EQ(ArabicHeaderCatalogue::text(QStringLiteral("mushaf.header.none"),
                                          ArabicHeaderCatalogue::defaultPath()),
              QStringLiteral("mushaf.header.none"));

    // Without the Arabic catalogue the labels come in the interface language.
    const QString missing = QStringLiteral("/nonexistent/tarvilo_ar.qm");
    EXPECT_EQ(MushafJuzLabel::text(1, missing), QStringLiteral("Juz 1"));
    EXPECT_EQ(MushafSurahLabel::prefix(missing), QStringLiteral("Surah"));
    EXPECT_EQ(ArabicHeaderCatalogue::text(QStringLiteral("mushaf.header.none"), missing),
              QStringLiteral("mushaf.header.none"));
}

} // namespace
