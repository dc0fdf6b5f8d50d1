/*
 * Runs the tajweed font and page drawing against a real QUL export, and skips when none is
 * configured. One test registers the font and measures how many of the export's words it covers.
 * The other takes two real pages, gives their words made-up spans, stores them in a temporary
 * SQLite file and reads them back through MushafTajweedSource into a layer that the page view
 * draws. Fonts are registered at the start of each test and unregistered at its end, after the
 * last drawing.
 */
#include "data/tajweed/SQLiteTajweedStore.h"
#include "data/tajweed/TajweedSourceFiles.h"
#include "design/TarviloTheme.h"
#include "platform/QtFontRegistrar.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "reader/tajweed/TajweedColoring.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"
#include "support/TestPaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

using namespace tarvilo;

namespace {

/// Spans made up for drawing: every word gets one rule on one of its clusters, the class and the cluster
/// turning with the word id, and every third word a second rule on its first cluster.
std::vector<TajweedSpan> madeUpSpans(const MushafWord& word) {
    const std::vector<TajweedColoring::Cluster> clusters =
        TajweedColoring::clusters(TajweedColoring::scalars(word.text));
    std::vector<TajweedSpan> spans;
    // An empty cluster list would make the modulo below divide by zero and leave front() with
    // nothing to return.
    if (clusters.empty()) {
        return spans;
    }
    const auto& all = TajweedSourceClasses::allCases();
    // The word id picks the cluster by remainder: word 7 with three clusters gets cluster 1. The
    // same id always gives the same spans, so renders can be compared between runs.
    const auto& cluster = clusters[static_cast<std::size_t>(word.id) % clusters.size()];
    spans.push_back(
        {word.location, cluster.start, cluster.end, all[static_cast<std::size_t>(word.id) % all.size()]});
    // Dividing the id by 3 moves the second rule to another class: word 9 gets classes 9 and 3.
    // When the first rule also fell on cluster 0, as for word 9 with three clusters, the two spans
    // overlap.
    if (word.id % 3 == 0) {
        spans.push_back({word.location, 0, clusters.front().end,
                         all[static_cast<std::size_t>(word.id / 3) % all.size()]});
    }
    // The second span starts at 0 but was appended last, so sorting moves it ahead of a span on a
    // later cluster. Spans with equal starts may come out in either order.
    std::sort(spans.begin(), spans.end(),
              [](const TajweedSpan& a, const TajweedSpan& b) { return a.charStart < b.charStart; });
    return spans;
}

// Holds the export folder and one temporary directory for the whole suite. Both are static because
// the suite hooks run without a test object.
class TajweedRealExportTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = test::qulExportFolder();
        if (folder.isEmpty()) {
            // Returning here skips nothing by itself. It leaves dir null, and SetUp then skips
            // each test.
            return;
        }
        dir = new QTemporaryDir;
    }
    static void TearDownTestSuite() {
        // Deleting the QTemporaryDir also removes its folder from disk, including the SQLite file.
        // After a skipped suite the pointer is null and the delete does nothing.
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests use folder and dir
        // without checking them.
        if (folder.isEmpty()) {
            GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
        }
    }

    static inline QString folder;
    static inline QTemporaryDir* dir = nullptr;
};

TEST_F(TajweedRealExportTest, TheTajweedFontRegistersAndCoversTheWords) {
    QtFontRegistrar registrar;
    TajweedFontRegistry registry(TajweedSourceFiles(folder).font, registrar);
    const std::optional<QString> name = registry.fontName();
    ASSERT_TRUE(name);
    std::cout << "tajweed font: " << name->toStdString() << '\n';

    QFile file(QDir(folder).filePath(u"uthmani-wbw/uthmani.json"_qs));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject words = QJsonDocument::fromJson(file.readAll()).object();
    // A file that fails to parse gives an empty object, so this count also catches broken JSON
    // before coverage is measured.
    ASSERT_EQ(words.size(), 83668);

    // The raw font answers for single characters, independently of registry.covers, which makes
    // the comparison at the end a real cross-check.
    const QRawFont raw = QRawFont::fromFont(MushafNamedFont::font(*name, 12, registrar));
    qint64 covered = 0;
    std::map<char32_t, int> lacking;
    for (auto it = words.constBegin(); it != words.constEnd(); ++it) {
        const QString text = it.value().toObject().value(u"text"_qs).toString();
        if (registry.covers(text)) {
            ++covered;
            continue;
        }
        for (const char32_t scalar : TajweedColoring::scalars(text)) {
            if (!raw.supportsCharacter(scalar)) {
                ++lacking[scalar];
            }
        }
    }
    std::cout << "covered words: " << covered << " of " << words.size() << '\n';
    for (const auto& [scalar, count] : lacking) {
        // Code points are padded to four hex digits, so 0x64B prints as U+064B.
        std::cout << "  lacks U+"
                  << QString::number(uint(scalar), 16).toUpper().rightJustified(4, u'0').toStdString()
                  << " in " << count << " words\n";
    }
    // Integer division puts the bound at 75301 of the 83668 words, so at least 75302 have to be
    // covered.
    EXPECT_GT(covered, words.size() * 9 / 10);
    // Both ways of asking must agree: all words are covered exactly when no character was found
    // lacking.
    EXPECT_EQ(covered == words.size(), lacking.empty());
    registry.unregister();
}

TEST_F(TajweedRealExportTest, PagesOneAndFiftyDrawInTajweedColoursOnThePage) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    ASSERT_NE(edition, nullptr);
    // The page scene draws through the process's registrar, so the tajweed font registers there.
    auto registry = std::make_shared<TajweedFontRegistry>(TajweedSourceFiles(folder).font);
    auto tajweed = std::make_shared<SQLiteTajweedStore>(dir->filePath(u"tajweed.sqlite"_qs), false);

    std::vector<MushafPageContent> pages;
    TajweedDataset dataset;
    for (const qint64 number : {qint64(1), qint64(50)}) {
        pages.push_back(edition->page(number));
        for (const MushafWord& word : pages.back().words()) {
            dataset.words.push_back(TajweedWord{word.id, word.surah, word.ayah, word.position, word.location,
                                                word.text, madeUpSpans(word)});
        }
    }
    // Words were gathered page by page. Sorting makes the ids rise through the whole dataset,
    // whatever order the pages hold them in.
    std::sort(dataset.words.begin(), dataset.words.end(),
              [](const TajweedWord& a, const TajweedWord& b) { return a.wordId < b.wordId; });
    tajweed->replaceAll(
        dataset, TajweedSourceRecord{u"made-up.json"_qs, QString(32, u'0'), QDateTime::currentDateTimeUtc()},
        2);

    const MushafTajweedSource source{tajweed, registry};
    // The time is only printed. No limit is set on it, so a slow machine cannot fail the test.
    QElapsedTimer timer;
    timer.start();
    const std::optional<TajweedWordMap> words = source.words(pages);
    std::cout << "words of pages 1 and 50 loaded in " << timer.nsecsElapsed() / 1000 << " us\n";
    ASSERT_TRUE(words);
    const std::optional<MushafTajweedLayer> layer = source.layer(*words, Qt::LeftToRight);
    ASSERT_TRUE(layer);
    // One layer built from the words of both pages serves all four views, two pages in two themes.
    const auto shared = std::make_shared<const MushafTajweedLayer>(*layer);

    const auto fonts = edition->makeFonts();
    for (const MushafPageContent& page : pages) {
        for (const auto& [theme, name] :
             {std::pair{TarviloTheme::light, "light"}, std::pair{TarviloTheme::dark, "dark"}}) {
            SCOPED_TRACE(testing::Message() << page.number << ' ' << name);
            QWidget host;
            TarviloTheme::set(host, theme);
            MushafPageView view(&host);
            view.setFonts(fonts);
            MushafPageInputs inputs;
            inputs.content = page;
            inputs.labels.pageNumber = QString::number(page.number);
            inputs.scale = 1.5;
            inputs.tajweed = shared;
            view.setInputs(inputs);
            // The size hint is asked for after the inputs are set, so that it can reflect this
            // page and scale. The host then takes the view's size.
            view.resize(view.sizeHint());
            host.resize(view.size());

            int coloured = 0;
            int uncovered = 0;
            for (const MushafPageScene::Word& word : view.scene().words) {
                // Words in other roles are left out, because the total is compared with the page's
                // own word list.
                if (word.role != MushafPageScene::Word::Role::ayah) {
                    continue;
                }
                coloured += std::holds_alternative<MushafPageScene::TajweedText>(word.content) ? 1 : 0;
                uncovered += std::holds_alternative<MushafPageScene::GlyphText>(word.content) ? 1 : 0;
            }
            // Each ayah word must be either tajweed text or page-font glyph text. A word missing
            // from the scene, or holding a third kind of content, makes the sum fall short.
            EXPECT_EQ(coloured + uncovered, static_cast<int>(page.words().size()));
            EXPECT_GT(coloured, uncovered) << "most real words are drawn in the tajweed font";
            // Every word stays inside the text block: the tajweed size keeps lines within their width.
            for (const MushafPageScene::Word& word : view.scene().words) {
                // One unit of slack on each side allows for rounding and for glyphs that slightly
                // overhang.
                EXPECT_GE(word.rect.left(), view.scene().textBlock.left() - 1);
                EXPECT_LE(word.rect.right(), view.scene().textBlock.right() + 1);
            }
            const QImage image = test::renderWidget(host, theme.color(TarviloColorToken::desk));
            EXPECT_FALSE(test::inkBounds(image, theme.color(TarviloColorToken::paper)).isEmpty());
            test::writeRender(image, u"tajweed-real-page-%1-%2"_qs.arg(page.number).arg(QLatin1String(name)));
        }
    }
    // The views went out of scope with each pass of the loop, so none is still drawing with these
    // fonts when they are removed.
    fonts->unregisterAll();
    registry->unregister();
}

} // namespace
