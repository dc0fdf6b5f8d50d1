#pragma once

#include "design/poster/PosterArabicWord.h"
#include "reader/widget/WidgetSnapshot.h"

#include <QString>
#include <variant>
#include <vector>

namespace tarvilo {

class MushafPageFontRegistry;

/// How a daily ayah's Arabic is drawn: as its glyph words in the page fonts, or as plain Arabic text.
struct WidgetArabic {
    /// Glyph words in reading order.
    struct Qpc {
        std::vector<PosterArabicWord> words;

        bool operator==(const Qpc&) const = default;
    };
    struct Text {
        QString text;

        bool operator==(const Text&) const = default;
    };

    std::variant<Qpc, Text> value;

    bool operator==(const WidgetArabic&) const = default;

    /// The glyph words when every word's page font is available under its own name and holds each of the
    /// word's glyphs; else, and without a registry or words, the plain text. A mixture is never drawn.
    /// Registers the page font on first use. GUI thread only.
    static WidgetArabic resolve(const WidgetSnapshot::DailyAyah& ayah, MushafPageFontRegistry* fonts);

private:
    static bool hasGlyphs(const QString& glyph, const QString& fontName, MushafPageFontRegistry& fonts);
};

} // namespace tarvilo
