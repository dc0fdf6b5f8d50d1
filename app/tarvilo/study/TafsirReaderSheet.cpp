/*
 * Builds the wide reading view as three bands, a header, a scrolling column and a footer, and
 * keeps them in step with one Inputs value. The constructor creates the bands once and calls
 * refresh; setInputs stores a new value and calls refresh with the previous one, so that the two
 * can be compared. A change of content or translation card rebuilds the column's widgets, while a
 * change of text size alone is applied in place when a passage is shown. Choices made by the
 * reader go out through the callbacks, and inputs_ is replaced only by setInputs.
 */
#include "study/TafsirReaderSheet.h"

#include "design/TarviloSurface.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloLabel.h"
#include "study/LongTextSizeControl.h"
#include "study/StudyRule.h"
#include "study/StudyScrollArea.h"
#include "study/TafsirPicker.h"
#include "study/TafsirTranslationBlock.h"
#include "surahinfo/SurahInfoBodyView.h"

#include <QBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

namespace tarvilo {

// With a body size of 16, for example, scale 1 gives 16 × 36 = 576, while scale 1.5 gives 864 and
// is cut to 752.
qreal TafsirReaderSheet::readingMeasure(ReadingTextSize size) {
    const qreal bodySize = TarviloTextStyle(TarviloTextStyle::body).spec().size;
    return std::min(maximumMeasure, size.scale() * bodySize * measureCharacters);
}

// The callbacks are run without a check for an empty function, so the caller must supply all
// three.
TafsirReaderSheet::TafsirReaderSheet(Inputs inputs, std::function<void(const QString&)> onChooseTafsir,
                                     std::function<void(ReadingTextSize)> onChangeTextSize,
                                     std::function<void()> onClose, Clipboard* clipboard, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), onChooseTafsir_(std::move(onChooseTafsir)),
      onChangeTextSize_(std::move(onChangeTextSize)), onClose_(std::move(onClose)), clipboard_(clipboard) {
    setAccessibleName(qtTrId("tafsir.wide.label"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new TarviloSurface(TarviloColorToken::cream, this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(headerPaddingH, headerPaddingV, headerPaddingH, headerPaddingV);
    headerRow->setSpacing(headerSpacing);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    reference_ = new TarviloLabel(QString(), TarviloTextStyle::heading, TarviloColorToken::text, header);
    name_ = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted, header);
    titles->addWidget(reference_);
    titles->addWidget(name_);
    headerRow->addLayout(titles, 1);
    picker_ = new TafsirPicker([this](const QString& id) { onChooseTafsir_(id); }, header);
    headerRow->addWidget(picker_);
    sizeControl_ = new LongTextSizeControl(inputs_.textSize, true, header);
    sizeControl_->onChange = [this](ReadingTextSize size) { onChangeTextSize_(size); };
    headerRow->addWidget(sizeControl_);
    layout->addWidget(header);
    layout->addWidget(new StudyRule(TarviloColorToken::border, Qt::Horizontal, this));

    scroll_ = new StudyScrollArea(this);
    auto* page = new QWidget;
    auto* centred = new QHBoxLayout(page);
    centred->setContentsMargins(columnPadding, columnPadding, columnPadding, columnPadding);
    centred->addStretch(1);
    column_ = new QWidget(page);
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setContentsMargins(0, 0, 0, 0);
    columnLayout_->setSpacing(columnSpacing);
    // The column's stretch of 1000 against 1 on either side lets it take nearly the whole width
    // until it meets the maximum set in refresh; from there the two side stretches share the rest
    // equally and keep it centred.
    centred->addWidget(column_, 1000);
    centred->addStretch(1);
    // page has no parent until this call, which hands it to the scroll area.
    scroll_->setWidget(page);
    // The scroll area fills its widget's background; the sheet's own colour shows through instead.
    page->setAutoFillBackground(false);
    layout->addWidget(scroll_, 1);

    layout->addWidget(new StudyRule(TarviloColorToken::border, Qt::Horizontal, this));
    auto* footer = new QWidget(this);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(footerPadding, footerPadding, footerPadding, footerPadding);
    footerRow->addStretch(1);
    close_ = new TarviloButton(qtTrId("common.close"), TarviloButtonKind::secondary, footer);
    close_->setFixedWidth(closeButtonWidth);
    connect(close_, &QAbstractButton::clicked, this, [this] { onClose_(); });
    footerRow->addWidget(close_);
    layout->addWidget(footer);

    // Must stay last: refresh writes to the labels, picker, size control and column made above.
    // Without an earlier value it fills the picker and builds the column unconditionally.
    refresh(std::nullopt);
}

QLabel* TafsirReaderSheet::nameLabel() const {
    // isVisibleTo asks whether the label would show if the sheet did, so the answer holds before
    // the sheet itself is on screen.
    return name_->isVisibleTo(this) ? name_ : nullptr;
}

void TafsirReaderSheet::setInputs(Inputs inputs) {
    if (inputs == inputs_) {
        return;
    }
    std::optional<Inputs> before = std::exchange(inputs_, std::move(inputs));
    refresh(before);
}

void TafsirReaderSheet::refresh(const std::optional<Inputs>& before) {
    const TafsirPanelContent& content = inputs_.content;
    reference_->setText(inputs_.reference);
    name_->setText(content.selected ? content.selected->name : QString());
    name_->setVisible(content.selected.has_value());
    picker_->setVisible(content.catalog.size() >= 2);
    // The picker depends on the catalog and the selection, so a new body for the same tafsir
    // leaves it as it is.
    if (!before || before->content.catalog != content.catalog ||
        before->content.selected != content.selected) {
        picker_->setContent(content);
    }
    sizeControl_->setSize(inputs_.textSize);
    // The cast drops the fraction, so 652.8 becomes 652.
    column_->setMaximumWidth(static_cast<int>(readingMeasure(inputs_.textSize)));
    // Without a passage the column holds a message whose font is fixed when it is built, so a new
    // size has to rebuild it. The branch below is therefore reached with passage_ set and can use
    // it unchecked. A change of reference alone reaches neither branch.
    if (!before || before->content != content || before->translationCard != inputs_.translationCard ||
        (before->textSize != inputs_.textSize && !passage_)) {
        rebuildColumn();
    } else if (before->textSize != inputs_.textSize) {
        // The texts are set again at the new size, in place.
        passage_->setTextSize(inputs_.textSize);
        translation_->setTextSize(inputs_.textSize);
    }
}

void TafsirReaderSheet::rebuildColumn() {
    // takeAt gives up the layout item but not its widget, so the two are disposed of separately.
    // The closing stretch is an item without a widget.
    while (QLayoutItem* item = columnLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, so the old widgets are hidden now to keep them
            // from showing beside the new ones.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The guarded pointers clear themselves once the widgets are really deleted, which is later
    // than this; refresh tests passage_ and must not find the old one.
    passage_ = nullptr;
    noPassage_ = nullptr;
    attribution_ = nullptr;
    const qreal scale = inputs_.textSize.scale();
    const TafsirPanelContent& content = inputs_.content;
    translation_ = new TafsirTranslationBlock(inputs_.translationCard, inputs_.textSize, clipboard_, column_);
    columnLayout_->addWidget(translation_);
    columnLayout_->addWidget(new StudyRule(TarviloColorToken::border, Qt::Horizontal, column_));
    const QString name = content.selected ? content.selected->name : QString();
    if (const TafsirPanelContent::Body::Text* passage = content.body.passage()) {
        passage_ = new SurahInfoBodyView({SurahInfoLanguage::indonesian, passage->blocks},
                                         AppLanguage::indonesian, inputs_.textSize, clipboard_, column_);
        columnLayout_->addWidget(passage_);
    } else {
        // Unlike the panel's, this message follows the text size.
        auto* text = new TarviloLabel(qtTrId("tadabbur.tafsir.noPassage").arg(name), TarviloTextStyle::body,
                                      TarviloColorToken::textMuted, column_);
        text->setFont(TarviloTextStyle(TarviloTextStyle::body).longTextFormat(scale).font);
        noPassage_ = text;
        columnLayout_->addWidget(text);
    }
    // The attribution depends on the selection and not on the passage, so it can also follow the
    // no-passage message.
    if (content.selected) {
        attribution_ = new TarviloLabel(qtTrId("tadabbur.tafsir.attribution").arg(name),
                                        TarviloTextStyle::caption, TarviloColorToken::textMuted, column_);
        columnLayout_->addWidget(attribution_);
    }
    // Takes up spare height so that the texts stay at the top.
    columnLayout_->addStretch(1);
}

void TafsirReaderSheet::paintEvent(QPaintEvent*) {
    // The colour is looked up at each paint, so a repaint is enough to pick up a changed one.
    QPainter(this).fillRect(rect(), TarviloTheme::of(this).color(TarviloColorToken::paper));
}

} // namespace tarvilo
