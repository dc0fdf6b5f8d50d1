/*
 * Shows one of three states drawn from the panel: nothing before content is loaded, a message when
 * the data is not installed, or the controls, translation, picker and framed passage. The fixed
 * parts are created once by buildControls and then shown or hidden, while the translation and the
 * box are replaced when what they depend on changes. refresh takes a snapshot of the panel's
 * values, compares it with the last one in shown_ and updates the parts that differ. Button and
 * picker actions go to the panel, and the tab follows at the next refresh.
 */
#include "study/TafsirTabView.h"

#include "design/components/TarviloButton.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloLabel.h"
#include "study/LongTextSizeControl.h"
#include "study/StudyCard.h"
#include "study/TadabburPanel.h"
#include "study/TafsirPicker.h"
#include "study/TafsirTranslationBlock.h"
#include "surahinfo/SurahInfoBodyView.h"

#include <QBoxLayout>

namespace tarvilo {

namespace {

/// Takes `widget` out of view at once and deletes it once control is back in the event loop (it may be the
/// sender of the signal being handled).
void retire(QWidget* widget) {
    // Callers pass guarded pointers, which may be empty.
    if (widget) {
        widget->hide();
        // Leaving the parent also takes the widget out of its layout, so later positions are
        // counted without it. The deferred delete is then what frees it.
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

} // namespace

QString TafsirTabView::rangeReference(RefBadge::AyahRange range, const MushafAyahKey& ayah,
                                      MushafStore& store) {
    // A surah missing from the store and a store that throws both end at the numeric form below,
    // where ayah 5 of surah 2 on its own gives "2:5–5".
    try {
        if (const std::optional<MushafSurah> surah = store.surah(ayah.surah)) {
            return RefBadge::format(surah->nameSimple, range);
        }
    } catch (const std::exception&) {
        // The numbers stand in for the name.
    }
    return QStringLiteral("%1:%2\u2013%3").arg(ayah.surah).arg(range.lower).arg(range.upper);
}

// The panel is held by reference and must outlive this tab. Its state, inputs and callbacks are
// read during construction, so they have to be in place before the tab is made.
TafsirTabView::TafsirTabView(TadabburPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(spacing);
    // Comes before refresh, which uses these widgets without a null check.
    buildControls();
    refresh();
}

// Adds the message, the controls and the picker row to the column in that order; the translation
// is later inserted before the picker row and the box appended after it.
void TafsirTabView::buildControls() {
    notInstalled_ = new QWidget(this);
    auto* message = new QVBoxLayout(notInstalled_);
    message->setContentsMargins(0, 0, 0, 0);
    message->setSpacing(notInstalledSpacing);
    message->addWidget(new TarviloLabel(qtTrId("tadabbur.tafsir.notInstalled.title"),
                                        TarviloTextStyle::bodyStrong, TarviloColorToken::text,
                                        notInstalled_));
    message->addWidget(new TarviloLabel(qtTrId("tadabbur.tafsir.notInstalled.body"), TarviloTextStyle::body,
                                        TarviloColorToken::textMuted, notInstalled_));
    settingsButton_ =
        new TarviloButton(qtTrId("surahinfo.missing.action"), TarviloButtonKind::secondary, notInstalled_);
    settingsButton_->setMaximumWidth(settingsButtonMaximumWidth);
    settingsButton_->setVisible(static_cast<bool>(panel_.callbacks().openSettings));
    connect(settingsButton_, &QAbstractButton::clicked, this, [this] { panel_.openSettings(); });
    message->addWidget(settingsButton_);
    column_->addWidget(notInstalled_);

    controls_ = new QWidget(this);
    auto* row = new QHBoxLayout(controls_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(controlsSpacing);
    row->addStretch(1);
    sizeControl_ = new LongTextSizeControl(panel_.inputs().textSize, false, controls_);
    sizeControl_->onChange = [this](ReadingTextSize size) { panel_.changeTextSize(size); };
    row->addWidget(sizeControl_);
    expand_ = new TarviloIconButton(QStringLiteral("arrow.up.left.and.arrow.down.right"),
                                    qtTrId("tafsir.expand"), controls_);
    expand_->setToolTip(qtTrId("tafsir.expand"));
    // The tab opens nothing itself: it sets a flag in the panel's state through update.
    connect(expand_, &QAbstractButton::clicked, this,
            [this] { panel_.update([](TadabburPanelState& state) { state.showsWideReader = true; }); });
    row->addWidget(expand_);
    column_->addWidget(controls_);

    pickerRow_ = new QWidget(this);
    auto* pickerLine = new QHBoxLayout(pickerRow_);
    pickerLine->setContentsMargins(0, 0, 0, 0);
    pickerLine->setSpacing(pickerSpacing);
    pickerLine->addWidget(new TarviloLabel(qtTrId("tadabbur.tafsir.book"), TarviloTextStyle::label,
                                           TarviloColorToken::textMuted, pickerRow_));
    pickerLine->addStretch(1);
    picker_ = new TafsirPicker([this](const QString& id) { panel_.chooseTafsir(id); }, pickerRow_);
    pickerLine->addWidget(picker_);
    column_->addWidget(pickerRow_);
}

bool TafsirTabView::showsContent() const {
    // The picker row shares the controls' visibility, so testing the controls covers both.
    return notInstalled_->isVisibleTo(this) || controls_->isVisibleTo(this);
}

void TafsirTabView::refresh() {
    const TadabburPanelState& state = panel_.state();
    Shown now{state.tafsirContent, state.translationCard, panel_.inputs().ayah, panel_.inputs().textSize};
    // Done before the comparison because the callback is not part of Shown: a change to it alone
    // would be lost at the early return.
    settingsButton_->setVisible(static_cast<bool>(panel_.callbacks().openSettings));
    sizeControl_->setSize(now.textSize);
    if (shown_ && *shown_ == now) {
        return;
    }
    // now is copied, not moved, because the rest of the method still reads it.
    const std::optional<Shown> before = std::exchange(shown_, now);
    const bool loaded = now.content.has_value();
    const bool notInstalled = loaded && now.content->body.isNotInstalled();
    column_->setSpacing(notInstalled ? notInstalledSpacing : spacing);
    notInstalled_->setVisible(notInstalled);
    controls_->setVisible(loaded && !notInstalled);
    pickerRow_->setVisible(loaded && !notInstalled);
    // The guarded pointers would stay set until the deferred deletion; nulling them at once makes
    // the next loaded state build both parts again.
    if (!loaded || notInstalled) {
        retire(translation_);
        retire(box_);
        translation_ = nullptr;
        box_ = nullptr;
        return;
    }
    expand_->setVisible(now.content->body.passage() != nullptr);
    if (!before || before->content != now.content) {
        picker_->setContent(*now.content);
    }
    // The null test matters after a spell without data. Card A, then not installed, then card A
    // again compares equal with before, yet its widget was retired and a new block is needed.
    if (!translation_ || !before || before->card != now.card) {
        replaceTranslation(now);
    } else if (before->textSize != now.textSize) {
        translation_->setTextSize(now.textSize);
    }
    // The ayah counts as well as the content, since the range line is named after the ayah's
    // surah. When the box holds the no-passage message, passage_ is null and a size change leaves
    // the box alone.
    if (!box_ || !before || before->content != now.content || before->ayah != now.ayah) {
        replaceBox(now);
    } else if (before->textSize != now.textSize && passage_) {
        // Only the passage follows the size; its texts are set again in place.
        passage_->setTextSize(now.textSize);
    }
}

void TafsirTabView::replaceTranslation(const Shown& shown) {
    retire(translation_);
    translation_ = new TafsirTranslationBlock(shown.card, shown.textSize, panel_.clipboard(), this);
    // The index is looked up after the old block has left the layout, so the new one lands
    // directly above the picker row.
    column_->insertWidget(column_->indexOf(pickerRow_), translation_);
}

// Requires shown.content to hold a value; refresh returns earlier when it does not.
void TafsirTabView::replaceBox(const Shown& shown) {
    retire(box_);
    // These labels and the passage go with the old box, but later. Clearing them now keeps the
    // accessors from returning parts of it, and leaves null whichever ones the new content does
    // not set.
    rangeLine_ = nullptr;
    passage_ = nullptr;
    attribution_ = nullptr;
    noPassage_ = nullptr;
    auto* box = new StudyCard(boxPadding, boxSpacing, this);
    // At the tab's width from the start: a layout of the new box before the tab places it would otherwise
    // lay the passage out in a widget's default width first.
    box->resize(width(), box->height());
    const TafsirPanelContent& content = *shown.content;
    const QString name = content.selected ? content.selected->name : QString();
    if (const TafsirPanelContent::Body::Text* passage = content.body.passage()) {
        // A passage without a range gets no range line. With one, the panel's store must be set,
        // because it is dereferenced here.
        if (passage->range) {
            rangeLine_ = new TarviloLabel(
                qtTrId("tadabbur.tafsir.range")
                    .arg(rangeReference(*passage->range, shown.ayah, *panel_.inputs().store)),
                TarviloTextStyle::label, TarviloColorToken::textMuted, box);
            box->column()->addWidget(rangeLine_);
        }
        passage_ = new SurahInfoBodyView({SurahInfoLanguage::indonesian, passage->blocks},
                                         AppLanguage::indonesian, shown.textSize, panel_.clipboard(), box);
        box->column()->addWidget(passage_);
        attribution_ = new TarviloLabel(qtTrId("tadabbur.tafsir.attribution").arg(name),
                                        TarviloTextStyle::caption, TarviloColorToken::textMuted, box);
        box->column()->addWidget(attribution_);
    } else {
        noPassage_ = new TarviloLabel(qtTrId("tadabbur.tafsir.noPassage").arg(name), TarviloTextStyle::body,
                                      TarviloColorToken::textMuted, box);
        box->column()->addWidget(noPassage_);
    }
    box_ = box;
    column_->addWidget(box_);
}

} // namespace tarvilo
