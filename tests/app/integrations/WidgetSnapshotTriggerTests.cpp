/*
 * Runs the application with real windows and checks when a window hands its reading state to the
 * snapshot publisher, and with what content. Most tests swap in a recording publisher through the
 * environment's factory, then change the position, library or settings and look at the recorded
 * inputs. The last test keeps the application's own publisher and reads the file it writes.
 * Publications are checked right after a change, without running the event loop, so they have to
 * happen within the call that makes the change.
 */
#include "../AppFolders.h"
#include "MainWindow.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "integrations/WidgetSnapshotPublisher.h"
#include "integrations/WidgetSnapshotTrigger.h"
#include "mushafdata/MushafDataModel.h"
#include "navigation/ReadingLauncher.h"
#include "navigation/TableOfContentsModel.h"
#include "reader/ReadingSettings.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/widget/TarviloAppGroup.h"
#include "support/FakeWidgetTimelines.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

/// Keeps every input a window hands it, with what `probe` saw at that moment, and writes nothing.
class RecordingPublisher final : public WidgetSnapshotPublisher {
public:
    // Without a directory the base class has nowhere to write, so `publish` can pass each input on
    // to it and no file appears.
    explicit RecordingPublisher(WidgetTimelines& timelines) : WidgetSnapshotPublisher(std::nullopt, timelines) {}

    bool publish(const WidgetSnapshotInput& input) override {
        inputs.push_back(input);
        // The probe runs inside the publication, which lets a test see state that may be different
        // again once the change has returned. Without a probe, false is stored so that `probes`
        // stays in step with `inputs`.
        probes.push_back(probe ? probe() : false);
        return WidgetSnapshotPublisher::publish(input);
    }

    std::vector<WidgetSnapshotInput> inputs;
    std::function<bool()> probe;
    std::vector<bool> probes;
};

/// An application over sample data (none with `filled` false; only the built-in data without a usable data
/// folder) whose windows publish to a recorder, or, with `records` false, to the application's own publisher
/// writing into the temporary data folder.
struct WidgetTriggerApp {
    explicit WidgetTriggerApp(bool records = true, bool filled = true,
                              AppFolders::DataFolder dataFolder = AppFolders::DataFolder::usable)
        : folders(dataFolder, filled, filled && dataFolder == AppFolders::DataFolder::usable) {
        if (records) {
            // The factory has to be in place before the application is constructed from this
            // environment below. The application owns the publisher; `recorder` merely points to
            // it and stays null when `records` is false.
            folders.environment.makeWidgetSnapshotPublisher = [this] {
                auto made = std::make_unique<RecordingPublisher>(timelines);
                recorder = made.get();
                return made;
            };
        }
        app = std::make_unique<TarviloApp>(folders.environment, &launcher);
    }

    /// A new window, once its launch task has loaded the contents.
    MainWindow& window() {
        MainWindow& window = *app->newMainWindow();
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return window.rootView().navigation().contents().has_value(); }, 30000));
        return window;
    }

    AppFolders folders;
    FakeWidgetTimelines timelines;
    RecordingPublisher* recorder = nullptr;
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    // Declared last, so the application is destroyed before the folders, timelines and launcher it
    // was given.
    std::unique_ptr<TarviloApp> app;
};

TEST(WidgetSnapshotTriggerTest, TheLaunchTaskAndEachChangeOfWhatTheWidgetsShowPublish) {
    WidgetTriggerApp app;
    ASSERT_NE(app.recorder, nullptr);
    EXPECT_EQ(&app.app->widgetSnapshotPublisher(), app.recorder);
    RootView& root = app.window().rootView();
    ReaderPosition& position = root.position();
    BookmarkLibrary& library = *app.app->library();
    ReadingSettings& settings = app.app->settings();

    // The launch task publishes once its contents are in, with the window's whole reading state.
    ASSERT_EQ(app.recorder->inputs.size(), 1u);
    // Refers into the recorder's vector, which may reallocate at the next publication, so it is to
    // be used only before the steps below.
    const WidgetSnapshotInput& first = app.recorder->inputs.front();
    const MushafDataModel& data = app.app->data();
    EXPECT_EQ(first.store, data.source()->store);
    // The daily ayahs come from the reference edition when there is one, otherwise from the
    // edition being read.
    EXPECT_EQ(first.dailyStore, data.reference() ? data.reference()->store : data.source()->store);
    EXPECT_EQ(first.translations, data.source()->translations);
    EXPECT_EQ(first.contents, *root.navigation().contents());
    EXPECT_EQ(first.dataGeneration, data.generation());
    EXPECT_EQ(first.preferences, settings.preferences());

    // The translation override is gone by the time a new preferred translation publishes.
    app.recorder->probe = [&] { return position.translationOverride().has_value(); };
    using Check = std::function<bool(const WidgetSnapshotInput&)>;
    struct Step {
        const char* name;
        std::function<void()> change;
        /// Publications the change makes, and what the last one carries.
        std::size_t publications;
        // Left empty where no publication is expected; the loop calls it only for a count above
        // zero, as calling an empty function would throw.
        Check carries;
    };
    // The order matters. The steps that expect no publication repeat what earlier ones set: the
    // theme is already sepia and page 2 is already read by the time they run.
    const Step steps[] = {
        {"an ayah selected as last read", [&] { position.select(MushafAyahKey(1, 3), 1, false); }, 1,
         [](const WidgetSnapshotInput& input) {
             return input.lastRead && input.lastRead->ayah == MushafAyahKey(1, 3);
         }},
        {"a page read", [&] { library.markRead(PageRange::single(2)); }, 1,
         [](const WidgetSnapshotInput& input) { return input.readPages.contains(2); }},
        {"a khatam count", [&] { library.repairKhatamCount(3); }, 1,
         [](const WidgetSnapshotInput& input) { return input.khatamCount == 3; }},
        {"sepia", [&] { settings.update([](ReadingPreferences& p) { p.theme = ReadingTheme::sepia; }); }, 1,
         [](const WidgetSnapshotInput& input) { return input.preferences.theme == ReadingTheme::sepia; }},
        {"another translation, over an override",
         [&] {
             // Sets an override first, so that the probe has something to catch. The step expects
             // one publication in all, so choosing the override must not publish by itself.
             position.chooseTranslation(IndonesianTranslation::kompleksRajaFahd, settings.preferences().translation);
             ASSERT_TRUE(position.translationOverride());
             settings.update([](ReadingPreferences& p) { p.translation = IndonesianTranslation::sabiq; });
         },
         1,
         [](const WidgetSnapshotInput& input) {
             return input.preferences.translation == IndonesianTranslation::sabiq;
         }},
        {"the same theme again",
         [&] { settings.update([](ReadingPreferences& p) { p.theme = ReadingTheme::sepia; }); }, 0, {}},
        {"a preference the widgets do not show",
         [&] { settings.update([](ReadingPreferences& p) { p.setFontScale(p.fontScale() + 0.2); }); }, 0, {}},
        {"the same pages read again", [&] { library.markRead(PageRange::single(2)); }, 0, {}},
        {"a page turn", [&] { position.jump(4); }, 0, {}},
    };
    for (const Step& step : steps) {
        const std::size_t before = app.recorder->inputs.size();
        step.change();
        ASSERT_EQ(app.recorder->inputs.size(), before + step.publications) << step.name;
        if (step.publications > 0) {
            EXPECT_TRUE(step.carries(app.recorder->inputs.back())) << step.name;
            EXPECT_FALSE(app.recorder->probes.back()) << step.name << ": the translation override was still set";
        }
    }
}

TEST(WidgetSnapshotTriggerTest, NothingIsPublishedBeforeTheContentsLoadOrWithoutAPageSource) {
    {
        // In a scope of its own, so this application is gone before the next one starts.
        WidgetTriggerApp empty(true, false);
        MainWindow& window = *empty.app->newMainWindow();
        // Waits for the generation to be seen rather than using `window()`, which waits for
        // contents to load.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.rootView().seenGeneration().has_value(); }, 30000));
        // Even a direct call hands the publisher nothing while there is no page source.
        window.rootView().widgetSnapshot().publish();
        EXPECT_TRUE(empty.recorder->inputs.empty());
    }

    WidgetTriggerApp app;
    // Not taken from `window()`, which would return only after the contents had loaded and the
    // first publication was made.
    MainWindow& window = *app.app->newMainWindow();
    WidgetSnapshotTrigger& trigger = window.rootView().widgetSnapshot();
    // Until the launch task has loaded the contents, changes are not published.
    window.rootView().navigation().load(nullptr);
    // Both changes would publish in a window with loaded contents, as the steps of the first test
    // show.
    window.rootView().position().select(MushafAyahKey(1, 2), 1, false);
    app.app->library()->markRead(PageRange::single(1));
    EXPECT_FALSE(trigger.input());
    EXPECT_TRUE(app.recorder->inputs.empty());
    // The next launch task publishes again once loaded.
    window.rootView().runLaunchTask();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.rootView().navigation().contents().has_value(); }, 30000));
    EXPECT_FALSE(app.recorder->inputs.empty());
    // Page 1 was marked read while nothing was published. The change is not lost, because the next
    // input carries the library's present state.
    EXPECT_TRUE(app.recorder->inputs.back().readPages.contains(1));
}

TEST(WidgetSnapshotTriggerTest, WithoutALibraryNoPagesAreReadAndNoKhatamIsComplete) {
    WidgetTriggerApp app(true, true, AppFolders::DataFolder::fileInItsPlace);
    // With a file where the data folder should be, the application runs without a library, and
    // publishing has to cope with the null pointer.
    ASSERT_EQ(app.app->library(), nullptr);
    ReaderPosition& position = app.window().rootView().position();
    position.select(MushafAyahKey(1, 2), 1, false);
    // One publication from the launch task and one from the selection.
    ASSERT_EQ(app.recorder->inputs.size(), 2u);
    for (const WidgetSnapshotInput& input : app.recorder->inputs) {
        EXPECT_TRUE(input.readPages.empty());
        EXPECT_EQ(input.khatamCount, 0);
    }
}

TEST(WidgetSnapshotTriggerTest, ACommittedPageIsNamedInTheSnapshotFileOfTheGroupsContainer) {
    WidgetTriggerApp app(false);
    // Works out the container the same way the application is expected to, so the comparison below
    // fails if the two ever disagree on the location.
    const std::optional<QString> container = TarviloAppGroup::containerDirectory(
        TarviloAppGroup::mainBundle(), TarviloAppGroup::entitledGroups(), app.folders.environment.dataFolder);
    ASSERT_TRUE(container);
    const WidgetSnapshotFile file = WidgetSnapshotFile::inDirectory(*container);
    EXPECT_EQ(app.app->widgetSnapshotPublisher().file(), file);

    ReaderPosition& position = app.window().rootView().position();
    // Read without further waiting: the first snapshot must be on disk by the time the contents
    // are seen as loaded.
    const std::optional<WidgetSnapshot> launched = file.read();
    ASSERT_TRUE(launched && launched->khatam) << "the launch task writes the first snapshot";
    EXPECT_EQ(launched->khatam->readPages, 0);
    EXPECT_FALSE(launched->lastRead) << "nothing was read before";

    // Taken before the commit, so that it names the pages that were on screen when they were
    // committed.
    const PageRange visible = position.visiblePages();
    position.commitCurrentPage(true);
    const std::optional<WidgetSnapshot> committed = file.read();
    ASSERT_TRUE(committed && committed->lastRead && committed->khatam);
    EXPECT_EQ(committed->lastRead->page, position.page());
    const std::set<qint64>& readPages = app.app->library()->readPages();
    EXPECT_TRUE(readPages.contains(visible.lower));
    // Compared with the library's own set rather than a fixed number, so the check holds whether
    // one page or a spread of two was visible.
    EXPECT_EQ(committed->khatam->readPages, qint64(readPages.size()));
}

} // namespace
