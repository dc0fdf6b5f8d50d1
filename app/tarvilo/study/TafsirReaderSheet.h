#pragma once

#include "reader/ReadingTextSize.h"
#include "reader/ayahmenu/TranslationCard.h"
#include "reader/tafsir/TafsirPanelContent.h"
#include "study/TafsirPicker.h"
#include "study/TafsirTranslationBlock.h"
#include "surahinfo/SurahInfoBodyView.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
class QScrollArea;
class QVBoxLayout;

namespace tarvilo {

class Clipboard;
class LongTextSizeControl;
class TarviloButton;

/// The wide tafsir sheet's content: a header with the passage's reference, the tafsir's name, the picker
/// (with two tafsirs or more) and the text-size buttons with their shortcuts; a reading column as wide as the
/// text size asks with the translation, a rule, the passage and the attribution; a footer with the close
/// button. It keeps nothing of its own: the study panel hands it its content, card and size again whenever
/// they change, and its choices go back through the callbacks.
class TafsirReaderSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int headerPaddingH = 24;
    static constexpr int headerPaddingV = 16;
    static constexpr int headerSpacing = 12;
    static constexpr int columnSpacing = 16;
    static constexpr int columnPadding = 24;
    static constexpr int footerPadding = 16;
    static constexpr int closeButtonWidth = 120;
    static constexpr qreal maximumMeasure = 752;
    /// Body-size characters per line of the reading measure.
    static constexpr qreal measureCharacters = 36;

    /// The widest the reading column gets at `size`: min(752, scale × body size × 36).
    static qreal readingMeasure(ReadingTextSize size);

    struct Inputs {
        QString reference;
        TafsirPanelContent content;
        std::optional<TranslationCard> translationCard;
        ReadingTextSize textSize = ReadingTextSize::standard;
        bool operator==(const Inputs& other) const {
            return reference == other.reference && content == other.content &&
                   translationCard == other.translationCard && textSize == other.textSize;
        }
    };

    TafsirReaderSheet(Inputs inputs, std::function<void(const QString& id)> onChooseTafsir,
                      std::function<void(ReadingTextSize)> onChangeTextSize, std::function<void()> onClose,
                      Clipboard* clipboard = nullptr, QWidget* parent = nullptr);

    void setInputs(Inputs inputs);
    const Inputs& inputs() const { return inputs_; }

    // Parts, for tests.
    QLabel* referenceLabel() const { return reference_; }
    /// Null without a selected tafsir.
    QLabel* nameLabel() const;
    /// Hidden with fewer than two tafsirs.
    TafsirPicker* picker() const { return picker_; }
    LongTextSizeControl* sizeControl() const { return sizeControl_; }
    QScrollArea* scrollArea() const { return scroll_; }
    /// The reading column.
    QWidget* readingColumn() const { return column_; }
    TafsirTranslationBlock* translationBlock() const { return translation_; }
    SurahInfoBodyView* passage() const { return passage_; }
    QLabel* noPassageText() const { return noPassage_; }
    QLabel* attribution() const { return attribution_; }
    TarviloButton* closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh(const std::optional<Inputs>& before);
    void rebuildColumn();

    Inputs inputs_;
    std::function<void(const QString&)> onChooseTafsir_;
    std::function<void(ReadingTextSize)> onChangeTextSize_;
    std::function<void()> onClose_;
    Clipboard* clipboard_;

    QLabel* reference_ = nullptr;
    QLabel* name_ = nullptr;
    TafsirPicker* picker_ = nullptr;
    LongTextSizeControl* sizeControl_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
    QVBoxLayout* columnLayout_ = nullptr;
    QPointer<TafsirTranslationBlock> translation_;
    QPointer<SurahInfoBodyView> passage_;
    QPointer<QLabel> noPassage_;
    QPointer<QLabel> attribution_;
    TarviloButton* close_ = nullptr;
};

} // namespace tarvilo
