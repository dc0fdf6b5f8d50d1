/*
 * Drives the search panel over real data and writes an image of each notable state in the light,
 * sepia and dark themes. open() builds a shown harness with the standard backend and the shared
 * stores; a test then presents it, searches, checks the state it is about to draw and calls
 * render(). The checks matter because render() itself only verifies that an image was written, not
 * what it shows. All tests are skipped when the real data is absent.
 */
#include "SearchPanelHarness.h"
#include "data/morphology/MorphologyStore.h"
#include "design/TarviloTheme.h"
#include "platform/Localization.h"
#include "search/SearchResultList.h"
#include "support/RenderOutput.h"
#include "support/SearchRealData.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using AreaKind = SearchPanel::ResultsArea::Kind;
using EntryKind = SearchResultList::Entry::Kind;

struct Theme {
    const char* name;
    TarviloTheme theme;
};
const Theme kSearchThemes[] = {
    {"light", TarviloTheme::light}, {"sepia", TarviloTheme::sepia}, {"dark", TarviloTheme::dark}};

bool holds(const SearchPanel& panel, EntryKind kind) {
    const std::vector<SearchResultList::Entry>& entries = panel.list()->entries();
    return std::any_of(entries.begin(), entries.end(),
                       [kind](const auto& entry) { return entry.kind == kind; });
}

/// The panel over the real edition, translation and generated morphology, searching for real.
class SearchPanelRenderTest : public ::testing::Test {
protected:
    // A skip in SetUp() keeps the test body from running, so the tests and open() use `data`
    // without a null check.
    void SetUp() override {
        data = SearchRealData::shared();
        if (data == nullptr) {
            GTEST_SKIP() << SearchRealData::missingReason().toStdString();
        }
    }

    // Every harness made here puts its index in the shared data's folder, not in a temporary
    // folder of its own. Call present() on the result before searching.
    std::unique_ptr<SearchPanelHarness> open() const {
        SearchPanelHarness::Options options;
        options.host = {900, 760};
        options.backend = SearchBackend::standard();
        options.store = data->store();
        options.translations = data->translations();
        options.morphology = data->morphology();
        options.contents = TableOfContents::load(*data->store());
        options.indexFolder = data->folder();
        auto harness = std::make_unique<SearchPanelHarness>(options);
        // Shown, so that the panel's parts are laid out as on screen.
        harness->host().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&harness->host()));
        return harness;
    }

    /// Writes the panel in every theme as "search-<name>-<theme>".
    static void render(SearchPanelHarness& harness, const QString& name) {
        // The theme is set on the host and not put back, so after this loop the harness stays in
        // dark, the last entry.
        for (const Theme& theme : kSearchThemes) {
            TarviloTheme::set(harness.host(), theme.theme);
            const QImage image = renderWidget(harness.host(), theme.theme.color(TarviloColorToken::desk));
            // An empty return from writeRender() counts as a failed write.
            EXPECT_FALSE(
                writeRender(image, u"search-%1-%2"_qs.arg(name, QLatin1String(theme.name))).isEmpty());
        }
    }

    const SearchRealData* data = nullptr;
};

TEST_F(SearchPanelRenderTest, ReferencesNamesPhrasesAndWords) {
    const std::unique_ptr<SearchPanelHarness> harness = open();
    harness->present();
    SearchPanel& panel = harness->panel();

    // A surah and ayah pair must come first among the items, under an id built from both numbers:
    // 2:255 gives reference-2-255.
    harness->search(u"2:255"_qs);
    ASSERT_EQ(panel.shownArea().kind, AreaKind::resultList);
    EXPECT_EQ(harness->model().items().front().id(), u"reference-2-255"_qs);
    render(*harness, u"reference"_qs);

    harness->search(u"al baqarah"_qs);
    EXPECT_EQ(harness->model().items().front().id(), u"surah-2"_qs);
    render(*harness, u"surahName"_qs);

    // A phrase of 1:2 in plain spelling: its ayah first, its words marked.
    harness->search(u"الحمد لله رب العالمين"_qs);
    ASSERT_TRUE(harness->model().results()->arabic);
    EXPECT_EQ(harness->model().results()->arabic->hits.front().ayah, MushafAyahKey(1, 2));
    render(*harness, u"phrase"_qs);

    // An Indonesian word: the translation's attribution under its title and the more-results caption.
    harness->search(u"pengasih"_qs);
    ASSERT_TRUE(harness->model().results()->translation);
    EXPECT_TRUE(holds(panel, EntryKind::more));
    const auto& entries = panel.list()->entries();
    // The attribution is looked up in the entries the list really draws, so this fails if the
    // model has it but the list leaves it out.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
        return entry.kind == EntryKind::section &&
               entry.detail == harness->model().results()->translation->attribution;
    }));
    render(*harness, u"word"_qs);

    harness->search(u"qqqzzzxxx"_qs);
    EXPECT_EQ(panel.shownArea().kind, AreaKind::emptyResults);
    render(*harness, u"empty"_qs);
}

TEST_F(SearchPanelRenderTest, ARootAndItsDetail) {
    // The root to search for is read from the morphology data itself, so the query is known to
    // exist there. The test stops here if that word has no root.
    const std::optional<WordMorphology> word = data->morphology()->morphologyOfWordLocation(u"2:255:1"_qs);
    ASSERT_TRUE(word && word->root);
    const std::unique_ptr<SearchPanelHarness> harness = open();
    harness->present();
    // The scope is set before the search, so the one search that fire() releases already runs on
    // roots.
    harness->model().setScope(SearchScope::root);
    harness->search(word->root->arabicTrilateral);
    ASSERT_FALSE(harness->model().results()->roots.empty());
    render(*harness, u"root"_qs);

    // Return acts on the selected root, and its detail is loaded as detached work. key() does not
    // drain the queue, so runDetached() has to follow before the detail can be checked.
    harness->key(Qt::Key_Return);
    harness->runDetached();
    ASSERT_EQ(harness->panel().shownArea().kind, AreaKind::rootDetail);
    EXPECT_FALSE(harness->panel().list()->backButtonRect().isEmpty());
    render(*harness, u"rootDetail"_qs);
}

TEST_F(SearchPanelRenderTest, PreparingAndTheArabicInterface) {
    {
        const std::unique_ptr<SearchPanelHarness> harness = open();
        // Without preparation the work stays queued, which holds the panel in its preparing state
        // long enough to draw it. The query is set on the model directly because search() would
        // drain the queue.
        harness->present(false);
        harness->model().setQuery(u"رحمة"_qs);
        EXPECT_EQ(harness->panel().shownArea().kind, AreaKind::preparing);
        render(*harness, u"preparing"_qs);
        harness->runDetached();
    }

    // The Arabic interface lays the panel out right to left.
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    // The language is installed before the harness is built, so the panel's texts are Arabic from
    // the start. Both the language and the layout direction belong to the whole process, and they
    // are set back at the end for the tests that follow.
    ASSERT_TRUE(Localization::install(*qApp, u"ar"_qs));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    {
        const std::unique_ptr<SearchPanelHarness> harness = open();
        harness->host().setLayoutDirection(Qt::RightToLeft);
        harness->present();
        harness->search(u"2:255"_qs);
        // qtTrId() is evaluated while Arabic is installed, so the title is compared with the
        // Arabic text.
        EXPECT_EQ(harness->panel().list()->entries().front().title, qtTrId("search.section.reference"));
        render(*harness, u"arabic"_qs);
    }
    QGuiApplication::setLayoutDirection(direction);
    ASSERT_TRUE(Localization::install(*qApp, u"id"_qs));
}

} // namespace
