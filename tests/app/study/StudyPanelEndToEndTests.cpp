#include "../EndToEndProgram.h"
#include "data/library/SQLiteLibraryStore.h"
#include "data/storage/SQLiteConnection.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "reader/navigation/LastReadPosition.h"
#include "reader/tafsir/TafsirPanelContent.h"
#include "support/DesktopHarness.h"
#include "support/LibraryLock.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"
#include "support/StudyContentFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;

namespace {

test::AccessibleQuery named(const QString& name, const QString& role = {}) {
    test::AccessibleQuery query;
    query.role = role;
    query.name = name;
    return query;
}

test::AccessibleQuery withinPanel(test::AccessibleQuery query, const test::DesktopHarness& desktop) {
    query.within = std::pair(QString(), desktop.text("tadabbur.title"));
    return query;
}

/// Gives the program's built-in data root the generated tafsir and surah introductions, once.
void giveStudyContent(const QString& dataRoot, const test::RealMushafEdition& edition) {
    if (QFileInfo::exists(QDir(dataRoot).filePath(SQLiteTafsirStore::fileName()))) {
        return;
    }
    QString why;
    ASSERT_TRUE(test::writeStudyContent(dataRoot, *edition.store(), {2, 255}, why)) << why.toStdString();
}

/// A word of 2:255 that stands only once on the spread of pages 41 and 42, found by its text.
std::optional<QString> uniqueWordOfAyatulKursi(const test::RealMushafEdition& edition) {
    std::map<QString, int> uses;
    for (const qint64 number : {41, 42}) {
        for (const MushafWord& word : edition.page(number).words()) {
            ++uses[word.text];
        }
    }
    const std::optional<MushafAyah> ayah = edition.store()->ayah(2, 255);
    if (!ayah) {
        return std::nullopt;
    }
    for (const MushafWord& word : ayah->words) {
        if (uses[word.text] == 1) {
            return word.text;
        }
    }
    return std::nullopt;
}

QString libraryPath(const test::DesktopHarness& desktop) {
    return QDir(desktop.dataFolder()).filePath(u"Tarvilo/"_qs + QLatin1String(SQLiteLibraryStore::fileName));
}

/// The text and tags of the note on 2:255 in the program's library; none while there is no such note (or the
/// file cannot be read just now). The test reads the file itself, as another program would: the program's
/// writes wait for the read to end, or are tried again.
std::optional<std::pair<QString, QStringList>> storedStudyNote(const test::DesktopHarness& desktop) {
    try {
        SQLiteConnection connection(libraryPath(desktop), true);
        const std::vector<QString> texts = connection.query(
            u"SELECT text FROM ayah_note WHERE surah = 2 AND ayah = 255"_qs, {},
            [](const SQLiteRow& row) { return row.string(0); });
        if (texts.empty()) {
            return std::nullopt;
        }
        const std::vector<QString> tags = connection.query(
            u"SELECT tag FROM ayah_note_tag JOIN ayah_note ON ayah_note.id = note_id "
            u"WHERE surah = 2 AND ayah = 255 ORDER BY position"_qs,
            {}, [](const SQLiteRow& row) { return row.string(0); });
        return std::pair(texts.front(), QStringList(tags.begin(), tags.end()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// Whether the program's library records `ayah` as read.
bool storedAsRead(const test::DesktopHarness& desktop, const MushafAyahKey& ayah) {
    try {
        SQLiteConnection connection(libraryPath(desktop), true);
        return !connection
                    .query(u"SELECT 1 FROM read_ayah WHERE surah = ? AND ayah = ?"_qs,
                           {ayah.surah, ayah.ayah}, [](const SQLiteRow&) { return true; })
                    .empty();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Part of the end-to-end runs, which run on their own after the rest of the suite.
TEST(ReaderEndToEndTest, TheStudyPanelShowsTafsirKeepsANoteAndTheSurahFrameOpensItsInformation) {
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    const QString& program = real.program;
    test::DesktopHarness& desktop = *real.desktop;
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    ASSERT_NE(edition, nullptr);
    const QString dataRoot = QFileInfo(program).dir().filePath(u"MushafData"_qs);
    ASSERT_NO_FATAL_FAILURE(giveStudyContent(dataRoot, *edition));
    const auto tafsir = std::make_shared<SQLiteTafsirStore>(QDir(dataRoot).filePath(SQLiteTafsirStore::fileName()), true);
    const TafsirPanelContent content = TafsirPanelContent::make({2, 255}, std::nullopt, tafsir);
    ASSERT_TRUE(content.body.passage());
    const QString passage = content.body.passage()->blocks.front().plainText();
    const std::optional<QString> word = uniqueWordOfAyatulKursi(*edition);
    ASSERT_TRUE(word) << "no word of 2:255 stands once on its spread";
    const QString noteText = u"Ayat Kursi dibaca sebelum tidur"_qs;

    const auto openThePanelOnAyatulKursi = [&]() -> testing::AssertionResult {
        if (auto shown = desktop.waitFor(test::EndToEndProgram::page(42)); !shown) {
            return shown;
        }
        if (auto clicked = desktop.click(named(*word)); !clicked) {
            return clicked;
        }
        if (auto clicked = desktop.click(desktop.byKey(u"push button"_qs, "ayahmenu.tafsir")); !clicked) {
            return clicked;
        }
        return desktop.waitFor(withinPanel(named(passage), desktop));
    };

    // 2:255 on page 42: a word, the ayah menu's tafsir, and the panel shows the passage.
    desktop.writeSetting(u"reading.lastRead.v1"_qs,
                         LastReadPosition(42, MushafAyahKey(2, 255), LastReadSource::wordTap).toJson());
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(openThePanelOnAyatulKursi());
    test::writeRender(desktop.capture(), u"endToEnd-studyPanel-2-255"_qs);

    // The notes tab puts the focus in the note; a note and a tag typed there reach the library after 0.6 s.
    ASSERT_TRUE(desktop.click(withinPanel(desktop.byKey(u"push button"_qs, "tadabbur.tab.notes"), desktop)));
    const test::AccessibleQuery editor = desktop.byKey(u"text"_qs, "tadabbur.notes.editor.label");
    ASSERT_TRUE(desktop.type(editor, noteText));
    ASSERT_TRUE(desktop.click(desktop.byKey(u"push button"_qs, "tadabbur.tag.add")));
    const test::AccessibleQuery tagField = desktop.byKey(u"text"_qs, "tadabbur.tag.placeholder");
    ASSERT_TRUE(desktop.type(tagField, u"tauhid"_qs));
    ASSERT_TRUE(desktop.press(tagField, {u"Return"_qs}));
    ASSERT_TRUE(desktop.waitFor(withinPanel(named(u"tauhid"_qs), desktop)));
    ASSERT_TRUE(desktop.waitUntil(
        [&] { return storedStudyNote(desktop) == std::pair(noteText, QStringList{u"tauhid"_qs}); },
        u"library.sqlite holds the note and its tag"_qs));
    test::writeRender(desktop.capture(), u"endToEnd-studyPanel-notes"_qs);

    // Terminated and started again, the panel on 2:255 shows them.
    ASSERT_TRUE(desktop.stop());
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(openThePanelOnAyatulKursi());
    ASSERT_TRUE(desktop.click(withinPanel(desktop.byKey(u"push button"_qs, "tadabbur.tab.notes"), desktop)));
    test::AccessibleNode shownEditor;
    ASSERT_TRUE(desktop.waitFor(editor, &shownEditor));
    EXPECT_EQ(desktop.tree().text(shownEditor.ref), noteText);
    EXPECT_TRUE(desktop.waitFor(withinPanel(named(u"tauhid"_qs), desktop)));

    // Surah 2's frame on page 2 opens its information sheet; Escape closes it.
    ASSERT_TRUE(desktop.stop());
    desktop.writeSetting(u"reading.lastRead.v1"_qs,
                         LastReadPosition(2, MushafAyahKey(2, 1), LastReadSource::wordTap).toJson());
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(2)));
    const QString baqarah = edition->store()->surah(2)->nameArabic;
    test::AccessibleQuery frame;
    frame.role = u"push button"_qs;
    frame.accept = [&](const test::AccessibleNode& node) { return node.name.contains(baqarah); };
    ASSERT_TRUE(desktop.click(frame));
    const test::AccessibleQuery sheet = named(desktop.text("surahinfo.label"));
    ASSERT_TRUE(desktop.waitFor(sheet));
    ASSERT_TRUE(desktop.waitFor(named(desktop.text("surahinfo.attribution"))));
    // The sheet is a window of its own, the newest of the program's.
    const std::vector<QString> windows = desktop.windows();
    ASSERT_GE(windows.size(), 2u);
    ASSERT_TRUE(desktop.press(windows.back(), test::AccessibleQuery{}, {u"Escape"_qs}));
    ASSERT_TRUE(desktop.waitUntilGone(sheet));
    EXPECT_TRUE(desktop.stop());
}

// Part of the end-to-end runs, which run on their own after the rest of the suite.
TEST(ReaderEndToEndTest, WhatTheReaderDoesWhileAnotherProgramLocksTheLibraryReachesItAfterwards) {
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    const QString& program = real.program;
    test::DesktopHarness& desktop = *real.desktop;
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    ASSERT_NE(edition, nullptr);
    const QString dataRoot = QFileInfo(program).dir().filePath(u"MushafData"_qs);
    ASSERT_NO_FATAL_FAILURE(giveStudyContent(dataRoot, *edition));
    const std::optional<QString> word = uniqueWordOfAyatulKursi(*edition);
    ASSERT_TRUE(word) << "no word of 2:255 stands once on its spread";
    const QString noteText = u"Ditulis saat pustaka dikunci"_qs;
    // The last ayah on page 43: read once the page after the spread of 41 and 42 is committed.
    const MushafWord lastWordOf43 = edition->page(43).words().back();
    const MushafAyahKey onPage43(lastWordOf43.surah, lastWordOf43.ayah);

    desktop.writeSetting(u"reading.lastRead.v1"_qs,
                         LastReadPosition(42, MushafAyahKey(2, 255), LastReadSource::wordTap).toJson());
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)));
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            return storedAsRead(desktop, {2, 255});
        },
        u"the page the program opens on is read"_qs));
    ASSERT_FALSE(storedAsRead(desktop, onPage43));

    // Another program takes the library, as the sqlite3 shell's BEGIN EXCLUSIVE does, and keeps it while the
    // reader reads on to the next page (committed as read after two seconds), comes back, writes a note on
    // 2:255 and closes the study panel.
    auto lock = std::make_unique<test::LibraryLock>(libraryPath(desktop), test::LibraryLock::Kind::exclusive);
    ASSERT_TRUE(desktop.press({u"Left"_qs}));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(43)));
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            const std::optional<LastReadPosition> stored = test::EndToEndProgram::storedLastRead(desktop);
            return stored && (stored->page == 43 || stored->page == 44);
        },
        u"the next page is committed as read while the library is locked"_qs));
    ASSERT_TRUE(desktop.press({u"Right"_qs}));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)));
    ASSERT_TRUE(desktop.click(named(*word)));
    ASSERT_TRUE(desktop.click(desktop.byKey(u"push button"_qs, "ayahmenu.tafsir")));
    ASSERT_TRUE(desktop.click(withinPanel(desktop.byKey(u"push button"_qs, "tadabbur.tab.notes"), desktop)));
    const test::AccessibleQuery editor = desktop.byKey(u"text"_qs, "tadabbur.notes.editor.label");
    ASSERT_TRUE(desktop.type(editor, noteText));
    // Refused by the lock, the note says it is not saved yet rather than looking saved.
    const test::AccessibleQuery unsaved = named(desktop.text("tadabbur.notes.unsaved"));
    ASSERT_TRUE(desktop.waitFor(unsaved));
    test::writeRender(desktop.capture(), u"endToEnd-studyPanel-notSavedWhileLocked"_qs);
    ASSERT_TRUE(desktop.click(withinPanel(desktop.byKey(u"push button"_qs, "tadabbur.close"), desktop)));
    ASSERT_TRUE(desktop.waitUntilGone(unsaved));
    lock.reset();

    // Once the lock is gone both reach the library file, with the program still running.
    EXPECT_TRUE(desktop.waitUntil(
        [&] { return storedStudyNote(desktop) && storedStudyNote(desktop)->first == noteText; },
        u"library.sqlite holds the note written while it was locked"_qs));
    EXPECT_TRUE(desktop.waitUntil([&] { return storedAsRead(desktop, onPage43); },
                                  u"library.sqlite holds the page read while it was locked"_qs));
    EXPECT_TRUE(desktop.stop());
}
