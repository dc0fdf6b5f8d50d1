#pragma once

#include "data/mushaf/MushafStore.h"
#include "data/tafsir/TafsirStore.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/tafsir/TopicAyahItem.h"
#include "reader/tafsir/TopicItem.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

/// An opened topic with its ayahs in surah and ayah order. Its builders never throw.
struct TopicAyahList {
    TopicItem topic;
    std::vector<TopicAyahItem> items;

    bool operator==(const TopicAyahList&) const = default;

    /// The topic and its ayahs, each surah's name looked up once; none without a store, for an unknown
    /// topic or when a read fails. Runs in a background task.
    static std::optional<TopicAyahList> make(qint64 topicId, const std::shared_ptr<TafsirStore>& tafsirStore,
                                             MushafStore& store);
    /// The ayah's words whose Arabic search key is not empty, joined by single spaces (the end-of-ayah
    /// marker and other words without letters drop out); empty when every word drops, none when the store
    /// fails or has no such ayah.
    static std::optional<QString> arabicText(const MushafAyahKey& ayah, MushafStore& store);
};

} // namespace tarvilo
