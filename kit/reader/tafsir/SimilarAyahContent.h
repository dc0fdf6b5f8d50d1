#pragma once

#include "data/mushaf/MushafStore.h"
#include "data/tafsir/TafsirStore.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/tafsir/SimilarAyahItem.h"

#include <memory>
#include <variant>
#include <vector>

namespace tarvilo {

/// The ayahs whose wording resembles the studied ayah, best first, each with its page and marked words.
/// Built synchronously; no store failure leaves `make`.
struct SimilarAyahContent {
    struct Body {
        /// At least one similar ayah, best first.
        struct Items {
            std::vector<SimilarAyahItem> items;
            bool operator==(const Items&) const = default;
        };
        /// No tafsir store, or its similar ayahs cannot be read.
        struct NotInstalled {
            bool operator==(const NotInstalled&) const = default;
        };
        /// No similar ayah of this ayah could be shown.
        struct None {
            bool operator==(const None&) const = default;
        };

        static Body items(std::vector<SimilarAyahItem> items) { return {Items{std::move(items)}}; }
        static Body notInstalled() { return {NotInstalled{}}; }
        static Body none() { return {None{}}; }

        /// The similar ayahs, or null for the two empty states.
        const std::vector<SimilarAyahItem>* itemsValue() const {
            const Items* value = std::get_if<Items>(&this->value);
            return value ? &value->items : nullptr;
        }
        bool isNotInstalled() const { return std::holds_alternative<NotInstalled>(value); }
        bool isNone() const { return std::holds_alternative<None>(value); }

        std::variant<Items, NotInstalled, None> value;
        bool operator==(const Body&) const = default;
    };

    Body body = Body::notInstalled();

    bool operator==(const SimilarAyahContent&) const = default;

    /// The similar ayahs of `ayah` by score, equal scores in stored order; an ayah whose words or page the
    /// edition cannot give is left out. Costs three reads of `store` per similar ayah. Any thread.
    static SimilarAyahContent make(const MushafAyahKey& ayah, const std::shared_ptr<TafsirStore>& tafsirStore,
                                   MushafStore& store);
};

} // namespace tarvilo
