#pragma once

#include "data/mushaf/MushafStore.h"
#include "design/components/RefBadge.h"
#include "reader/ReadingTextSize.h"
#include "reader/ayahmenu/TranslationCard.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/tafsir/TafsirPanelContent.h"
#include "study/TafsirPicker.h"
#include "study/TafsirTranslationBlock.h"
#include "surahinfo/SurahInfoBodyView.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <optional>
class QVBoxLayout;

namespace tarvilo {

class LongTextSizeControl;
class TadabburPanel;
class TarviloButton;
class TarviloIconButton;

/// The study panel's tafsir tab: the text-size buttons with the button that widens the passage into the wide
/// sheet, the ayah's translation, the tafsir picker and the framed passage with its range and attribution.
/// Without tafsir data it shows the not-installed message instead. Nothing before the panel's first load.
/// Reads the panel's state; its choices go back through the panel.
class TafsirTabView : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 16;
    static constexpr int notInstalledSpacing = 12;
    static constexpr int controlsSpacing = 4;
    static constexpr int pickerSpacing = 12;
    static constexpr int boxPadding = 16;
    static constexpr int boxSpacing = 12;
    static constexpr int settingsButtonMaximumWidth = 240;

    /// The reference of ayahs `range` of the surah of `ayah`: "QS. <simple name>: 3–5" (one number for a
    /// single ayah), or "2:3–5", always with the dash, when the store cannot name the surah.
    static QString rangeReference(RefBadge::AyahRange range, const MushafAyahKey& ayah, MushafStore& store);
    TafsirTabView(TadabburPanel& panel, QWidget* parent = nullptr);

    /// Follows the panel's content, translation card, ayah and text size.
    void refresh();

    // Parts, for tests; null while not shown.
    LongTextSizeControl* sizeControl() const { return sizeControl_; }
    TarviloIconButton* expandButton() const { return expand_; }
    TafsirTranslationBlock* translationBlock() const { return translation_; }
    TafsirPicker* picker() const { return picker_; }
    QLabel* rangeLine() const { return rangeLine_; }
    SurahInfoBodyView* passage() const { return passage_; }
    QLabel* attribution() const { return attribution_; }
    QLabel* noPassageText() const { return noPassage_; }
    QWidget* notInstalledView() const { return notInstalled_; }
    TarviloButton* settingsButton() const { return settingsButton_; }
    /// True when the content (or the not-installed view) is shown.
    bool showsContent() const;

private:
    struct Shown {
        std::optional<TafsirPanelContent> content;
        std::optional<TranslationCard> card;
        MushafAyahKey ayah;
        ReadingTextSize textSize = ReadingTextSize::standard;
        bool operator==(const Shown& other) const {
            return content == other.content && card == other.card && ayah == other.ayah &&
                   textSize == other.textSize;
        }
    };

    void buildControls();
    void replaceTranslation(const Shown& shown);
    void replaceBox(const Shown& shown);

    TadabburPanel& panel_;
    std::optional<Shown> shown_;
    QVBoxLayout* column_ = nullptr;

    QWidget* controls_ = nullptr;
    LongTextSizeControl* sizeControl_ = nullptr;
    TarviloIconButton* expand_ = nullptr;
    QPointer<TafsirTranslationBlock> translation_;
    QWidget* pickerRow_ = nullptr;
    TafsirPicker* picker_ = nullptr;
    QPointer<QWidget> box_;
    QPointer<QLabel> rangeLine_;
    QPointer<SurahInfoBodyView> passage_;
    QPointer<QLabel> attribution_;
    QPointer<QLabel> noPassage_;
    QWidget* notInstalled_ = nullptr;
    TarviloButton* settingsButton_ = nullptr;
};

} // namespace tarvilo
