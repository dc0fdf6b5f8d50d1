#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "reader/ayah/AyahRowContent.h"
#include "reader/ayah/AyahTranslationSource.h"
#include "reader/ayah/AyahWordFonts.h"
#include "reader/ayahmenu/AyahMenuActions.h"
#include "reader/mushaf/MushafHighlight.h"
#include "reader/mushaf/MushafPageSource.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/tajweed/TajweedText.h"
#include "versereader/AyahRowArabic.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class AyahRowActionButton;
class Clipboard;
class MushafPageFontRegistry;
class TarviloIconButton;
struct MushafTajweedSource;

/// One ayah of the verse-by-verse reader as a card: the ayah number in a round badge, the Arabic text, the
/// translation with its footnotes and attribution line, and, while the ayah is selected, a row of actions
/// with a close button. Made, it loads its content at once and holds the page fonts its words lie on;
/// destroyed, it releases exactly those. A change of ayah, of the list's translation or of tajweed loads
/// again; every other change only repaints, and a new highlight repaints only when it changes this ayah's
/// colours. A click on the card selects; the row never changes the reading position itself.
class AyahRowView : public QWidget {
    Q_OBJECT
public:
    /// What the reader hands the row.
    struct Inputs {
        MushafAyahKey key;
        MushafPageSource source;
        /// The list's translation; none: the row shows its translation as missing.
        std::optional<AyahTranslationSource> translations;
        double fontScale = 1;
        MushafHighlight highlight;
        bool isSelected = false;
        /// Only changes the bookmark action's title.
        bool isBookmarked = false;
        AyahMenuActions actions;
        /// The translation a copy puts on the clipboard.
        IndonesianTranslation translation = IndonesianTranslation::kemenag;
        /// Present only while tajweed colours are shown.
        std::shared_ptr<MushafTajweedSource> tajweed;
    };

    /// What a load depends on.
    struct LoadKey {
        MushafAyahKey key;
        std::optional<IndonesianTranslation> kind;
        bool showsTajweed = false;
        bool operator==(const LoadKey&) const = default;
    };

    static constexpr qreal horizontalPadding = 24;
    static constexpr qreal verticalPadding = 16;
    static constexpr qreal spacing = 8;
    static constexpr qreal badgeSize = 28;
    static constexpr qreal badgeGap = 16;
    /// The translation block and the action row start under the Arabic column.
    static constexpr qreal blockIndent = badgeSize + badgeGap;
    static constexpr qreal minimumHeight = 60;
    /// The empty Arabic box of a row whose ayah is not loaded.
    static constexpr qreal emptyArabicHeight = 56;
    static constexpr qreal cornerRadius = 16;

    struct Scene {
        QSizeF size;
        QRectF card;
        QColor fill;
        QColor border;
        qreal borderWidth = 1;
        QRectF badge;
        QColor badgeFill;
        QRectF badgeText;
        QColor badgeTextColor;
        /// The Arabic column; the laid-out text's box starts at its top left.
        QRectF arabic;
        /// The band behind tajweed text, hugging it (corner radius 4).
        std::optional<QRectF> band;
        std::optional<QColor> bandColor;
        /// The translation block, once the ayah is loaded.
        std::optional<QRectF> translation;
        std::optional<QRectF> verse;
        std::optional<QRectF> divider;
        std::optional<QRectF> footnotes;
        std::optional<QRectF> attribution;
        /// The text saying the translation is missing.
        std::optional<QRectF> missing;
        /// The action buttons in order, then the close button; empty while not selected.
        std::vector<QRectF> actions;
        std::optional<QRectF> close;
    };

    AyahRowView(const Inputs& inputs, Clipboard* clipboard, QWidget* parent = nullptr);
    ~AyahRowView() override;

    /// Takes the reader's inputs: loads again when the load key changed, repaints when what shows changed.
    void setInputs(const Inputs& inputs);
    const Inputs& inputs() const { return inputs_; }
    LoadKey loadKey() const;

    std::function<void()> onSelect;
    std::function<void()> onClose;

    // State, for the reader and for tests.
    const std::optional<AyahRowContent>& content() const { return content_; }
    const std::optional<TajweedWordMap>& tajweedWords() const { return tajweedWords_; }
    const std::optional<std::vector<AyahWordFonts::Entry>>& glyphEntries() const { return glyphEntries_; }
    const std::vector<qint64>& heldPages() const { return heldPages_; }
    /// How many loads ran.
    int loadCount() const { return loadCount_; }
    /// How many repaints the inputs asked for.
    int repaintCount() const { return repaintCount_; }
    /// The Arabic text as drawn now; none while the ayah is not loaded.
    const std::optional<AyahRowArabic>& arabic() const { return arabic_; }
    const std::vector<AyahRowActionButton*>& actionButtons() const { return actionButtons_; }
    TarviloIconButton* closeButton() const { return close_; }

    Scene scene() const;
    Scene scene(qreal width) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    /// The texts under the Arabic, laid out in the block's width.
    struct TranslationTexts {
        std::optional<TarviloTextBlock> verse;
        std::optional<TarviloTextBlock> footnotes;
        std::optional<TarviloTextBlock> attribution;
        std::optional<TarviloTextBlock> missing;
    };

    MushafGlyphSource glyphSource() const;
    void load();
    void holdFonts(const AyahRowContent& content);
    void releaseFonts();
    /// The Arabic text for the current content and inputs, reusing the shaped text when only colours differ.
    void rebuildArabic();
    void rebuildTranslationTexts();
    void rebuildActions();
    void updateAccessibility();
    void placeButtons();
    /// The Arabic text laid out in the column of a row `width` wide (mutable cache).
    AyahRowArabic* arabicFor(qreal width) const;
    TranslationTexts& textsFor(qreal width) const;

    Inputs inputs_;
    Clipboard* clipboard_;
    std::optional<AyahRowContent> content_;
    std::optional<TajweedWordMap> tajweedWords_;
    std::optional<std::vector<AyahWordFonts::Entry>> glyphEntries_;
    std::vector<qint64> heldPages_;
    std::shared_ptr<MushafPageFontRegistry> heldFonts_;
    int loadCount_ = 0;
    int repaintCount_ = 0;

    mutable std::optional<AyahRowArabic> arabic_;
    mutable TranslationTexts texts_;
    mutable qreal textsWidth_ = -1;
    TarviloTextBlock badgeText_;

    std::vector<AyahRowActionButton*> actionButtons_;
    TarviloIconButton* close_ = nullptr;
    bool pressed_ = false;
};

} // namespace tarvilo
