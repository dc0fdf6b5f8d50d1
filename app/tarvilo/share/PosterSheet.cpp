/*
 * Lays out a poster editor, a page preview beside a column of controls, and keeps both in step
 * with the model. Control runs in a circle: a click changes the model, the model signals, and an
 * update method writes the model's state back into the widgets. Save, copy and share render the
 * current pages afresh and put their outcome into the model's status, which returns through the
 * same signals. The glyphs are fetched once, so preview and export draw with the same ones.
 */
#include "share/PosterSheet.h"

#include "design/TarviloTheme.h"
#include "design/components/OptionCard.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloCheckBox.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloLabel.h"
#include "localization/AppLanguage.h"
#include "platform/Clipboard.h"
#include "reader/share/PosterMeasurer.h"
#include "share/PosterEditorModel.h"
#include "share/PosterExporter.h"
#include "share/PosterSwatchButton.h"
#include "share/PosterThumbnail.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tarvilo {

namespace {

// Takes a translation id, whereas posterCaption below takes text that is already translated.
TarviloLabel* sectionTitle(const char* key, QWidget* parent) {
    auto* title = new TarviloLabel(qtTrId(key), TarviloTextStyle::label, TarviloColorToken::textMuted, parent);
    title->setAccessibleName(title->text());
    return title;
}

TarviloLabel* posterCaption(const QString& text, QWidget* parent) {
    return new TarviloLabel(text, TarviloTextStyle::caption, TarviloColorToken::textMuted, parent);
}

} // namespace

PosterSheet::PosterSheet(PosterEditorModel& model, FileChooser& chooser, Clipboard& clipboard,
                         std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), model_(model), chooser_(chooser), clipboard_(clipboard), onClose_(std::move(onClose)),
      glyphs_(PosterMeasurer::glyphs()) {
    setMinimumSize(minimumWidth, minimumHeight);
    setAccessibleName(qtTrId("poster.title"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(32);
    // Both columns must be built before the signals are connected and the update methods run,
    // since those use the widgets without checking for null.
    row->addWidget(makePreview(), 0, Qt::AlignTop);
    row->addWidget(makeControls(), 1);

    // A new plan changes the page shown and also whether it can be saved, copied or shared.
    connect(&model_, &PosterEditorModel::planChanged, this, [this] {
        updatePage();
        updateActions();
    });
    connect(&model_, &PosterEditorModel::pageIndexChanged, this, &PosterSheet::updatePage);
    // The background appears twice, in the thumbnail and as the selected swatch.
    connect(&model_, &PosterEditorModel::backgroundChanged, this, [this] {
        updatePage();
        updateChoices();
    });
    // The page is not redrawn here: the model plans again after a format change, and planChanged
    // brings the new page.
    connect(&model_, &PosterEditorModel::formatChanged, this, &PosterSheet::updateChoices);
    connect(&model_, &PosterEditorModel::elementsChanged, this, [this] {
        updateToggles();
        updateActions();
    });
    connect(&model_, &PosterEditorModel::isArabicAvailableChanged, this, &PosterSheet::updateToggles);
    connect(&model_, &PosterEditorModel::statusChanged, this, &PosterSheet::updateActions);
    // The signals report only later changes, so the state the model already has is read here once.
    updatePage();
    updateToggles();
    updateChoices();
    updateActions();
}

QWidget* PosterSheet::makePreview() {
    auto* column = new QWidget(this);
    column->setFixedWidth(int(PosterThumbnail::boxWidth));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    pageBox_ = new QWidget(column);
    // The box keeps its size whatever the format of the page, so the pager below does not move.
    // Only the message is in its layout; updatePage places the thumbnail by hand.
    pageBox_->setFixedSize(int(PosterThumbnail::boxWidth), int(PosterThumbnail::boxHeight));
    auto* box = new QVBoxLayout(pageBox_);
    box->setContentsMargins(0, 0, 0, 0);
    emptyMessage_ = new TarviloLabel(QString(), TarviloTextStyle::body, TarviloColorToken::textMuted, pageBox_);
    emptyMessage_->setAlignment(Qt::AlignCenter);
    emptyMessage_->setContentsMargins(24, 24, 24, 24);
    box->addWidget(emptyMessage_, 0, Qt::AlignCenter);
    layout->addWidget(pageBox_);

    pager_ = new QWidget(column);
    auto* pager = new QVBoxLayout(pager_);
    pager->setContentsMargins(0, 0, 0, 0);
    pager->setSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    previous_ = new TarviloIconButton(QStringLiteral("chevron.left"), qtTrId("poster.page.previous"), pager_);
    next_ = new TarviloIconButton(QStringLiteral("chevron.right"), qtTrId("poster.page.next"), pager_);
    indicator_ = posterCaption(QString(), pager_);
    buttons->addStretch();
    buttons->addWidget(previous_);
    buttons->addWidget(indicator_);
    buttons->addWidget(next_);
    buttons->addStretch();
    pager->addLayout(buttons);
    partsHint_ = posterCaption(QString(), pager_);
    partsHint_->setAlignment(Qt::AlignHCenter);
    pager->addWidget(partsHint_);
    layout->addWidget(pager_);
    layout->addStretch();
    connect(previous_, &QAbstractButton::clicked, this,
            [this] { model_.setPageIndex(std::max(model_.pageIndex() - 1, 0)); });
    connect(next_, &QAbstractButton::clicked, this, [this] {
        // Stops at the last page: with three pages, a click at index 2 gives min(3, 2) = 2, which
        // the model takes as no change.
        model_.setPageIndex(std::min(model_.pageIndex() + 1, int(model_.pages().size()) - 1));
    });
    return column;
}

QWidget* PosterSheet::makeControls() {
    auto* column = new QWidget(this);
    column->setFixedWidth(340);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    // Header: title and subtitle, the close button.
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* title = new TarviloLabel(qtTrId("poster.title"), TarviloTextStyle::heading, TarviloColorToken::text, column);
    title->setAccessibleName(title->text());
    titles->addWidget(title);
    titles->addWidget(posterCaption(qtTrId("poster.subtitle"), column));
    header->addLayout(titles, 1);
    header->addSpacing(12);
    close_ = new TarviloIconButton(QStringLiteral("xmark"), qtTrId("common.close"), column);
    // The sheet does not close itself; the callback leaves that to its owner.
    connect(close_, &QAbstractButton::clicked, this, [this] { onClose_(); });
    header->addWidget(close_, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto* scroll = new QScrollArea(column);
    // Lets the scroll area fit the sections to the viewport's width instead of leaving them at
    // their own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Always shown, so the width left for the sections does not change when a note appears and
    // makes them taller.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sections = new QWidget(scroll);
    sections->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* sectionLayout = new QVBoxLayout(sections);
    sectionLayout->setContentsMargins(0, 0, 0, 0);
    sectionLayout->setSpacing(16);

    // Elements: what the poster really draws, switchable where the model allows.
    auto* elements = new QVBoxLayout;
    elements->setSpacing(4);
    elements->addWidget(sectionTitle("poster.elements.title", sections));
    // The pointer to member identifies an element throughout: the model's set and canToggle take
    // it, and updateToggles reads the effective elements through it. A null note marks the
    // reference, which depends on no data.
    const struct {
        const char* key;
        PosterElements::Member element;
        const char* note;
    } rows[] = {{"poster.element.arabic", &PosterElements::showsArabic, "poster.arabic.unavailable"},
                {"poster.element.translation", &PosterElements::showsTranslation, "poster.translation.unavailable"},
                {"poster.element.reference", &PosterElements::showsReference, nullptr}};
    for (const auto& row : rows) {
        Toggle toggle{row.element};
        toggle.box = new TarviloCheckBox(qtTrId(row.key), sections);
        toggle.box->setFont(TarviloTextStyle(TarviloTextStyle::body).font());
        toggle.box->setContentsMargins(0, 4, 0, 4);
        elements->addWidget(toggle.box);
        if (row.note) {
            toggle.note = posterCaption(qtTrId(row.note), sections);
            elements->addWidget(toggle.note);
        }
        // Listens to clicked, not toggled: updateToggles calls setChecked, which emits toggled
        // too, and that would write the drawn state back into the model as the user's wish.
        connect(toggle.box, &QCheckBox::clicked, this,
                [this, element = row.element](bool on) { model_.set(element, on); });
        // The list keeps a copy, so box and note have to be filled in before this.
        toggles_.push_back(toggle);
    }
    sectionLayout->addLayout(elements);

    // Format cards.
    auto* size = new QVBoxLayout;
    size->setSpacing(8);
    size->addWidget(sectionTitle("poster.size.title", sections));
    for (const PosterFormat format : PosterFormat::allCases()) {
        // The translation id is made from the raw value, so a new format also needs a text under
        // its own id.
        const QString key = QStringLiteral("poster.size.") + format.rawValue();
        auto* card = new OptionCard(qtTrId(key.toUtf8().constData()), format.ratioLabel(), false,
                                    OptionCard::Style::wide, sections);
        connect(card, &QAbstractButton::clicked, this, [this, format] { model_.setFormat(format); });
        size->addWidget(card);
        // Kept in the order of allCases, because updateChoices pairs cards and formats by index.
        // The swatches need no such order, as each knows its own background.
        formatCards_.push_back(card);
    }
    sectionLayout->addLayout(size);

    // Background swatches.
    auto* colours = new QVBoxLayout;
    colours->setSpacing(8);
    colours->addWidget(sectionTitle("poster.color.title", sections));
    auto* swatchRow = new QHBoxLayout;
    swatchRow->setSpacing(8);
    for (const PosterBackground background : PosterBackground::allCases()) {
        auto* swatch = new PosterSwatchButton(background, sections);
        connect(swatch, &QAbstractButton::clicked, this, [this, background] { model_.setBackground(background); });
        swatchRow->addWidget(swatch);
        swatches_.push_back(swatch);
    }
    colours->addLayout(swatchRow);
    sectionLayout->addLayout(colours);
    sectionLayout->addStretch();
    scroll->setWidget(sections);
    // The stretch gives the spare height to the scroll area, so the header and the actions stay in
    // view while the sections scroll.
    layout->addWidget(scroll, 1);

    // Actions and the status line.
    actions_ = new QWidget(column);
    // The buttons and the status line share one parent, which updateActions enables or disables as
    // a whole.
    auto* actions = new QVBoxLayout(actions_);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(8);
    save_ = new TarviloButton(qtTrId("poster.save"), TarviloButtonKind::secondary, actions_);
    copy_ = new TarviloButton(qtTrId("poster.copy"), TarviloButtonKind::secondary, actions_);
    pair->addStretch();
    pair->addWidget(save_);
    pair->addWidget(copy_);
    pair->addStretch();
    actions->addLayout(pair);
    share_ = new TarviloButton(qtTrId("poster.share"), TarviloButtonKind::primary, actions_);
    actions->addWidget(share_, 0, Qt::AlignHCenter);
    status_ = posterCaption(QString(), actions_);
    status_->setAlignment(Qt::AlignHCenter);
    actions->addWidget(status_);
    layout->addWidget(actions_);
    connect(save_, &QAbstractButton::clicked, this, &PosterSheet::save);
    connect(copy_, &QAbstractButton::clicked, this, &PosterSheet::copy);
    connect(share_, &QAbstractButton::clicked, this, &PosterSheet::share);
    return column;
}

// Gives null for an element that has no row.
QCheckBox* PosterSheet::toggle(PosterElements::Member element) const {
    for (const Toggle& toggle : toggles_) {
        if (toggle.element == element) {
            return toggle.box;
        }
    }
    return nullptr;
}

// Gives null for the reference too, since its row has no note.
QLabel* PosterSheet::toggleNote(PosterElements::Member element) const {
    for (const Toggle& toggle : toggles_) {
        if (toggle.element == element) {
            return toggle.note;
        }
    }
    return nullptr;
}

void PosterSheet::updatePage() {
    const std::vector<PosterModel> pages = model_.pages();
    const int index = model_.pageIndex();
    const int count = int(pages.size());
    // The thumbnail is built anew on each call; the old one goes first, also when no page takes
    // its place.
    delete thumbnail_.data();
    // The index can lie past the end for a moment: when a plan of three pages shrinks to one while
    // index 2 is shown, planChanged comes first. The message then stands until pageIndexChanged
    // calls this again.
    if (index >= 0 && index < count) {
        thumbnail_ = new PosterThumbnail(pages[std::size_t(index)], glyphs_, pageBox_);
        const QSize size = thumbnail_->size();
        // Centres it by hand: in a box 300 wide, a thumbnail 200 wide would start at x = 50.
        thumbnail_->move((pageBox_->width() - size.width()) / 2, (pageBox_->height() - size.height()) / 2);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        thumbnail_->show();
        emptyMessage_->hide();
    } else {
        // With content loaded, a page is lacking when neither Arabic nor translation can be drawn.
        // Without content the general failure text stands.
        emptyMessage_->setText(qtTrId(model_.content() ? "poster.translation.unavailable" : "poster.status.failed"));
        emptyMessage_->setAccessibleName(emptyMessage_->text());
        emptyMessage_->show();
    }
    // The buttons, the indicator and the hint disappear together when there is only one page or
    // none.
    pager_->setVisible(count >= 2);
    previous_->setEnabled(index > 0);
    next_->setEnabled(index < count - 1);
    // The index counts from 0 and the text from 1: index 0 of three pages fills in 1 and 3.
    indicator_->setText(qtTrId("poster.page.indicator").arg(QString::number(index + 1), QString::number(count)));
    indicator_->setAccessibleName(indicator_->text());
    partsHint_->setText(qtTrId("poster.parts.hint").arg(AppLanguage::current().locale().toString(count)));
    partsHint_->setAccessibleName(partsHint_->text());
}

// Shows what is drawn, not what is wished. If Arabic is wished for but its words are unavailable,
// the box is unchecked and disabled and its note visible, while the model keeps the wish.
void PosterSheet::updateToggles() {
    const PosterElements effective = model_.effectiveElements();
    for (const Toggle& toggle : toggles_) {
        toggle.box->setChecked(effective.*(toggle.element));
        toggle.box->setEnabled(model_.canToggle(toggle.element));
        if (toggle.note) {
            // Only the Arabic and translation rows have a note, so a row that is not the Arabic
            // must be the translation here.
            const bool available = toggle.element == &PosterElements::showsArabic ? model_.isArabicAvailable()
                                                                                  : model_.isTranslationAvailable();
            toggle.note->setVisible(!available);
        }
    }
}

void PosterSheet::updateChoices() {
    for (std::size_t i = 0; i < formatCards_.size(); ++i) {
        formatCards_[i]->setSelected(PosterFormat::allCases()[i] == model_.format());
    }
    for (PosterSwatchButton* swatch : swatches_) {
        swatch->setSelected(swatch->background() == model_.background());
    }
}

void PosterSheet::updateActions() {
    const std::optional<PosterPlan>& plan = model_.plan();
    const PosterElements effective = model_.effectiveElements();
    // On elementsChanged the plan is still the one for the previous elements; if the new one
    // differs, planChanged runs this again. A plan that does not fit still shows in the preview
    // but cannot be exported.
    actions_->setEnabled(plan && plan->fits && (effective.showsArabic || effective.showsTranslation));
    QString text;
    // Not fitting comes before the last outcome, because it explains why the buttons are disabled.
    if (plan && !plan->fits) {
        text = qtTrId("poster.notfit");
    } else if (const std::optional<PosterStatus>& status = model_.status()) {
        switch (*status) {
        case PosterStatus::saved:
            text = qtTrId("poster.status.saved");
            break;
        case PosterStatus::copied:
            text = qtTrId("poster.status.copied");
            break;
        case PosterStatus::failed:
            text = qtTrId("poster.status.failed");
            break;
        }
    }
    status_->setText(text);
    status_->setAccessibleName(text);
    // Hidden when empty, so that a blank line takes no room below the buttons.
    status_->setVisible(!text.isEmpty());
}

void PosterSheet::save() {
    // Rendered before the panel opens, so a failure is reported without first asking for a place
    // to save.
    const std::optional<std::vector<QByteArray>> pngs = PosterExporter::pngPages(model_.pages(), glyphs_);
    if (!pngs) {
        model_.setStatus(PosterStatus::failed);
        return;
    }
    switch (PosterExporter::save(*pngs, model_.fileBaseName(), chooser_)) {
    case PosterExporter::SaveResult::written:
        model_.setStatus(PosterStatus::saved);
        break;
    case PosterExporter::SaveResult::failed:
        model_.setStatus(PosterStatus::failed);
        break;
    // Cancelling leaves the earlier status as it was.
    case PosterExporter::SaveResult::cancelled:
        break;
    }
}

void PosterSheet::copy() {
    const std::optional<std::vector<QByteArray>> pngs = PosterExporter::pngPages(model_.pages(), glyphs_);
    // Decodes the images once as a check; if one is lost, nothing goes to the clipboard.
    if (!pngs || PosterExporter::images(*pngs).size() < pngs->size()) {
        model_.setStatus(PosterStatus::failed);
        return;
    }
    model_.setStatus(clipboard_.setImages(*pngs, model_.fileBaseName()) ? PosterStatus::copied
                                                                          : PosterStatus::failed);
}

void PosterSheet::share() {
    // These images only let the menu check that they decode. The action picked there renders
    // again, from the model's state at that time.
    const std::optional<std::vector<QByteArray>> pngs = PosterExporter::pngPages(model_.pages(), glyphs_);
    if (!pngs) {
        model_.setStatus(PosterStatus::failed);
        return;
    }
    // The pick runs once the menu has closed, outside the menu's own event handling.
    const auto later = [this](void (PosterSheet::*action)()) {
        // Wraps save or copy for the menu. The queued call runs from the event loop, and the
        // pointer is tested there because the sheet may have been deleted in the meantime.
        return [sheet = QPointer<PosterSheet>(this), action] {
            QMetaObject::invokeMethod(
                sheet.data(), [sheet, action] { if (sheet) { (sheet.data()->*action)(); } }, Qt::QueuedConnection);
        };
    };
    // False means no menu appeared, so the failure is set here. After true the status waits for
    // the action the user picks.
    if (!PosterExporter::share(*pngs, share_, later(&PosterSheet::save), later(&PosterSheet::copy), &shareMenu_)) {
        model_.setStatus(PosterStatus::failed);
    }
}

void PosterSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Reads the theme at each paint, so after a theme change a repaint is enough for the
    // background.
    painter.fillRect(rect(), TarviloTheme::of(this).color(TarviloColorToken::paper));
}

void PosterSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Reached only when the focused child did not use Escape itself. A key event starts out
        // accepted, so returning here keeps it from the parent widgets.
        onClose_();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PosterSheet::event(QEvent* event) {
    // Polish comes before the sheet is first shown and sets the first colours; the theme event
    // covers later changes. Both still go on to the base class.
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::Polish) {
        applyTheme();
    }
    return QWidget::event(event);
}

void PosterSheet::applyTheme() {
    const TarviloTheme theme = TarviloTheme::of(this);
    for (const Toggle& toggle : toggles_) {
        // Changes a copy and sets it back, so the other colours of the box's palette are kept.
        QPalette palette = toggle.box->palette();
        palette.setColor(QPalette::WindowText, theme.color(TarviloColorToken::text));
        toggle.box->setPalette(palette);
    }
    update();
}

} // namespace tarvilo
