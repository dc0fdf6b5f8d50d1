#pragma once

#include "data/mushaf/MushafStore.h"
#include "data/tafsir/TafsirStore.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/tafsir/ThemeItem.h"
#include "reader/tafsir/TopicItem.h"

#include <memory>
#include <variant>
#include <vector>

namespace tarvilo {

/// The themes and topics of the studied ayah, for the related tab of the study panel. Built synchronously;
/// no store failure leaves `make`.
struct SameThemeContent {
    struct Body {
        /// At least one of the two lists is not empty.
        struct Items {
            /// Narrowest range first.
            std::vector<ThemeItem> themes;
            /// Thematic topics first, then smaller ones, then by id.
            std::vector<TopicItem> topics;
            bool operator==(const Items&) const = default;
        };
        /// No theme or topic data: no store, unreadable counts, or neither themes nor topics stored.
        struct NotInstalled {
            bool operator==(const NotInstalled&) const = default;
        };
        /// Data is installed but nothing holds this ayah.
        struct None {
            bool operator==(const None&) const = default;
        };

        static Body items(std::vector<ThemeItem> themes, std::vector<TopicItem> topics) {
            return {Items{std::move(themes), std::move(topics)}};
        }
        static Body notInstalled() { return {NotInstalled{}}; }
        static Body none() { return {None{}}; }

        /// The two lists, or null for the two empty states.
        const Items* itemsValue() const { return std::get_if<Items>(&value); }
        bool isNotInstalled() const { return std::holds_alternative<NotInstalled>(value); }
        bool isNone() const { return std::holds_alternative<None>(value); }

        std::variant<Items, NotInstalled, None> value;
        bool operator==(const Body&) const = default;
    };

    /// Topics shown before the list is expanded.
    static constexpr int initialTopicLimit = 6;

    Body body = Body::notInstalled();

    bool operator==(const SameThemeContent&) const = default;

    /// The themes and topics holding `ayah`; surah names come from `store`. Any thread.
    static SameThemeContent make(const MushafAyahKey& ayah, const std::shared_ptr<TafsirStore>& tafsirStore,
                                 MushafStore& store);
    /// The whole list when expanded or short enough, else its first `initialTopicLimit` entries.
    static std::vector<TopicItem> visibleTopics(const std::vector<TopicItem>& topics, bool expanded);
};

} // namespace tarvilo
