#include "data/mushaf/MushafWordFeed.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace tarvilo;

namespace {

// `count` words whose numbers and texts tell them apart.
MushafWordTable numberedWords(std::size_t count) {
    MushafWordTable words;
    for (std::size_t index = 0; index < count; ++index) {
        const auto id = static_cast<qint64>(index + 1);
        const std::string name = std::to_string(id);
        words.append({id, id % 114 + 1, id % 286 + 1, id % 7 + 1}, "l" + name, "g" + name, "t" + name);
    }
    return words;
}

// Every word of the batches, in the order taken.
std::vector<MushafWord> takeAll(MushafWordFeed& feed, std::size_t& batches) {
    std::vector<MushafWord> taken;
    while (const std::optional<MushafWordTable> batch = feed.nextBatch()) {
        ++batches;
        EXPECT_LE(batch->size(), MushafWordFeed::batchSize);
        for (MushafWord& word : batch->words()) {
            taken.push_back(std::move(word));
        }
    }
    return taken;
}

TEST(MushafWordFeedTest, TheWriterTakesEveryWordInTheOrderHandedThenTheEnding) {
    // More words than the feed holds at once, handed in runs that do not fall on batch bounds.
    const std::size_t count = MushafWordFeed::batchSize * 5 + 17;
    const MushafWordTable words = numberedWords(count);
    const MushafDataset dataset;
    const std::vector<MushafSourceRecord> sources;
    MushafWordFeed feed(1);
    std::thread reader([&] {
        for (std::size_t from = 0; from < count; from += 300) {
            feed.hand(words, from, std::min(count, from + 300));
        }
        feed.finish({&dataset, &words, &sources, true});
    });
    std::size_t batches = 0;
    const std::vector<MushafWord> taken = takeAll(feed, batches);
    reader.join();
    EXPECT_EQ(taken, words.words());
    EXPECT_EQ(batches, 6U);
    EXPECT_EQ(feed.handedCount(), count);
    const std::optional<MushafWordFeed::Ending> ending = feed.ending();
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->words, &words);
    EXPECT_EQ(ending->dataset, &dataset);
    EXPECT_EQ(ending->sources, &sources);
    EXPECT_TRUE(ending->batchesHoldWords);
}

TEST(MushafWordFeedTest, AnAbandonedFeedEndsWithoutAnEndingAndAStoppedWriterNeverHoldsTheReaderUp) {
    const MushafWordTable words = numberedWords(MushafWordFeed::batchSize * 3);
    {
        // The reader gives up after handing words over: the writer is told there is nothing to write.
        MushafWordFeed feed(8);
        feed.hand(words, 0, words.size());
        feed.abandon();
        std::size_t batches = 0;
        EXPECT_TRUE(takeAll(feed, batches).empty());
        EXPECT_FALSE(feed.ending());
    }
    {
        // The writer gives up (its write failed) while the reader hands over more than the feed holds:
        // the reader goes on to its end, and what it hands over is dropped.
        MushafWordFeed feed(1);
        feed.stop();
        std::thread reader([&] {
            feed.hand(words, 0, words.size());
            feed.abandon();
        });
        reader.join();
        std::size_t batches = 0;
        EXPECT_TRUE(takeAll(feed, batches).empty());
        EXPECT_FALSE(feed.ending());
    }
}

TEST(MushafWordFeedTest, PartsGoToTheWriterBeforeWaitingBatchesAndAreDroppedWithAnAbandonedFeed) {
    const MushafWordTable words = numberedWords(MushafWordFeed::batchSize * 2);
    MushafWordFeed::Part metadata{MushafWordFeed::Part::Kind::metadata, {}};
    metadata.dataset.surahs.push_back(
        {1, u"الفاتحة"_qs, u"Al-Fatihah"_qs, u"Al-Fātiĥah"_qs, 5, u"makkah"_qs, 7, true});
    MushafWordFeed::Part layout{MushafWordFeed::Part::Kind::layout, {}};
    layout.dataset.lines.push_back({1, 1, MushafLineType::surahName, true, 1, {}, {}, {}});
    {
        MushafWordFeed feed(4);
        feed.hand(words, 0, MushafWordFeed::batchSize);
        feed.handPart(metadata);
        feed.hand(words, MushafWordFeed::batchSize, words.size());
        feed.handPart(layout);
        const MushafDataset dataset;
        const std::vector<MushafSourceRecord> sources;
        feed.finish({&dataset, &words, &sources, true});
        // Both parts first, in the order handed, then the batches in theirs.
        std::vector<std::string> order;
        std::vector<MushafWord> taken;
        while (std::optional<MushafWordFeed::Item> item = feed.next()) {
            if (const auto* part = std::get_if<MushafWordFeed::Part>(&*item)) {
                const bool isMetadata = part->kind == MushafWordFeed::Part::Kind::metadata;
                order.push_back(isMetadata ? "metadata" : "layout");
                EXPECT_EQ(part->dataset, isMetadata ? metadata.dataset : layout.dataset);
            } else {
                order.push_back("words");
                for (MushafWord& word : std::get<MushafWordTable>(*item).words()) {
                    taken.push_back(std::move(word));
                }
            }
        }
        EXPECT_EQ(order, (std::vector<std::string>{"metadata", "layout", "words", "words"}));
        EXPECT_EQ(taken, words.words());
        EXPECT_TRUE(feed.ending());
    }
    {
        // A writer that takes only batches passes over the parts.
        MushafWordFeed feed(4);
        feed.handPart(metadata);
        feed.hand(words, 0, words.size());
        feed.handPart(layout);
        feed.abandon();
        std::size_t batches = 0;
        EXPECT_TRUE(takeAll(feed, batches).empty());
        EXPECT_FALSE(feed.next());
    }
    {
        MushafWordFeed feed(4);
        feed.handPart(metadata);
        feed.hand(words, 0, words.size());
        const MushafDataset dataset;
        const std::vector<MushafSourceRecord> sources;
        feed.finish({&dataset, &words, &sources, true});
        std::size_t batches = 0;
        EXPECT_EQ(takeAll(feed, batches), words.words());
        EXPECT_EQ(batches, 2U);
    }
}

} // namespace
