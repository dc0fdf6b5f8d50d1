#pragma once

#include "data/tafsir/TafsirModels.h"

#include <QString>
#include <optional>

namespace tarvilo {

/// One topic that lists the studied ayah, or the topic of an opened ayah list.
struct TopicItem {
    /// The topic's identity.
    qint64 id = 0;
    QString name;
    /// Absent when the source has none.
    std::optional<QString> arabicName;
    /// As stored.
    qint64 ayahCount = 0;
    bool isThematic = false;

    /// The topic as the store reads it; the ontology flag is dropped.
    static TopicItem from(const AyahTopic& topic) {
        return {topic.id, topic.name, topic.arabicName, topic.ayahCount, topic.isThematic};
    }

    bool operator==(const TopicItem&) const = default;
};

} // namespace tarvilo
