#include "EndToEndProgram.h"
#include "data/mushaf/SQLiteMushafStore.h"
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
#include <QRegularExpression>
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
    EXPECT_TRUE(desktop.stop());
}

} // namespace
