/*
 * Opens a topic with two tafsir reads, the topic and then its ayahs, and adds the surah names from
 * the mushaf store. The rows carry no ayah text; `arabicText` reads that separately, one ayah per
 * call.
 */
#include "reader/tafsir/TopicAyahList.h"

#include "data/text/ArabicText.h"
#include "reader/tafsir/StudyContentLookup.h"

#include <QStringList>
#include <exception>
#include <map>

namespace tarvilo {

std::optional<TopicAyahList> TopicAyahList::make(qint64 topicId, const std::shared_ptr<TafsirStore>& tafsirStore,
                                                 MushafStore& store) {
    if (!tafsirStore) {
        return std::nullopt;
    }
    std::optional<AyahTopic> topic;
    std::vector<AyahLocation> ayahs;
    try {
        topic = tafsirStore->topic(topicId);
        if (!topic) {
            return std::nullopt;
        }
        ayahs = tafsirStore->topicAyahs(topicId);
    } catch (const std::exception&) {
        // A failure of the second read discards the topic already found, so a list is never
        // returned with its ayahs missing because of an error.
        return std::nullopt;
    }
    TopicAyahList list{TopicItem::from(*topic), {}};
    list.items.reserve(ayahs.size());
    // Lives for this call only. It also holds the number used when a name lookup fails, so a
    // failing surah is not asked for again on its next ayah.
    std::map<qint64, QString> surahNames;
    for (const AyahLocation& location : ayahs) {
        auto name = surahNames.find(location.surah);
        if (name == surahNames.end()) {
            name = surahNames.emplace(location.surah, StudyContentLookup::surahName(store, location.surah)).first;
        }
        list.items.push_back(TopicAyahItem{{location.surah, location.ayah}, name->second});
    }
    return list;
}

std::optional<QString> TopicAyahList::arabicText(const MushafAyahKey& ayah, MushafStore& store) {
    std::optional<std::vector<QString>> texts;
    try {
        texts = store.ayahWordTexts(ayah.surah, ayah.ayah);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!texts) {
        return std::nullopt;
    }
    QStringList words;
    for (QString& text : *texts) {
        if (ArabicText::hasSearchKey(text)) {
            words.append(std::move(text));
        }
    }
    return words.join(QLatin1Char(' '));
}

} // namespace tarvilo
