#pragma once

#include "data/surahinfo/SurahInfoBlock.h"
#include "data/tafsir/TafsirInfo.h"
#include "data/tafsir/TafsirStore.h"
#include "design/components/RefBadge.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tarvilo {

/// The tafsir tab of the study panel for one ayah: the installed tafsirs for the chooser, the one shown and
/// what to draw. Built synchronously from the tafsir store; no store failure leaves `make`.
struct TafsirPanelContent {
    /// What the tab shows.
    struct Body {
        /// The passage covering the ayah as blocks of plain runs, and the span of ayahs it comments on when
        /// it covers more than one ayah.
        struct Text {
            std::vector<SurahInfoBlock> blocks;
            std::optional<RefBadge::AyahRange> range;
            bool operator==(const Text&) const = default;
        };
        /// No tafsir data: no store, an unreadable or empty catalog.
        struct NotInstalled {
            bool operator==(const NotInstalled&) const = default;
        };
        /// The selected tafsir has no passage for the ayah, or reading it failed.
        struct NoPassage {
            bool operator==(const NoPassage&) const = default;
        };

        static Body text(std::vector<SurahInfoBlock> blocks, std::optional<RefBadge::AyahRange> range) {
            return {Text{std::move(blocks), range}};
        }
        static Body notInstalled() { return {NotInstalled{}}; }
        static Body noPassage() { return {NoPassage{}}; }

        /// The passage, or null for the two empty states.
        const Text* passage() const { return std::get_if<Text>(&value); }
        bool isNotInstalled() const { return std::holds_alternative<NotInstalled>(value); }
        bool isNoPassage() const { return std::holds_alternative<NoPassage>(value); }

        std::variant<Text, NotInstalled, NoPassage> value;
        bool operator==(const Body&) const = default;
    };

    /// Every installed tafsir in the store's order (default first); empty without readable data.
    std::vector<TafsirInfo> catalog;
    /// Absent exactly when `catalog` is empty.
    std::optional<TafsirInfo> selected;
    Body body = Body::notInstalled();

    bool operator==(const TafsirPanelContent&) const = default;

    /// The content for `ayah` with the reader's preferred tafsir. Asks the store at most twice (catalog,
    /// then passage). Any thread.
    static TafsirPanelContent make(const MushafAyahKey& ayah, const std::optional<QString>& preferredId,
                                   const std::shared_ptr<TafsirStore>& store);
};

} // namespace tarvilo
