/*
 * Imports a generated morphology export for the words of a real QUL export and checks the counts
 * and links that come out. The Quran text is imported first, because its words shape the generated
 * databases and its location-to-id map ties the morphology rows to word ids. The store is then
 * read back from several sides: all roots, one word, and the words of one root. Without the export
 * folder in the environment the test is skipped.
 */
#include "data/morphology/MorphologyImporter.h"
#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "data/text/ArabicText.h"
#include "support/MorphologyExportBuilder.h"
#include "support/TestPaths.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

using namespace tarvilo;

namespace {

TEST(MorphologyRealExportTest, AGeneratedExportImportsAgainstTheRealWordMap) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir dir;
    auto mushaf = std::make_shared<SQLiteMushafStore>(dir.filePath(u"mushaf.sqlite"_qs), false);
    VarozaVmporter(mushaf).importQUL(QULSourceFiles(folder, MushafLayoutEdition::madinah1405), false,
                                     QDateTime::currentDateTimeUtc());
    const std::vector<MushafSharedText::Word> words = mushaf->sharedText().words;
    const QHash<QString, qint64> wordIds = mushaf->wordIdsByLocation();
    qint64 lettered = 0;
    for (const MushafSharedText::Word& word : words) {
        // Counts the words that hold Arabic letters; this number is what the import has to report
        // for words, lemma links and stem links.
        lettered += ArabicText::containsArabicLetters(word.text) ? 1 : 0;
    }

    const MorphologySourceFiles files(dir.filePath(u"export"_qs));
    // Writes the three databases from the same words that the id map covers, so each generated
    // location can be resolved.
    test::MorphologyExportBuilder::generated(words).write(files);
    auto store = std::make_shared<SQLiteMorphologyStore>(dir.filePath(u"morphology.sqlite"_qs), false);
    QElapsedTimer timer;
    timer.start();
    const MorphologyImportResult result =
        MorphologyImporter(store).importQUL(files, wordIds, false, QDateTime::currentDateTimeUtc());
    const qint64 elapsed = timer.elapsed();
    RecordProperty("import_ms", static_cast<int>(elapsed));
    std::cout << "[ import   ] generated morphology of " << lettered << " words imported in " << elapsed
              << " ms\n";

    const std::optional<MorphologyImportSummary> summary = result.summary();
    ASSERT_TRUE(summary);
    // The counts of roots, lemmas and stems are those the generator produces, not figures of a
    // published data set.
    EXPECT_EQ(summary->roots, 1700);
    EXPECT_EQ(summary->lemmas, 4800);
    EXPECT_EQ(summary->stems, 6000);
    EXPECT_EQ(summary->words, lettered);
    EXPECT_EQ(summary->lemmaLinks, lettered);
    EXPECT_EQ(summary->stemLinks, lettered);
    // Some lettered words have no root, so the root links stay strictly below the word count but
    // above half of it.
    EXPECT_GT(summary->rootLinks, lettered / 2);
    EXPECT_LT(summary->rootLinks, lettered);

    // Every root has a distinct key of three or four letters.
    QSet<QString> keys;
    for (const MorphologyRoot& root : store->allRoots()) {
        const qsizetype length = root.searchKey().size();
        EXPECT_TRUE(length == 3 || length == 4) << root.arabicTrilateral.toStdString();
        // The key has one character per letter here, so a root that lost or gained a letter in
        // folding would show up.
        EXPECT_EQ(root.letters().size(), static_cast<std::size_t>(length));
        keys.insert(root.searchKey());
    }
    EXPECT_EQ(keys.size(), 1700);

    const std::optional<WordMorphology> word = store->morphologyOfWordLocation(u"2:255:1"_qs);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->wordId, wordIds.value(u"2:255:1"_qs));
    ASSERT_TRUE(word->lemma);
    ASSERT_TRUE(word->stem);
    // The chosen word may have no root; root 1 then stands in, so that the checks of the word list
    // still have something to read.
    const qint64 rootId = word->root ? word->root->id : 1;
    const std::vector<MorphologyWordRef> rootWords = store->wordsWithRoot(rootId);
    ASSERT_FALSE(rootWords.empty());
    EXPECT_TRUE(std::is_sorted(rootWords.begin(), rootWords.end(),
                               [](const auto& a, const auto& b) { return a.wordId < b.wordId; }));
    // The count stored with the root has to agree with the rows that link to it.
    EXPECT_EQ(store->root(rootId)->wordsCount, static_cast<qint64>(rootWords.size()));
    for (const MorphologyWordRef& ref : rootWords) {
        EXPECT_EQ(wordIds.value(ref.location), ref.wordId);
    }
    EXPECT_FALSE(store->topLemmas(rootId, 3).empty());
    // The end-of-ayah marker of 1:1 has no letters and stays unlinked.
    EXPECT_FALSE(store->morphologyOfWordLocation(u"1:1:5"_qs));
}

} // namespace
