#pragma once

#include "reader/ReadingTextSize.h"
#include "reader/ayahmenu/TranslationCard.h"

#include <QWidget>
#include <optional>

namespace tarvilo {

class Clipboard;
class FootnoteDivider;
class TarviloLabel;
class TarviloSelectableText;

/// The ayah's translation above a tafsir: a heading, the verse with its footnote markers drawn small and
/// raised, the footnotes under a short rule, and the translation's attribution. Verse and footnotes follow
/// the long-text size and can be selected; heading, attribution and the two missing texts keep their size.
class TafsirTranslationBlock : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 8;

    /// The text shown instead of a verse: "translation.card.empty" when no translation is installed,
    /// "translation.card.verseMissing" when the chosen one lacks the verse; none with a verse or no card.
    static std::optional<const char*> missingKey(const std::optional<TranslationCard>& card);

    TafsirTranslationBlock(std::optional<TranslationCard> card, ReadingTextSize textSize,
                           Clipboard* clipboard = nullptr, QWidget* parent = nullptr);

    const std::optional<TranslationCard>& card() const { return card_; }
    /// Sets the verse and the footnotes again at another size, in the same widgets.
    void setTextSize(ReadingTextSize textSize);

    /// Null without a verse.
    TarviloSelectableText* verse() const { return verse_; }
    /// Null without footnotes.
    FootnoteDivider* divider() const { return divider_; }
    TarviloSelectableText* footnotes() const { return footnotes_; }
    TarviloLabel* attribution() const { return attribution_; }
    /// The missing text; null with a verse.
    TarviloLabel* missing() const { return missing_; }

private:
    std::optional<TranslationCard> card_;
    TarviloSelectableText* verse_ = nullptr;
    FootnoteDivider* divider_ = nullptr;
    TarviloSelectableText* footnotes_ = nullptr;
    TarviloLabel* attribution_ = nullptr;
    TarviloLabel* missing_ = nullptr;
};

} // namespace tarvilo
