/*
 * Collects the themes and topics that contain an ayah. The result tells three cases apart: default
 * content when there is no usable study data, an explicit none when the data has nothing for this
 * ayah, and otherwise the items found.
 */
#include "reader/tafsir/SameThemeContent.h"

#include "reader/tafsir/StudyContentLookup.h"

#include <exception>

namespace tarvilo {

SameThemeContent SameThemeContent::make(const MushafAyahKey& ayah,
                                        const std::shared_ptr<TafsirStore>& tafsirStore, MushafStore& store) {
    if (!tafsirStore) {
        return {};
    }
    // The totals are read first because empty lookups alone could not tell a store without data
    // from an ayah without matches.
    try {
        const qint64 themeCount = tafsirStore->themeCount();
        const qint64 topicCount = tafsirStore->topicCount();
        if (themeCount == 0 && topicCount == 0) {
            return {};
        }
    } catch (const std::exception&) {
        return {};
    }
    const AyahLocation location{ayah.surah, ayah.ayah};
    const QString surahName = StudyContentLookup::surahName(store, ayah.surah);

    // Themes and topics fail separately: an error empties its own list, and the other can still be
    // shown.
    std::vector<ThemeItem> themes;
    try {
        for (const AyahThemeRange& range : tafsirStore->themesContaining(location)) {
            themes.push_back(
                ThemeItem{range.title, surahName, {range.surah, range.ayahFrom}, {range.surah, range.ayahTo}});
        }
    } catch (const std::exception&) {
        themes.clear();
    }
    std::vector<TopicItem> topics;
    try {
        for (const AyahTopic& topic : tafsirStore->topicsContaining(location)) {
            topics.push_back(TopicItem::from(topic));
        }
    } catch (const std::exception&) {
        topics.clear();
    }
    if (themes.empty() && topics.empty()) {
        return {Body::none()};
    }
    return {Body::items(std::move(themes), std::move(topics))};
}

// Keeps the given order and cuts only a longer list, so the end iterator stays within the vector.
std::vector<TopicItem> SameThemeContent::visibleTopics(const std::vector<TopicItem>& topics, bool expanded) {
    if (expanded || topics.size() <= std::size_t(initialTopicLimit)) {
        return topics;
    }
    return {topics.begin(), topics.begin() + initialTopicLimit};
}

} // namespace tarvilo
