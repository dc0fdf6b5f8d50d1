#include "EndToEndProgram.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/search/SQLiteSearchIndex.h"
#include "data/storage/SQLiteConnection.h"
#include "data/translation/NetworkQuranEncClient.h"
#include "data/translation/SQLiteTranslationStore.h"
#include "data/translation/TranslationUpdateService.h"
#include "reader/navigation/LastReadPosition.h"
#include "support/DesktopHarness.h"
#include "support/FakeBackgroundActivity.h"
#include "support/LoopbackHttpServer.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

std::optional<qint64> storedPage(const test::DesktopHarness& desktop) {
    const std::optional<LastReadPosition> position = test::EndToEndProgram::storedLastRead(desktop);
    return position ? std::optional<qint64>(position->page) : std::nullopt;
}

/// Imports the real Indonesian translation into the program's own translation database, as the translation
/// check would, from a loopback server over the service's data.
void importTranslation(const test::DesktopHarness& desktop) {
    test::LoopbackHttpServer server;
    server.serveFolder(u"/api/v1"_qs, test::quranEncFolder());
    const QString folder = QDir(desktop.dataFolder()).filePath(u"Tarvilo"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));
    TranslationUpdateService service(
        SQLiteTranslationStore::defaultStore(folder),
        std::make_shared<NetworkQuranEncClient>(server.url(u"/api/v1"_qs)),
        test::FakeBackgroundActivity::makerOf(std::make_shared<test::FakeBackgroundActivity>()));
    service.checkNow();
}

/// The page of the ayah a row names ("QS. Al-Baqarah: 255"), looked up in the real edition.
std::optional<qint64> pageOfRow(const QString& name) {
    static const QRegularExpression pattern(u"^QS\\. (.+): (\\d+)$"_qs);
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const std::shared_ptr<SQLiteMushafStore> store = test::RealMushafEdition::shared()->store();
    for (const MushafSurah& surah : store->surahs()) {
        if (surah.nameSimple == match.captured(1)) {
            return store->pageNumber(surah.number, match.captured(2).toLongLong());
        }
    }
    return std::nullopt;
}

TEST(SearchEndToEndTest, CtrlKFindsAReferenceAndAWordAndOpensTheirPages) {
    if (test::quranEncFolder().isEmpty()) {
        GTEST_SKIP() << "TARVILO_QURANENC_DATA does not name the translation service's data";
    }
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    const QString& program = real.program;
    test::DesktopHarness& desktop = *real.desktop;
    // The real translation is installed; the search index is empty and is prepared when search opens.
    importTranslation(desktop);
    const test::AccessibleQuery dialog = desktop.byKey(u"dialog"_qs, "search.title");
    const test::AccessibleQuery field = desktop.byKey(u"text"_qs, "search.field.label");
    const test::AccessibleQuery ayahMenu = desktop.byKey(u"tool bar"_qs, "ayahmenu.label");

    // A reference typed into the focused field opens its page, with no ayah selected.
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    ASSERT_TRUE(desktop.press({u"ctrl+k"_qs}));
    ASSERT_TRUE(desktop.type(field, u"2:255"_qs));
    test::AccessibleQuery reference;
    reference.role = u"push button"_qs;
    reference.within = std::pair(dialog.role, dialog.name);
    reference.accept = [](const test::AccessibleNode& node) { return node.name.endsWith(u": 255"_qs); };
    ASSERT_TRUE(desktop.waitFor(reference, nullptr, 120000));
    test::writeRender(desktop.capture(), u"endToEnd-search-2-255"_qs);
    ASSERT_TRUE(desktop.press(field, {u"Return"_qs}));
    ASSERT_TRUE(desktop.waitUntilGone(dialog));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)));
    EXPECT_FALSE(desktop.tree().find(ayahMenu)) << "opening a result selected an ayah";
    ASSERT_TRUE(
        desktop.waitUntil([&] { return storedPage(desktop) == 42; }, u"page 42 is recorded as read"_qs));
    ASSERT_TRUE(desktop.stop());
    EXPECT_EQ(storedPage(desktop), 42);

    // An Indonesian word: the arrow moves the selection from the first row to the second, whose page opens.
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)));
    ASSERT_TRUE(desktop.press({u"ctrl+k"_qs}));
    ASSERT_TRUE(desktop.type(field, u"kebun"_qs));
    test::AccessibleQuery selected;
    selected.role = u"push button"_qs;
    selected.within = reference.within;
    selected.accept = [](const test::AccessibleNode& node) { return node.states.selected; };
    test::AccessibleNode first;
    ASSERT_TRUE(desktop.waitFor(selected, &first, 120000));
    test::writeRender(desktop.capture(), u"endToEnd-search-kebun"_qs);
    ASSERT_TRUE(desktop.press(field, {u"Down"_qs}));
    test::AccessibleQuery next = selected;
    next.accept = [&](const test::AccessibleNode& node) {
        return node.states.selected && node.ref != first.ref;
    };
    test::AccessibleNode second;
    ASSERT_TRUE(desktop.waitFor(next, &second));
    const std::optional<qint64> hitPage = pageOfRow(second.name);
    ASSERT_TRUE(hitPage) << "the second row names no ayah: " << second.name.toStdString();
    ASSERT_TRUE(desktop.press(field, {u"Return"_qs}));
    ASSERT_TRUE(desktop.waitUntilGone(dialog));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(*hitPage)));

    // Escape closes the panel.
    ASSERT_TRUE(desktop.press({u"ctrl+k"_qs}));
    ASSERT_TRUE(desktop.waitFor(dialog));
    ASSERT_TRUE(desktop.press(field, {u"Escape"_qs}));
    ASSERT_TRUE(desktop.waitUntilGone(dialog));
    ASSERT_TRUE(desktop.stop());

    // The index the program made keys the translation by its words alone: the footnote numbers the
    // translation writes inline ("Kursi-Nya96)", "(hewan-hewan kurban)255)") are no words of it, so "255"
    // finds no translation of 5:2, and "96" none of 2:255.
    SQLiteConnection index(QDir(desktop.dataFolder()).filePath(u"Tarvilo/search.sqlite"_qs), true);
    const auto key = [&index](qint64 surah, qint64 ayah) {
        const std::vector<QString> keys =
            index.query(u"SELECT key FROM search_translation WHERE surah = ? AND ayah = ?"_qs, {surah, ayah},
                        [](const SQLiteRow& row) { return row.string(0); });
        return keys.empty() ? QString() : keys.front();
    };
    struct Case {
        qint64 surah;
        qint64 ayah;
        QString word;
        QString number;
    };
    const Case cases[] = {{2, 255, u"kursi nya meliputi"_qs, u"96"_qs},
                          {5, 2, u"kurban dan qalaid"_qs, u"255"_qs}};
    for (const Case& c : cases) {
        const QString stored = key(c.surah, c.ayah);
        EXPECT_TRUE(stored.contains(c.word)) << c.surah << ":" << c.ayah << " " << stored.toStdString();
        EXPECT_FALSE(stored.contains(c.number)) << c.surah << ":" << c.ayah << " " << stored.toStdString();
    }
    // This translation writes no number of its own: no key holds a digit.
    const std::vector<qint64> withDigits =
        index.query(u"SELECT COUNT(*) FROM search_translation WHERE key GLOB '*[0-9]*'"_qs, {},
                    [](const SQLiteRow& row) { return row.int64(0); });
    EXPECT_EQ(withDigits, std::vector<qint64>{0});
}

/// What the program's search index lacks of the Arabic text and the installed translations with verses: their
/// names, empty when it holds them all.
QStringList missingFromIndex(const test::DesktopHarness& desktop) {
    const QString folder = QDir(desktop.dataFolder()).filePath(u"Tarvilo"_qs);
    SQLiteSearchIndex index(QDir(folder).filePath(QLatin1String(SQLiteSearchIndex::fileName)));
    QStringList missing;
    if (!index.meta(u"arabic"_qs)) {
        missing << u"arabic"_qs;
    }
    const std::shared_ptr<SQLiteTranslationStore> translations = SQLiteTranslationStore::defaultStore(folder);
    for (const InstalledTranslation& translation : translations->allInstalled()) {
        if (translations->verseCount(translation.key) > 0 && !index.meta(u"tr:"_qs + translation.key)) {
            missing << translation.key;
        }
    }
    return missing;
}

TEST(SearchEndToEndTest, QuittingWhileTheIndexIsBuiltEndsWithinTwoSecondsAndTheNextStartBuildsItAgain) {
    if (test::quranEncFolder().isEmpty()) {
        GTEST_SKIP() << "TARVILO_QURANENC_DATA does not name the translation service's data";
    }
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    test::DesktopHarness& desktop = *real.desktop;
    // With the real translation installed, the first search builds the index of the text and the translation.
    importTranslation(desktop);
    const test::AccessibleQuery field = desktop.byKey(u"text"_qs, "search.field.label");
    const test::AccessibleQuery preparing = desktop.byKey(QString(), "search.preparing");
    // An ayah the word is found in.
    test::AccessibleQuery found;
    found.role = u"push button"_qs;
    found.within = std::pair(u"dialog"_qs, desktop.text("search.title"));
    found.accept = [](const test::AccessibleNode& node) { return node.name.startsWith(u"QS. "_qs); };

    // Asked to quit while the first search still waits for the index, the program ends at once.
    ASSERT_TRUE(desktop.start(real.program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    ASSERT_TRUE(desktop.press({u"ctrl+k"_qs}));
    ASSERT_TRUE(desktop.type(field, u"kebun"_qs));
    ASSERT_TRUE(desktop.waitFor(preparing));
    QElapsedTimer quitting;
    quitting.start();
    ::kill(pid_t(desktop.processId(test::DesktopHarness::mainProgram)), SIGTERM);
    const bool ended = desktop.process().waitForFinished(2000);
    const qint64 took = quitting.elapsed();
    ASSERT_TRUE(ended) << "the program still ran " << took << " ms after it was asked to quit";
    EXPECT_EQ(desktop.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desktop.process().exitCode(), 0);
    std::printf("the program ended %lld ms after SIGTERM\n", static_cast<long long>(took));
    EXPECT_FALSE(missingFromIndex(desktop).isEmpty())
        << "the index was finished before the program was asked to quit";

    // The next start builds what the quit cut short, and the word is found.
    ASSERT_TRUE(desktop.start(real.program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    ASSERT_TRUE(desktop.press({u"ctrl+k"_qs}));
    ASSERT_TRUE(desktop.type(field, u"kebun"_qs));
    ASSERT_TRUE(desktop.waitFor(found, nullptr, 120000));
    EXPECT_TRUE(desktop.stop());
    EXPECT_EQ(missingFromIndex(desktop), QStringList());
}

} // namespace
