#include "../EndToEndProgram.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "reader/widget/ContinueWidgetView.h"
#include "reader/widget/TarviloAppGroup.h"
#include "reader/widget/WidgetDay.h"
#include "reader/widget/WidgetSnapshotFile.h"
#include "support/DesktopHarness.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"
#include "support/SearchRealData.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// The snapshot the reader wrote into the application group's container below the desktop's data folder.
std::optional<WidgetSnapshot> writtenSnapshot(const test::DesktopHarness& desktop) {
    const std::optional<QString> container = TarviloAppGroup::containerDirectory(
        TarviloAppGroup::mainBundle(), TarviloAppGroup::entitledGroups(), desktop.dataFolder());
    return container ? WidgetSnapshotFile::inDirectory(*container).read() : std::nullopt;
}

/// The widget's window on the driven widget host, by the widget's name.
test::AccessibleQuery widgetWindow(const test::DesktopHarness& desktop, const char* nameKey) {
    return desktop.byKey(QString(), nameKey);
}

/// What the widget named by `nameKey` shows, as a screen reader reads it out of the driven widget host: the
/// name and the description, line by line, of the widget's window and of every element in it.
QStringList shownLines(const test::DesktopHarness& desktop, const char* nameKey) {
    const test::AccessibleQuery window = widgetWindow(desktop, nameKey);
    test::AccessibleQuery inside;
    inside.within = std::pair(window.role, window.name);
    std::vector<test::AccessibleNode> nodes = desktop.tree().findAll(window);
    for (test::AccessibleNode& node : desktop.tree().findAll(inside)) {
        nodes.push_back(std::move(node));
    }
    QStringList lines;
    for (const test::AccessibleNode& node : nodes) {
        lines << node.name << desktop.tree().description(node.ref).value_or(QString()).split(u'\n');
    }
    return lines;
}

/// Waits until the widget shows `line` as one of its lines.
testing::AssertionResult waitForLine(const test::DesktopHarness& desktop, const char* nameKey,
                                     const QString& line, int timeoutMs = 30000) {
    return desktop.waitUntil([&] { return shownLines(desktop, nameKey).contains(line); },
                             u"the widget %1 shows \"%2\""_qs.arg(desktop.text(nameKey), line), timeoutMs);
}

/// The value of `key` in the "Desktop Entry" group of the desktop entry at `path`; empty when it has none.
QString desktopEntryValue(const QString& path, const QString& key) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    bool inGroup = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(u'[')) {
            inGroup = line == u"[Desktop Entry]"_qs;
        } else if (inGroup && line.startsWith(key + u'=')) {
            return line.mid(key.size() + 1);
        }
    }
    return {};
}

/// The X windows on the harness's display whose class (the second text of WM_CLASS, which docks match
/// against a desktop entry's "StartupWMClass") is `windowClass`.
std::vector<QString> windowsOfClass(const test::DesktopHarness& desktop, const QString& windowClass) {
    QProcess xdotool;
    xdotool.setProcessEnvironment(desktop.environment());
    xdotool.start(u"xdotool"_qs,
                  {u"search"_qs, u"--class"_qs, u"^"_qs + QRegularExpression::escape(windowClass) + u"$"_qs});
    std::vector<QString> windows;
    if (!xdotool.waitForFinished(30000)) {
        return windows;
    }
    for (const QByteArray& line : xdotool.readAllStandardOutput().trimmed().split('\n')) {
        if (!line.isEmpty()) {
            windows.push_back(QString::fromLatin1(line));
        }
    }
    return windows;
}

/// The desktop widgets beside the reader: the reader's committed page reaches the continue widget through
/// the snapshot it writes, and a click on the daily-ayah widget opens that ayah in the running reader.
TEST(WidgetEndToEndTest, TheContinueWidgetFollowsTheReaderAndTheDailyAyahOpensInIt) {
    // The daily ayahs are chosen by their translation: the real one is installed before the reader starts.
    if (!test::SearchRealData::missingReason().isEmpty()) {
        GTEST_SKIP() << test::SearchRealData::missingReason().toStdString();
    }
    const test::DesktopHarness::Options options;
    test::EndToEndProgram real;
    real.prepare(options);
    if (IsSkipped()) {
        return;
    }
    test::DesktopHarness& desktop = *real.desktop;
    QString why;
    const QString host = test::DesktopHarness::installedWidgetHost(QStringLiteral(TARVILO_BINARY_DIR), why);
    ASSERT_FALSE(host.isEmpty()) << why.toStdString();

    test::SearchRealData::importTranslations(QDir(desktop.dataFolder()).filePath(u"Tarvilo"_qs));

    // The reader starts on page 1 and writes its first snapshot, with the daily ayahs of the coming days.
    ASSERT_TRUE(desktop.start(real.program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    std::optional<WidgetSnapshot> snapshot;
    ASSERT_TRUE(desktop.waitUntil([&] { return (snapshot = writtenSnapshot(desktop)).has_value(); },
                                  u"the reader writes the widget snapshot"_qs));
    const QString today =
        WidgetDay::key(QDateTime::currentDateTime(), WidgetDay::calendar(QTimeZone::systemTimeZone()));
    const std::optional<WidgetSnapshot::DailyAyah> daily = snapshot->dailyAyah(today);
    ASSERT_TRUE(daily) << "the snapshot has no daily ayah for " << today.toStdString();

    // The widget host beside the reader, in English; its widgets in a row at the top of the screen.
    QProcessEnvironment english;
    english.insert(u"LANG"_qs, u"en_US.UTF-8"_qs);
    english.insert(u"LANGUAGE"_qs, u"en_US"_qs);
    test::DesktopHarness::ProgramId widgets = 0;
    ASSERT_TRUE(desktop.launch(host, {}, english, desktop.text("widget.continue.name"), &widgets));
    desktop.drive(widgets);
    int widgetsBottom = 0;
    for (const char* name : {"widget.continue.name", "widget.daily.name", "widget.khatam.name"}) {
        test::AccessibleNode window;
        ASSERT_TRUE(desktop.waitFor(widgetWindow(desktop, name), &window));
        widgetsBottom = std::max(widgetsBottom, desktop.tree().extents(window.ref).bottom());
    }
    ASSERT_TRUE(waitForLine(desktop, "widget.daily.name", daily->reference()));
    ASSERT_TRUE(waitForLine(desktop, "widget.daily.name", daily->translation));

    // A dock ties each program's windows to its own launcher by the window class its desktop entry names.
    struct Program {
        const char* name;
        test::DesktopHarness::ProgramId id;
        QString entry;
    };
    const Program programs[] = {
        {"reader", test::DesktopHarness::mainProgram,
         QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/install/com.brenmoor.tarvilo.desktop")},
        {"widget host", widgets,
         QStringLiteral(TARVILO_BINARY_DIR "/app/widgets/install/com.brenmoor.tarvilo.widgets.desktop")},
    };
    QStringList classes;
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        const QString named = desktopEntryValue(program.entry, u"StartupWMClass"_qs);
        EXPECT_FALSE(named.isEmpty());
        desktop.drive(program.id);
        const std::vector<QString> windows = desktop.windows();
        ASSERT_FALSE(windows.empty());
        const std::vector<QString> ofClass = windowsOfClass(desktop, named);
        for (const QString& window : windows) {
            EXPECT_NE(std::find(ofClass.begin(), ofClass.end(), window), ofClass.end())
                << "window " << window.toStdString() << " is not of the class " << named.toStdString();
        }
        classes.append(named);
    }
    EXPECT_NE(classes.front(), classes.back()) << "the widgets would be taken for the reader's windows";
    desktop.drive(widgets);

    // No window manager stacks the windows: the reader goes below the widgets, narrow enough for one page.
    desktop.drive(test::DesktopHarness::mainProgram);
    const int top = widgetsBottom + 16;
    ASSERT_TRUE(desktop.place(desktop.windows().front(), QRect(0, top, 700, options.screen.height() - top)));

    // The reader commits the page it turns to (not the daily ayah's, which comes later), and writes the
    // snapshot anew; the continue widget then names that page.
    qint64 committed = 1;
    while (committed == 1 || committed == daily->page) {
        ASSERT_TRUE(desktop.press({u"Left"_qs}));
        const qint64 before = committed;
        ASSERT_TRUE(desktop.waitUntil(
            [&] {
                const std::optional<LastReadPosition> stored = test::EndToEndProgram::storedLastRead(desktop);
                committed = stored ? stored->page : before;
                return committed != before;
            },
            u"the reader commits the page after %1"_qs.arg(before)));
    }
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            snapshot = writtenSnapshot(desktop);
            return snapshot && snapshot->lastRead && snapshot->lastRead->page == committed;
        },
        u"the snapshot's last-read page becomes %1"_qs.arg(committed)));
    const QString position =
        desktop.text("widget.continue.from")
            .arg(ContinueWidgetView::unbreakable(snapshot->lastRead->surahName), QString::number(committed));
    desktop.drive(widgets);
    ASSERT_TRUE(waitForLine(desktop, "widget.continue.name", position));
    test::writeRender(desktop.captureScreen(), u"endToEnd-widgets"_qs);

    // A click on the daily-ayah widget starts the reader beside the host with the ayah's link; the running
    // reader takes it, shows the ayah's page and commits it.
    ASSERT_TRUE(desktop.click(widgetWindow(desktop, "widget.daily.name")));
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            const std::optional<LastReadPosition> stored = test::EndToEndProgram::storedLastRead(desktop);
            return stored && stored->page == daily->page;
        },
        u"the reader commits the daily ayah's page %1"_qs.arg(daily->page), 60000));
    desktop.drive(test::DesktopHarness::mainProgram);
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(daily->page)));
}

/// A snapshot whose daily ayahs, one for each of the coming fourteen days, are the first ayah lines of pages
/// that move on with `round`, so that every round draws other words with other page fonts.
WidgetSnapshot snapshotOfRound(MushafStore& store, int round) {
    WidgetSnapshot snapshot;
    snapshot.lastRead = WidgetSnapshot::LastRead{1 + round % 604, 1, u"Al-Fatihah"_qs, u"الفاتحة"_qs, 1, 1};
    snapshot.khatam = WidgetSnapshot::Khatam{round % 604, 604, 0};
    const QDate today = QDate::currentDate();
    for (qint64 day = 0; day < 14; ++day) {
        const qint64 page = 1 + (round * 14 + day) * 37 % 604;
        const std::optional<MushafPage> content = store.page(page);
        const auto line = std::find_if(content->lines.begin(), content->lines.end(),
                                       [](const MushafLine& line) { return !line.words.empty(); });
        WidgetSnapshot::DailyAyah daily;
        daily.date = today.addDays(day).toString(u"yyyy-MM-dd"_qs);
        daily.surah = line->words.front().surah;
        daily.ayah = line->words.front().ayah;
        daily.surahName = u"Surah"_qs;
        daily.page = page;
        for (const MushafWord& word : line->words) {
            daily.words.push_back({page, word.glyphCode, word.text});
            daily.arabicText += (daily.arabicText.isEmpty() ? QString() : u" "_qs) + word.text;
        }
        daily.translation = u"Terjemahan %1"_qs.arg(round);
        daily.translator = u"Uji"_qs;
        daily.attribution = u"Uji"_qs;
        snapshot.dailyAyahs.push_back(daily);
    }
    return snapshot;
}

/// The widget host, drawing its widgets anew at each of a burst of rewrites of the snapshot, ends within two
/// seconds of being asked to quit.
TEST(WidgetEndToEndTest, TheHostEndsWithinTwoSecondsOfSigtermAfterABurstOfSnapshotRewrites) {
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    test::DesktopHarness& desktop = *real.desktop;
    QString why;
    const QString host = test::DesktopHarness::installedWidgetHost(QStringLiteral(TARVILO_BINARY_DIR), why);
    ASSERT_FALSE(host.isEmpty()) << why.toStdString();
    const std::optional<QString> container = TarviloAppGroup::containerDirectory(
        TarviloAppGroup::mainBundle(), TarviloAppGroup::entitledGroups(), desktop.dataFolder());
    ASSERT_TRUE(container);
    const WidgetSnapshotFile file = WidgetSnapshotFile::inDirectory(*container);
    MushafStore& store = *test::RealMushafEdition::shared()->store();
    ASSERT_TRUE(file.write(snapshotOfRound(store, 0)));

    QProcessEnvironment english;
    english.insert(u"LANG"_qs, u"en_US.UTF-8"_qs);
    english.insert(u"LANGUAGE"_qs, u"en_US"_qs);
    test::DesktopHarness::ProgramId widgets = 0;
    ASSERT_TRUE(desktop.launch(host, {}, english, desktop.text("widget.daily.name"), &widgets));
    desktop.drive(widgets);
    ASSERT_TRUE(waitForLine(desktop, "widget.daily.name", u"Terjemahan 0"_qs));
    for (int round = 1; round <= 200; ++round) {
        ASSERT_TRUE(file.write(snapshotOfRound(store, round)));
    }
    // Asked to quit while it still works through the rewrites.
    QElapsedTimer quitting;
    quitting.start();
    ::kill(pid_t(desktop.processId(widgets)), SIGTERM);
    EXPECT_TRUE(desktop.waitForExit(widgets, 2000))
        << "the host still ran " << quitting.elapsed() << " ms after SIGTERM";
    std::printf("the widget host ended %lld ms after SIGTERM\n", static_cast<long long>(quitting.elapsed()));
}

} // namespace
