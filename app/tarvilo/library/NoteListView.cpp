/*
 * Lists the user's notes, narrowed by a search text and one optional tag. The static functions
 * chips(), content() and row() work out what to show; the members put it into widgets. Three
 * inputs drive the view: setQuery() for the text, setTag() for the chips and notesChanged() for
 * the library. Each updates its own state first and then ends in refreshResults(), which reads
 * query_ and tag_ together. The view holds the library through a pointer that can become null, and
 * then stops refreshing.
 */
#include "library/NoteListView.h"

#include "data/library/AyahNoteNormalizer.h"
#include "data/mushaf/MushafStore.h"
#include "design/TarviloTheme.h"
#include "design/components/ChipFlowLayout.h"
#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloFocusRing.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "design/tokens/TarviloTextStyle.h"
#include "library/NoteResultsList.h"
#include "pagereader/AyahMenuOverlay.h"
#include "reader/library/NoteLibrary.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <cmath>

namespace tarvilo {

namespace {

// An upper limit: paintEvent lowers it to half the chip's height, so lower chips become full
// capsules.
constexpr qreal kNoteChipRadius = 26;
/// How far a chip's keyboard-focus ring lies outside it: within the spacing between chips.
constexpr qreal kNoteChipFocusOutset = 2;

/// One chip of the tag filter: its title on "cream", or on "sage-soft" in "sage-ink" while selected, in a
/// capsule with a thin border. Selected chips say so to assistive technologies.
///
/// A tag is the user's text: it is held as it stands, never as a button text, whose "&" would make a
/// shortcut.
class NoteFilterChip : public QAbstractButton {
public:
    /// `list` holds the ring, in its padding around the chips, which lie edge to edge in their row.
    NoteFilterChip(const NoteListView::Chip& chip, QWidget* parent, QWidget* list)
        : QAbstractButton(parent), title_(chip.title) {
        // The selected state first: it chooses the accessible interface, which the first accessibility
        // event (the name's) makes for good.
        TarviloAccessibility::setSelected(*this, chip.selected);
        setAccessibleName(chip.title);
        setCheckable(false);
        setFont(TarviloTextStyle(TarviloTextStyle::label).format().font);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        selected_ = chip.selected;
        new TarviloFocusRing(*this, kNoteChipFocusOutset, kNoteChipRadius, list);
    }

    bool selected() const { return selected_; }
    const QString& title() const { return title_; }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        // The 24 and 12 are twice the insets of 12 and 6 that paintEvent takes off before drawing,
        // so the two must change together. A title 40.2 wide gives 41 + 24 = 65.
        return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(title_))) + 24,
                     static_cast<int>(std::ceil(metrics.height())) + 12);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(rect());
        // A radius above half the height would not fit the shape. A chip 29 high gets 14.5 instead
        // of 26.
        const qreal radius = std::min<qreal>(kNoteChipRadius, shape.height() / 2);
        TarviloShapePainter::fill(painter, shape, radius,
                                  theme.color(selected_ ? TarviloColorToken::sageSoft : TarviloColorToken::cream));
        TarviloShapePainter::strokeInside(painter, shape, radius, theme.color(TarviloColorToken::border), 1);
        painter.setPen(theme.color(selected_ ? TarviloColorToken::sageInk : TarviloColorToken::text));
        painter.setFont(font());
        painter.drawText(shape.adjusted(12, 6, -12, -6), Qt::AlignCenter | Qt::TextSingleLine, title_);
    }

private:
    QString title_;
    bool selected_ = false;
};

} // namespace

std::vector<NoteListView::Chip> NoteListView::chips(const std::vector<QString>& tags,
                                                    const std::optional<QString>& selected) {
    std::vector<Chip> chips;
    // The clearing chip comes first and carries no tag, so pressing it calls setTag() with
    // nullopt. It is the selected one exactly while no tag is chosen.
    chips.push_back({qtTrId("notes.filter.clear"), std::nullopt, !selected.has_value()});
    const QString folded = selected ? AyahNoteNormalizer::fold(*selected) : QString();
    for (const QString& tag : tags) {
        // Tags are compared in folded form, so a chosen tag still marks its chip when the two
        // spellings differ but fold alike. Without a selection, folded is empty, so has_value() is
        // tested first.
        chips.push_back({tag, tag, selected.has_value() && AyahNoteNormalizer::fold(tag) == folded});
    }
    return chips;
}

NoteListView::Content NoteListView::content(const NoteLibrary& notes, const QString& query,
                                            const std::optional<QString>& tag) {
    Content content;
    // Separates having no notes at all from a search that finds none, since each has its own
    // message. The search is skipped in the first case.
    if (notes.notes().empty()) {
        content.messageKey = QStringLiteral("notes.empty");
        return content;
    }
    content.results = notes.search(query, tag);
    // Shortened only after the search, so the cut has no influence on which notes match. It
    // changes the copies in content.results.
    for (AyahNote& result : content.results) {
        if (result.text.size() > previewLength) {
            result.text.truncate(previewLength);
        }
    }
    if (content.results.empty()) {
        content.messageKey = QStringLiteral("notes.noResults");
    }
    return content;
}

NoteListView::Row NoteListView::row(const AyahNote& note, MushafStore& store) {
    Row row;
    row.reference = AyahMenuOverlay::reference({note.surah, note.ayah}, store);
    try {
        // Without a page number the detail stays empty, and the rest of the row is still filled.
        if (const std::optional<qint64> page = store.pageNumber(note.surah, note.ayah)) {
            row.detail = qtTrId("notes.row.detail").arg(*page);
        }
    } catch (const std::exception&) {
        // A failing store reads like one without the page: the row shows no detail.
    }
    row.text = note.text;
    QStringList tags;
    for (const QString& tag : note.tags) {
        tags.append(QLatin1Char('#') + tag);
    }
    // The tags "a" and "b" become "#a #b"; a note without tags gives an empty string.
    row.tags = tags.join(QLatin1Char(' '));
    return row;
}

NoteListView::NoteListView(NoteLibrary& notes, std::shared_ptr<MushafStore> store,
                           std::function<void(const AyahNote&)> onOpen, QWidget* parent)
    : QWidget(parent), notes_(&notes), store_(std::move(store)), onOpen_(std::move(onOpen)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    searchBox_ = new QWidget(this);
    // The style sheet in applyTheme() selects the box by this name, so the two must stay the same.
    searchBox_->setObjectName(QStringLiteral("notesSearchBox"));
    searchBox_->setAttribute(Qt::WA_StyledBackground, true);
    auto* searchRow = new QHBoxLayout(searchBox_);
    searchRow->setContentsMargins(12, 8, 12, 8);
    searchRow->setSpacing(8);
    magnifier_ = new QLabel(searchBox_);
    magnifier_->setFixedSize(12, 12);
    field_ = new QLineEdit(searchBox_);
    field_->setFrame(false);
    field_->setPlaceholderText(qtTrId("notes.search.placeholder"));
    field_->setAccessibleName(qtTrId("notes.search.label"));
    field_->setFont(TarviloTextStyle(TarviloTextStyle::body).format().font);
    searchRow->addWidget(magnifier_);
    searchRow->addWidget(field_, 1);
    column->addWidget(searchBox_);

    chipBox_ = new QWidget(this);
    new ChipFlowLayout(chipSpacing, chipBox_);
    QSizePolicy chipPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The chips wrap, so the box's height depends on its width; the flag lets the column ask for
    // it.
    chipPolicy.setHeightForWidth(true);
    chipBox_->setSizePolicy(chipPolicy);
    column->addWidget(chipBox_);

    message_ = new TarviloLabel(QString(), TarviloTextStyle::body, TarviloColorToken::textMuted, this);
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_->setMargin(24);
    column->addWidget(message_);
    results_ = new NoteResultsList(store_, [this](const AyahNote& note) {
        if (onOpen_) {
            onOpen_(note);
        }
    }, this);
    column->addWidget(results_, 1);
    // While the results are hidden behind a message, this takes up the spare height and keeps the
    // search box and chips at the top. While they are shown, their stretch of 1 wins.
    column->addStretch(0);

    connect(field_, &QLineEdit::textChanged, this, &NoteListView::setQuery);
    connect(&notes, &NoteLibrary::notesChanged, this, &NoteListView::notesChanged);
    applyTheme();
    // Runs last because it fills the chips, the message and the results, which must all exist by
    // now.
    notesChanged();
}

QWidget* NoteListView::tagFilter() const {
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false while
    // the window is not shown yet.
    return chipBox_->isHidden() ? nullptr : chipBox_;
}

std::vector<QWidget*> NoteListView::chipButtons() const {
    std::vector<QWidget*> buttons;
    QLayout* layout = chipBox_->layout();
    for (int i = 0; i < layout->count(); ++i) {
        buttons.push_back(layout->itemAt(i)->widget());
    }
    return buttons;
}

void NoteListView::setQuery(const QString& query) {
    if (query == query_) {
        return;
    }
    // Stored before the field is written: setText() emits textChanged, which calls this method
    // again, and the comparison above then ends the round trip.
    query_ = query;
    if (field_->text() != query) {
        field_->setText(query);
    }
    refreshResults();
}

void NoteListView::setTag(const std::optional<QString>& tag) {
    if (tag == tag_) {
        return;
    }
    tag_ = tag;
    // The selected state is part of a chip, so a new tag calls for new chips as well as new
    // results.
    rebuildChips();
    refreshResults();
}

void NoteListView::notesChanged() {
    if (!notes_) {
        return;
    }
    // Read before the chips are rebuilt, because rebuildChips() works from tags_ and not from the
    // library.
    tags_ = notes_->tags();
    rebuildChips();
    refreshResults();
}

void NoteListView::refreshResults() {
    if (!notes_) {
        return;
    }
    const Content shown = content(*notes_, query_, tag_);
    message_->setVisible(shown.messageKey.has_value());
    if (shown.messageKey) {
        message_->setText(qtTrId(shown.messageKey->toUtf8().constData()));
    }
    results_->setVisible(!shown.messageKey.has_value());
    // Also done while a message is shown, so that the hidden list does not keep the previous
    // results.
    results_->setResults(shown.results);
}

void NoteListView::rebuildChips() {
    chipBox_->setVisible(!tags_.empty());
    const std::vector<Chip> wanted = chips(tags_, tag_);
    // Library changes that leave tags and selection alone end here, which keeps the existing
    // buttons and any keyboard focus on them.
    if (wanted == shownChips_) {
        return;
    }
    shownChips_ = wanted;
    QLayout* layout = chipBox_->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Chip& chip : wanted) {
        auto* button = new NoteFilterChip(chip, chipBox_, this);
        // The tag is captured by value because wanted, and with it chip, is gone by the time of a
        // click.
        connect(button, &QAbstractButton::clicked, this, [this, tag = chip.tag] { setTag(tag); });
        layout->addWidget(button);
    }
}

bool NoteListView::event(QEvent* event) {
    // The style sheet and the magnifier pixmap have colours baked in, so they must be made again
    // for a new theme. The event still goes on to QWidget.
    if (event->type() == TarviloTheme::changedEventType()) {
        applyTheme();
    }
    return QWidget::event(event);
}

void NoteListView::applyTheme() {
    const TarviloTheme theme = TarviloTheme::of(this);
    searchBox_->setStyleSheet(
        QStringLiteral("#notesSearchBox { background: %1; border: 1px solid %2; border-radius: 10px; }"
                       "QLineEdit { background: transparent; color: %3; border: none; }")
            .arg(theme.colorName(TarviloColorToken::paper), theme.colorName(TarviloColorToken::border),
                 theme.colorName(TarviloColorToken::text)));
    // 24 device pixels at a ratio of 2 make a 12 by 12 icon, the fixed size of its label. The
    // painter below therefore works in 12 by 12 coordinates.
    QPixmap icon(24, 24);
    icon.setDevicePixelRatio(2);
    icon.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label; a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(&icon);
        TarviloSymbol::paint(painter, QStringLiteral("magnifyingglass"), QRectF(0, 0, 12, 12),
                             theme.color(TarviloColorToken::textMuted));
    }
    magnifier_->setPixmap(icon);
}

} // namespace tarvilo
