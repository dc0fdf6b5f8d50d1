#pragma once

#include "data/tafsir/TafsirStore.h"
#include "data/translation/IndonesianTranslation.h"
#include "reader/ayahmenu/TranslationCard.h"
#include "reader/library/NoteLinkResult.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/tafsir/SameThemeContent.h"
#include "reader/tafsir/SimilarAyahContent.h"
#include "reader/tafsir/TafsirPanelContent.h"
#include "reader/tafsir/TopicAyahList.h"
#include "reader/tafsir/TopicItem.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarvilo {

/// The view state of one opening of the study panel, shared by its three tabs: the tabs read it and write
/// it through the panel, and keep nothing of their own but their widgets. It starts at these values each
/// time the panel is built and goes with the panel.
struct TadabburPanelState {
    /// The panel's tabs, in the order of the tab bar.
    enum class Tab { tafsir, related, notes };

    /// What the content load depends on.
    struct LoadKey {
        MushafAyahKey ayah;
        std::optional<QString> tafsirId;
        IndonesianTranslation translation = IndonesianTranslation::kemenag;
        bool operator==(const LoadKey&) const = default;
    };

    Tab tab = Tab::tafsir;

    // Loaded together for one load key.
    std::optional<TafsirPanelContent> tafsirContent;
    std::optional<SimilarAyahContent> similarContent;
    std::optional<TranslationCard> translationCard;
    std::optional<SameThemeContent> themeContent;

    bool topicsExpanded = false;
    bool showsWideReader = false;
    std::optional<TopicItem> openTopic;
    std::optional<TopicAyahList> topicList;
    /// None until the first load calls the opener; then what it gave, a null store included (it is not asked
    /// again while the panel stays open).
    std::optional<std::shared_ptr<TafsirStore>> openedTafsirStore;

    // The notes tab's inline fields.
    bool isAddingTag = false;
    QString tagDraft;
    bool isAddingLink = false;
    QString linkDraft;
    /// The last failed link commit; never `NoteLinkAdded`.
    std::optional<NoteLinkResult> linkError;

    /// The opened tafsir store, null when none was found or it is not opened yet.
    std::shared_ptr<TafsirStore> tafsirStore() const { return openedTafsirStore.value_or(nullptr); }
    std::optional<qint64> openTopicId() const {
        return openTopic ? std::optional(openTopic->id) : std::nullopt;
    }
    /// Closes the tag and link fields, clears both drafts and the link error.
    void resetInputs() {
        isAddingTag = false;
        isAddingLink = false;
        tagDraft.clear();
        linkDraft.clear();
        linkError.reset();
    }
};

} // namespace tarvilo
