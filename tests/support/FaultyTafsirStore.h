/*
 * Sits between the code under test and a tafsir store, so that chosen reads can fail while the
 * data stays real. A read with an Operation value passes through check before the wrapped store is
 * asked. Replacements and the remaining reads are forwarded directly, so a test can fill the store
 * through the wrapper whatever `failing` holds.
 */
#pragma once

#include "data/tafsir/TafsirStore.h"

#include <map>
#include <memory>
#include <set>

namespace tarvilo::test {

/// Passes every call on to a tafsir store, except the chosen operations, which throw SQLiteStoreError;
/// counts the reads.
class FaultyTafsirStore final : public TafsirStore {
public:
    // Lists only the reads that are counted and can fail. To make another method fail, add its
    // value here and call check in it before forwarding.
    enum class Operation {
        themesContaining,
        topicsContaining,
        topicAyahs,
        topic,
        themeCount,
        topicCount,
        catalog,
        passage,
        similarAyahs
    };

    // Takes a share of the store, which must not be null because the methods dereference it
    // untested.
    explicit FaultyTafsirStore(std::shared_ptr<TafsirStore> store) : store_(std::move(store)) {}

    // Looked up at each checked call, so a change takes effect from the next one; emptying the set
    // makes the reads work again.
    std::set<Operation> failing;
    /// How often each operation was called, failing calls included.
    std::map<Operation, int> calls;

    void replaceTopics(const std::vector<AyahTopicRecord>& records,
                       const TafsirSourceRecord& source) override {
        store_->replaceTopics(records, source);
    }
    void replaceThemes(const std::vector<AyahThemeRange>& ranges, const TafsirSourceRecord& source) override {
        store_->replaceThemes(ranges, source);
    }
    std::vector<AyahThemeRange> themesContaining(const AyahLocation& location) override {
        // check has to come first: if it throws, the return below is not reached and the wrapped
        // store is not asked.
        check(Operation::themesContaining);
        return store_->themesContaining(location);
    }
    std::vector<AyahTopic> topicsContaining(const AyahLocation& location) override {
        check(Operation::topicsContaining);
        return store_->topicsContaining(location);
    }
    std::vector<AyahLocation> topicAyahs(qint64 topicId) override {
        check(Operation::topicAyahs);
        return store_->topicAyahs(topicId);
    }
    std::optional<AyahTopic> topic(qint64 id) override {
        check(Operation::topic);
        return store_->topic(id);
    }
    qint64 themeCount() override {
        check(Operation::themeCount);
        return store_->themeCount();
    }
    qint64 topicCount() override {
        check(Operation::topicCount);
        return store_->topicCount();
    }
    // Not counted, unlike topicCount: after one call of each, `calls` holds 1 for topicCount and
    // nothing for this method.
    qint64 topicAyahPairCount() override { return store_->topicAyahPairCount(); }
    void replaceTafsir(const TafsirInfo& info, const std::vector<TafsirPassage>& passages,
                       const TafsirSourceRecord& source) override {
        store_->replaceTafsir(info, passages, source);
    }
    void replaceSimilarAyahs(const std::vector<SimilarAyah>& rows,
                             const TafsirSourceRecord& source) override {
        store_->replaceSimilarAyahs(rows, source);
    }
    std::vector<TafsirSourceRecord> sources() override { return store_->sources(); }
    std::vector<TafsirInfo> catalog() override {
        check(Operation::catalog);
        return store_->catalog();
    }
    std::optional<TafsirInfo> defaultTafsir() override { return store_->defaultTafsir(); }
    std::optional<TafsirPassage> passage(const QString& tafsirId, qint64 surah, qint64 ayah) override {
        check(Operation::passage);
        return store_->passage(tafsirId, surah, ayah);
    }
    qint64 passageCount(const QString& tafsirId) override { return store_->passageCount(tafsirId); }
    qint64 coveredAyahCount(const QString& tafsirId) override { return store_->coveredAyahCount(tafsirId); }
    std::vector<SimilarAyah> similarAyahs(qint64 surah, qint64 ayah) override {
        check(Operation::similarAyahs);
        return store_->similarAyahs(surah, ayah);
    }
    qint64 similarAyahSourceCount() override { return store_->similarAyahSourceCount(); }
    qint64 similarAyahPairCount() override { return store_->similarAyahPairCount(); }

private:
    // Adds 1 to the operation's count, then throws SQLiteStoreError when the operation is in
    // `failing`.
    void check(Operation operation);

    std::shared_ptr<TafsirStore> store_;
};

} // namespace tarvilo::test
