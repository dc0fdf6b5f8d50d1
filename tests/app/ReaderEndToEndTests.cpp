#include "EndToEndProgram.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/translation/SQLiteTranslationStore.h"
#include "design/components/FootnoteMarkers.h"
#include "localization/AppRelauncher.h"
#include "platform/InstanceGuard.h"
#include "platform/InstanceMessage.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "reader/ayahmenu/TranslationCard.h"
#include "reader/mushaf/MushafNumerals.h"
#include "reader/navigation/LastReadPosition.h"
#include "support/DesktopHarness.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"
#include "support/SearchRealData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>

using namespace tarvilo;

namespace {

std::optional<LastReadPosition> storedLastRead(const test::DesktopHarness& desktop) {
    return test::EndToEndProgram::storedLastRead(desktop);
}

/// Waits until the stored last-read page is one of `pages`.
testing::AssertionResult waitForLastRead(const test::DesktopHarness& desktop,
                                         const std::vector<qint64>& pages) {
    QStringList names;
    for (const qint64 number : pages) {
        names << QString::number(number);
    }
    return desktop.waitUntil(
        [&] {
            const std::optional<LastReadPosition> stored = storedLastRead(desktop);
            return stored && std::find(pages.begin(), pages.end(), stored->page) != pages.end();
        },
        u"the last-read page becomes one of "_qs + names.join(u", "_qs));
}

using RealProgram = test::EndToEndProgram;

TEST(ReaderEndToEndTest, TurnsPagesResumesAndOpensASurahFromTheContents) {
    RealProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    const QString& program = real.program;
    test::DesktopHarness& desktop = *real.desktop;

    // A first start opens at page 1. Left turns to the next page (or spread), Space once more: page 3, or 5
    // in a two-page window; the reader records the page it rests on.
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    ASSERT_TRUE(desktop.press({u"Left"_qs, u"space"_qs}));
    ASSERT_TRUE(waitForLastRead(desktop, {3, 5}));
    const qint64 restingPage = storedLastRead(desktop)->page;
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(restingPage)));
    ASSERT_TRUE(desktop.stop());

    // Started again, the reader opens at that page, and quitting keeps it.
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(restingPage)));
    ASSERT_TRUE(desktop.stop());
    ASSERT_TRUE(storedLastRead(desktop));
    EXPECT_EQ(storedLastRead(desktop)->page, restingPage);

    // The contents panel: Ctrl+L, the surah's number typed into its filter, Return opens Ya-Sin at page 440
    // (shown on the spread 439-440 in a two-page window), and a restart resumes there.
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(restingPage)));
    ASSERT_TRUE(desktop.press({u"ctrl+l"_qs}));
    const test::AccessibleQuery filter = desktop.byKey(u"text"_qs, "toc.search.label");
    ASSERT_TRUE(desktop.type(filter, u"36"_qs));
    ASSERT_TRUE(desktop.press(filter, {u"Return"_qs}));
    ASSERT_TRUE(desktop.waitUntilGone(filter));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(440)));
    ASSERT_TRUE(waitForLastRead(desktop, {439, 440}));
    test::writeRender(desktop.capture(), u"endToEnd-surah36"_qs);
    ASSERT_TRUE(desktop.stop());
    const qint64 surahPage = storedLastRead(desktop)->page;
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(440)));
    ASSERT_TRUE(desktop.stop());
    EXPECT_EQ(storedLastRead(desktop)->page, surahPage);
}

TEST(ReaderEndToEndTest, WithoutDataTheWindowShowsTheDataPanel) {
    if (const std::optional<QString> reason = test::DesktopHarness::unavailableReason()) {
        GTEST_SKIP() << reason->toStdString();
    }
    QString why;
    const QString program =
        test::DesktopHarness::installedProgram(QStringLiteral(TARVILO_BINARY_DIR), false, why);
    ASSERT_FALSE(program.isEmpty()) << why.toStdString();
    test::DesktopHarness desktop;
    if (!desktop.error().isEmpty()) {
        GTEST_SKIP() << "no desktop: " << desktop.error().toStdString();
    }
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(desktop.byKey(u"label"_qs, "mushaf.data.unavailable")));
    test::writeRender(desktop.capture(), u"endToEnd-noData"_qs);
    EXPECT_FALSE(desktop.tree().find(test::EndToEndProgram::page(1))) << "a page shows without data";
    test::AccessibleNode contents;
    ASSERT_TRUE(desktop.waitFor(desktop.byKey(u"push button"_qs, "toc.title"), &contents));
    EXPECT_FALSE(contents.states.enabled) << "the contents button is enabled without data";
    EXPECT_TRUE(desktop.stop());
    EXPECT_FALSE(storedLastRead(desktop));
}

/// The clipboard's text on the harness's display; none when xclip cannot read it.
std::optional<QString> clipboardText(const test::DesktopHarness& desktop) {
    QProcess xclip;
    xclip.setProcessEnvironment(desktop.environment());
    xclip.start(u"xclip"_qs, {u"-selection"_qs, u"clipboard"_qs, u"-o"_qs});
    if (!xclip.waitForFinished(5000) || xclip.exitStatus() != QProcess::NormalExit || xclip.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

/// The ayah row named by its number, showing.
test::AccessibleQuery ayahRow(const test::DesktopHarness& desktop, qint64 ayah) {
    test::AccessibleQuery query;
    query.role = u"list item"_qs;
    query.name = desktop.text("ayahlist.number").arg(ayah);
    return query;
}

/// Whether the row stands at the top of the verse list.
bool standsAtTheTop(const test::DesktopHarness& desktop, const test::AccessibleQuery& row) {
    const std::optional<test::AccessibleNode> list =
        desktop.tree().find(desktop.byKey(QString(), "ayahlist.label"));
    const std::optional<test::AccessibleNode> found = desktop.tree().find(row);
    if (!list || !found) {
        return false;
    }
    return std::abs(desktop.tree().extents(found->ref).top() - desktop.tree().extents(list->ref).top()) <= 2;
}

TEST(ReaderEndToEndTest, ReadsVerseByVerseAndShowsTheTranslationCardOnThePage) {
    if (QStandardPaths::findExecutable(u"xclip"_qs).isEmpty()) {
        GTEST_SKIP() << "xclip is not installed (scripts/setup installs it)";
    }
    if (!test::SearchRealData::missingReason().isEmpty()) {
        GTEST_SKIP() << test::SearchRealData::missingReason().toStdString();
    }
    RealProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    const QString& program = real.program;
    test::DesktopHarness& desktop = *real.desktop;

    // The real translation in the program's data folder, and 2:255 on page 42 as the last-read ayah.
    const std::shared_ptr<SQLiteMushafStore> store = test::RealMushafEdition::shared()->store();
    QString copied;
    QString verse;
    {
        const auto translations =
            test::SearchRealData::importTranslations(QDir(desktop.dataFolder()).filePath(u"Tarvilo"_qs));
        copied = AyahCopyText::text({2, 255}, *store, translations, IndonesianTranslation::kemenag)
                     .value_or(QString());
        const TranslationCard card =
            TranslationCard::make(2, 255, IndonesianTranslation::kemenag, translations);
        ASSERT_TRUE(card.translation) << "the translation holds 2:255";
        verse =
            FootnoteMarkers::attributed(card.translation->verse.shownText(), TarviloTextStyle::body, 1).text;
    }
    // The verse's inline footnote number ("Kursi-Nya96)") points to no footnote text: neither shown nor
    // copied.
    EXPECT_TRUE(verse.contains(u"Kursi-Nya meliputi"_qs)) << verse.toStdString();
    EXPECT_TRUE(copied.contains(u"Kursi-Nya meliputi"_qs)) << copied.toStdString();
    ASSERT_FALSE(copied.isEmpty());
    desktop.writeSetting(u"reading.lastRead.v1"_qs,
                         LastReadPosition(42, MushafAyahKey(2, 255), LastReadSource::wordTap).toJson());

    // Verse by verse: the list opens on 2:255; its row selects, and its copy button copies the ayah.
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)));
    ASSERT_TRUE(desktop.click(desktop.byKey(QString(), "aa.readingMode.ayah")));
    const test::AccessibleQuery row = ayahRow(desktop, 255);
    ASSERT_TRUE(
        desktop.waitUntil([&] { return standsAtTheTop(desktop, row); }, u"2:255 at the top of the list"_qs));
    ASSERT_TRUE(desktop.click(row));
    ASSERT_TRUE(desktop.waitFor([&] {
        test::AccessibleQuery selected = row;
        selected.accept = [](const test::AccessibleNode& node) { return node.states.selected; };
        return selected;
    }()));
    test::AccessibleQuery copy = desktop.byKey(u"push button"_qs, "ayahmenu.copy");
    copy.within = std::pair(u"list item"_qs, row.name);
    ASSERT_TRUE(desktop.click(copy));
    ASSERT_TRUE(
        desktop.waitUntil([&] { return clipboardText(desktop) == copied; }, u"the ayah's text copied"_qs));
    test::writeRender(desktop.capture(), u"endToEnd-verse-2-255"_qs);

    // Two screens further on, the last-read ayah is still 2:255, and a restart opens on it.
    ASSERT_TRUE(desktop.press({u"Page_Down"_qs, u"Page_Down"_qs}));
    ASSERT_TRUE(desktop.waitUntil([&] { return !standsAtTheTop(desktop, row); }, u"the list scrolled on"_qs));
    ASSERT_TRUE(desktop.stop());
    ASSERT_TRUE(storedLastRead(desktop));
    EXPECT_EQ(storedLastRead(desktop)->ayah, MushafAyahKey(2, 255));
    EXPECT_EQ(storedLastRead(desktop)->page, 42);
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(
        desktop.waitUntil([&] { return standsAtTheTop(desktop, row); }, u"2:255 at the top again"_qs));

    // Page by page: a word of 2:255 opens its card with the real verse.
    ASSERT_TRUE(desktop.click(desktop.byKey(QString(), "aa.readingMode.mushaf")));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)));
    std::map<QString, int> uses;
    for (const qint64 number : {41, 42}) {
        for (const MushafWord& word : test::RealMushafEdition::shared()->page(number).words()) {
            ++uses[word.text];
        }
    }
    const std::optional<MushafAyah> ayatulKursi = store->ayah(2, 255);
    ASSERT_TRUE(ayatulKursi);
    const auto unique = std::find_if(ayatulKursi->words.begin(), ayatulKursi->words.end(),
                                     [&](const MushafWord& word) { return uses[word.text] == 1; });
    ASSERT_NE(unique, ayatulKursi->words.end()) << "no word of 2:255 stands once on its spread";
    test::AccessibleQuery word;
    word.name = unique->text;
    ASSERT_TRUE(desktop.click(word));
    const test::AccessibleQuery card = desktop.byKey(QString(), "translation.card.label");
    test::AccessibleQuery verseText;
    verseText.name = verse;
    verseText.within = std::pair(QString(), desktop.text("translation.card.label"));
    ASSERT_TRUE(desktop.waitFor(verseText));
    test::writeRender(desktop.capture(), u"endToEnd-card-2-255"_qs);

    // The menu's translation button hides it and the word shows it again; one Escape closes the card, the
    // next the selection.
    const test::AccessibleQuery menu = desktop.byKey(QString(), "ayahmenu.label");
    ASSERT_TRUE(desktop.click(desktop.byKey(u"push button"_qs, "ayahmenu.translation")));
    ASSERT_TRUE(desktop.waitUntilGone(card));
    EXPECT_TRUE(desktop.tree().find(menu)) << "the ayah stays selected";
    ASSERT_TRUE(desktop.click(word));
    ASSERT_TRUE(desktop.waitFor(card));
    ASSERT_TRUE(desktop.press({u"Escape"_qs}));
    ASSERT_TRUE(desktop.waitUntilGone(card));
    EXPECT_TRUE(desktop.tree().find(menu)) << "the first Escape closed the selection too";
    ASSERT_TRUE(desktop.press({u"Escape"_qs}));
    ASSERT_TRUE(desktop.waitUntilGone(menu));
    EXPECT_TRUE(desktop.stop());
}

/// Runs `program` with `arguments` in `environment` to its end; its exit code, or none when it did not end in
/// time or crashed.
std::optional<int> runToEnd(const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment, int timeoutMs = 30000) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished(5000);
        return std::nullopt;
    }
    return process.exitCode();
}

TEST(ReaderEndToEndTest, ALaterStartHandsItsLinkOrActionToTheRunningInstance) {
    RealProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    const QString& program = real.program;
    test::DesktopHarness& desktop = *real.desktop;
    const QProcessEnvironment environment = desktop.environment();
    const QString socket = QDir(environment.value(u"XDG_RUNTIME_DIR"_qs)).filePath(u"tarvilo/instance"_qs);

    // A link given to a second start opens in the first one's window, which records the ayah as last read.
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    EXPECT_EQ(runToEnd(program, {u"tarvilo://ayah/2/255"_qs}, environment), 0);
    EXPECT_EQ(desktop.process().state(), QProcess::Running);
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)));
    ASSERT_TRUE(waitForLastRead(desktop, {42}));
    test::writeRender(desktop.capture(), u"endToEnd-ayah2-255"_qs);
    ASSERT_TRUE(desktop.stop());
    std::optional<LastReadPosition> stored = storedLastRead(desktop);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->page, 42);
    EXPECT_EQ(stored->ayah, (MushafAyahKey{2, 255}));

    // Continue reading from a second start resumes in the running window, which stays at that page.
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)));
    EXPECT_EQ(runToEnd(program, {u"--action=continue-reading"_qs}, environment), 0);
    EXPECT_EQ(desktop.process().state(), QProcess::Running);
    EXPECT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)));

    // Stopped for six seconds, the instance keeps its socket: a later start leaves its link with it and
    // ends, no second window opens, and the link is taken once the instance runs again.
    const auto pid = pid_t(desktop.process().processId());
    ::kill(pid, SIGSTOP);
    QElapsedTimer stopped;
    stopped.start();
    EXPECT_EQ(runToEnd(program, {u"tarvilo://ayah/1/1"_qs}, environment), 0);
    QTest::qWait(int(std::max<qint64>(6000 - stopped.elapsed(), 0)));
    ::kill(pid, SIGCONT);
    EXPECT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)))
        << "the queued link did not reach the instance";

    // Connections that say nothing do not keep a later start's link out.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(socket);
        ASSERT_TRUE(idle.back()->waitForConnected(5000));
    }
    EXPECT_EQ(runToEnd(program, {u"tarvilo://ayah/2/255"_qs}, environment), 0);
    EXPECT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)))
        << "the link did not reach the flooded instance";
    EXPECT_EQ(desktop.process().state(), QProcess::Running);
    idle.clear();
    ASSERT_TRUE(waitForLastRead(desktop, {42}));

    // An instance that dies leaves its socket; the next start is not held up by it and becomes the instance.
    desktop.process().kill();
    desktop.process().waitForFinished(10000);
    ASSERT_TRUE(QFileInfo::exists(socket)) << "the killed instance left no socket";
    stored = storedLastRead(desktop);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->page, 42);
    ASSERT_TRUE(desktop.start(program)) << "the start after a dead instance showed no window";
    EXPECT_EQ(runToEnd(program, {}, environment, 20000), 0);
    EXPECT_EQ(desktop.process().state(), QProcess::Running);
    EXPECT_TRUE(desktop.stop());
}

/// An element of the query lying (by its centre) inside `area` of the screen: one window's element when the
/// windows stand side by side.
test::AccessibleQuery inside(const test::DesktopHarness& desktop, test::AccessibleQuery query, QRect area) {
    query.accept = [&desktop, area](const test::AccessibleNode& node) {
        return area.contains(desktop.tree().extents(node.ref).center());
    };
    return query;
}

TEST(ReaderEndToEndTest, ALinkMovesOnlyTheLastActiveOfTwoWindows) {
    RealProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    const QString& program = real.program;
    test::DesktopHarness& desktop = *real.desktop;
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));

    // A second window (File, New window); the two stand side by side, the older one on the left.
    ASSERT_TRUE(desktop.press({u"ctrl+n"_qs}));
    std::vector<QString> windows;
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            windows = desktop.windows();
            return windows.size() == 2;
        },
        u"a second window shows"_qs));
    const QRect left(0, 0, 640, 800);
    const QRect right(640, 0, 640, 800);
    ASSERT_TRUE(desktop.place(windows[0], left));
    ASSERT_TRUE(desktop.place(windows[1], right));

    // The older window turns to page 2, the newer one to page 4, which leaves the newer one active last.
    ASSERT_TRUE(desktop.press(windows[0], inside(desktop, {}, left), {u"Left"_qs}));
    ASSERT_TRUE(desktop.waitFor(inside(desktop, test::EndToEndProgram::page(2), left)));
    ASSERT_TRUE(desktop.press(windows[1], inside(desktop, {}, right), {u"Left"_qs, u"Left"_qs, u"Left"_qs}));
    ASSERT_TRUE(desktop.waitFor(inside(desktop, test::EndToEndProgram::page(4), right)));
    test::writeRender(desktop.captureScreen(), u"endToEnd-twoWindows-before"_qs);

    // A link given to a second start moves the newer window alone to Ya-Sin 36:1, page 440; the older one
    // stays at page 2.
    EXPECT_EQ(runToEnd(program, {u"tarvilo://ayah/36/1"_qs}, desktop.environment()), 0);
    ASSERT_TRUE(desktop.waitFor(inside(desktop, test::EndToEndProgram::page(440), right)));
    EXPECT_TRUE(desktop.tree().find(inside(desktop, test::EndToEndProgram::page(2), left)))
        << desktop.dump().toStdString();
    EXPECT_FALSE(desktop.tree().find(inside(desktop, test::EndToEndProgram::page(440), left)))
        << "the older window moved too";
    test::writeRender(desktop.captureScreen(), u"endToEnd-twoWindows-link"_qs);
    EXPECT_TRUE(desktop.stop());
}

/// Whether a process answers on the instance socket at `path` (asking it only to come to the front).
bool instanceAnswers(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(1000)) {
        return false;
    }
    socket.write(*InstanceMessage::frame(QByteArray()));
    if (!socket.waitForBytesWritten(1000)) {
        return false;
    }
    return socket.waitForReadyRead(3000) && socket.read(1) == QByteArray(1, InstanceMessage::acknowledgement);
}

TEST(ReaderEndToEndTest, ARelaunchedProcessBecomesTheInstance) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = QDir(root.path()).filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(name), folder);
    }
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_qs);
    const QString path = QDir(environment.value(u"XDG_RUNTIME_DIR"_qs)).filePath(u"tarvilo/instance"_qs);
    const QString program = QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/tarvilo");

    InstanceGuard guard(path);
    ASSERT_EQ(guard.claim(QByteArray()), InstanceGuard::Claim::primary);
    AppRelauncher::setHandover({[&] { guard.release(); }, [&] { guard.listen(); }});

    // A relaunch that cannot start the program keeps this process the instance.
    bool failed = false;
    AppRelauncher::relaunch(
        program,
        [](const QString&, AppRelauncher::Completion completion) { completion(u"no such program"_qs); },
        [] {}, [&] { failed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed; }, 5000));
    EXPECT_TRUE(guard.isListening());

    qint64 pid = 0;
    bool terminated = false;
    AppRelauncher::relaunch(
        program,
        [&](const QString& started, AppRelauncher::Completion completion) {
            // The socket is already closed when the new process starts.
            EXPECT_FALSE(guard.isListening());
            QProcess process;
            process.setProgram(started);
            process.setProcessEnvironment(environment);
            process.setStandardOutputFile(QProcess::nullDevice());
            if (process.startDetached(&pid)) {
                completion(std::nullopt);
            } else {
                completion(process.errorString());
            }
        },
        [&] { terminated = true; }, [] {});
    AppRelauncher::setHandover({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminated; }, 5000));
    ASSERT_GT(pid, 0);
    const bool answered = QTest::qWaitFor([&] { return instanceAnswers(path); }, 60000);
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    EXPECT_TRUE(answered) << "the relaunched process did not take the instance socket";
    EXPECT_FALSE(guard.isListening());
    // Once it has ended, this process's guard can listen again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.listen(); }, 20000));
}

} // namespace
