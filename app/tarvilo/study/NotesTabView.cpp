/*
 * Builds the note column: a text box with its notices, then a flow of chips for tags, links and
 * the two add chips. The note belongs to the panel's NoteEditor, the open fields and their drafts
 * to the panel state; this view writes edits there and redraws from them. Text leaves through
 * textEdited() and comes back through syncText(), with `syncing_` marking changes the view makes
 * itself. Chips are rebuilt as a whole when a snapshot of their inputs differs. Only the editor's
 * signals are connected here, so a change of panel state shows once refresh() runs.
 */
#include "study/NotesTabView.h"

#include "design/TarviloTheme.h"
#include "design/components/ChipFlowLayout.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "library/LibraryTextButton.h"
#include "reader/ayahmenu/AyahReference.h"
#include "reader/library/NoteEditor.h"
#include "reader/navigation/ReadingDestinationResolver.h"
#include "study/TadabburPanel.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <cmath>

namespace tarvilo {

namespace {

constexpr int kChipPaddingH = 12;
constexpr int kChipPaddingV = 6;
constexpr qreal kChipRadius = 26;
constexpr qreal kBoxRadius = 10;

/// The capsule of a chip: filled, outlined, or outlined with dashes (4 drawn, 3 open).
struct ChipShape {
    std::optional<TarviloColorToken> fill;
    std::optional<TarviloColorToken> border;
    // Matters only when `border` is set.
    bool dashed = false;

    void paint(QPainter& painter, const QRectF& shape, TarviloTheme theme) const {
        painter.setRenderHint(QPainter::Antialiasing);
        // Half the height gives full round ends: a chip 28 high gets 14. The constant takes over
        // only above a height of 52.
        const qreal radius = std::min(kChipRadius, shape.height() / 2);
        if (fill) {
            TarviloShapePainter::fill(painter, shape, radius, theme.color(*fill));
        }
        if (border && !dashed) {
            TarviloShapePainter::strokeInside(painter, shape, radius, theme.color(*border), 1);
        } else if (border) {
            QPen pen(theme.color(*border), 1);
            // Dash lengths count in pen widths, so with a pen of 1 they are also painter units.
            pen.setDashPattern({4, 3});
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // The pen is centred on the path, so moving in by half its width keeps the whole line
            // inside the widget. The radius shrinks by the same half to stay parallel to the edge.
            painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
        }
    }
};

/// A chip holding other controls in a row (a tag with its remove button, a link, an open field).
class ChipFrame : public QWidget {
public:
    ChipFrame(ChipShape shape, QWidget* parent) : QWidget(parent), shape_(shape) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kChipPaddingH, kChipPaddingV, kChipPaddingH, kChipPaddingV);
        row->setSpacing(NotesTabView::chipSpacing);
        // Ties the chip to its layout's size hint, so it follows its contents and is not
        // stretched.
        row->setSizeConstraint(QLayout::SetFixedSize);
    }
    // The constructor installs the QHBoxLayout, so the cast holds as long as nobody replaces the
    // layout.
    QHBoxLayout* row() const { return static_cast<QHBoxLayout*>(layout()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        shape_.paint(painter, QRectF(rect()), TarviloTheme::of(this));
    }

private:
    ChipShape shape_;
};

/// A closed add chip: its text in "text-muted" inside a dashed capsule; the whole capsule is the button.
class AddChip : public QAbstractButton {
public:
    AddChip(const QString& text, QWidget* parent) : QAbstractButton(parent) {
        setText(text);
        setAccessibleName(text);
        setFont(TarviloTextStyle(TarviloTextStyle::label).format().font);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // Comes after the text and font, which sizeHint() measures. The size is fixed once, so a
        // later change of text would need this call again.
        setFixedSize(sizeHint());
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        // Rounded up before the padding is added, so the text is not clipped: 61.3 wide becomes 62
        // + 24 = 86.
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 2 * kChipPaddingH,
                static_cast<int>(std::ceil(metrics.height())) + 2 * kChipPaddingV};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        if (isDown()) {
            // Applies to all that is painted after it, so a pressed chip dims its outline and its
            // text together.
            painter.setOpacity(0.7);
        }
        ChipShape{std::nullopt, TarviloColorToken::border, true}.paint(painter, QRectF(rect()), theme);
        painter.setPen(theme.color(TarviloColorToken::textMuted));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

/// The xmark that removes a tag or a link, in the colour of its chip's text; named by what it removes.
class RemoveButton : public QAbstractButton {
public:
    RemoveButton(const QString& label, TarviloColorToken color, QWidget* parent)
        : QAbstractButton(parent), color_(color) {
        setAccessibleName(label);
        setToolTip(label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(12, 12);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color = TarviloTheme::of(this).color(color_);
        if (isDown()) {
            color.setAlphaF(0.6);
        }
        TarviloSymbol::paint(painter, QStringLiteral("xmark"), QRectF(rect()), color);
    }

private:
    TarviloColorToken color_;
};

/// An inline field of an open add chip: Return commits, Escape cancels and goes no further.
class ChipField : public QLineEdit {
public:
    explicit ChipField(QWidget* parent) : QLineEdit(parent) {}
    // While this is empty, Escape gets the line edit's usual handling.
    std::function<void()> onCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && onCancel) {
            event->accept();
            // The callback can lead to a rebuild that hides this field and schedules its deletion,
            // so nothing may follow it but the return.
            onCancel();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

/// The note's text: a plain text box that takes no text beyond NoteEditor::maxTextLength characters. Typing
/// at the limit adds nothing (what is selected may still be replaced), and a paste or a drop is cut to the
/// room left, before the box lays it out.
class NoteTextEdit : public QPlainTextEdit {
public:
    explicit NoteTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (source == nullptr || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        // Only plain text is carried over, so other formats offered with it are dropped.
        QMimeData cut;
        cut.setText(source->text().left(room()));
        QPlainTextEdit::insertFromMimeData(&cut);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        // Backspace and most Ctrl combinations give control characters, and arrow keys give no
        // text, so they still work at the limit. Return also gives a control character and has to
        // be named, since it adds a line break.
        const bool insertsText =
            !typed.isEmpty() &&
            (typed.at(0).isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
        // Sizes count UTF-16 units, so a character outside the basic plane needs room for two.
        if (insertsText && room() < std::max<qsizetype>(typed.size(), 1)) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        // Only committed text is measured; a composition still under way passes, as it is not yet
        // part of the document. A commit that does not fit is refused whole, unlike a paste, which
        // is cut.
        if (!event->commitString().isEmpty() && room() < event->commitString().size()) {
            event->accept();
            return;
        }
        QPlainTextEdit::inputMethodEvent(event);
    }

private:
    /// How many characters may come in place of the selection.
    qsizetype room() const {
        const qsizetype selected = textCursor().selectionEnd() - textCursor().selectionStart();
        // The document counts a paragraph separator after the last block.
        const qsizetype length = std::max(document()->characterCount() - 1, 0);
        // The selection counts as free because the new text replaces it: a note 5 below the limit
        // with 3 characters selected has room for 8.
        return std::max<qsizetype>(NoteEditor::maxTextLength - length + selected, 0);
    }
};

/// The note's text box: "paper" in a rounded rectangle with a "border" line, the text inset by 8 points.
class NoteBox : public QWidget {
public:
    explicit NoteBox(QWidget* parent) : QWidget(parent) { setFixedHeight(NotesTabView::editorHeight); }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        TarviloShapePainter::fill(painter, QRectF(rect()), kBoxRadius, theme.color(TarviloColorToken::paper));
        TarviloShapePainter::strokeInside(painter, QRectF(rect()), kBoxRadius, theme.color(TarviloColorToken::border),
                                          1);
    }
};

// Colours a text widget through its palette, with a transparent base so that the box or chip
// behind it shows through. The colours are looked up once, so this has to run again after a change
// of theme, as event() does.
void setTextColor(QWidget& widget, TarviloColorToken token) {
    QPalette colors = widget.palette();
    const QColor color = TarviloTheme::of(&widget).color(token);
    colors.setColor(QPalette::Text, color);
    colors.setColor(QPalette::WindowText, color);
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::PlaceholderText, TarviloTheme::of(&widget).color(TarviloColorToken::textMuted));
    widget.setPalette(colors);
}

} // namespace

// Picks the notice under the text box. A shortened note is tested first, since it is past the
// limit as well: were the limit 100, a note of 120 showing 100 gets the "too long" text, one of
// exactly 100 the "limit" text, and one of 99 none.
std::optional<QString> NotesTabView::limitMessage(qsizetype textLength, qsizetype shownLength) {
    const QString limit = QLocale().toString(static_cast<qint64>(NoteEditor::maxTextLength));
    if (textLength > shownLength) {
        return qtTrId("tadabbur.notes.tooLong").arg(limit);
    }
    if (textLength >= NoteEditor::maxTextLength) {
        return qtTrId("tadabbur.notes.limit").arg(limit);
    }
    return std::nullopt;
}

// Turns a refused link into its message. Any other result gives no message, so the error line
// stays hidden.
std::optional<QString> NotesTabView::linkErrorMessage(const std::optional<NoteLinkResult>& error) {
    if (!error) {
        return std::nullopt;
    }
    if (std::holds_alternative<NoteLinkInvalid>(*error)) {
        return qtTrId("tadabbur.link.error.invalid");
    }
    if (std::holds_alternative<NoteLinkNeedsAyah>(*error)) {
        return qtTrId("tadabbur.link.error.needsAyah");
    }
    if (std::holds_alternative<NoteLinkSameAyah>(*error)) {
        return qtTrId("tadabbur.link.error.same");
    }
    if (std::holds_alternative<NoteLinkDuplicate>(*error)) {
        return qtTrId("tadabbur.link.error.duplicate");
    }
    return std::nullopt;
}

NotesTabView::NotesTabView(TadabburPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(new TarviloLabel(qtTrId("tadabbur.notes.heading"), TarviloTextStyle::bodyStrong,
                                       TarviloColorToken::text, this));

    auto* box = new NoteBox(this);
    auto* inset = new QVBoxLayout(box);
    inset->setContentsMargins(editorPadding, editorPadding, editorPadding, editorPadding);
    text_ = new NoteTextEdit(box);
    text_->setFrameShape(QFrame::NoFrame);
    // Together with the transparent base colour this lets the rounded box painted by NoteBox show
    // through.
    text_->viewport()->setAutoFillBackground(false);
    // The layout around the box already insets the text; the document's own margin would add to
    // it.
    text_->document()->setDocumentMargin(0);
    text_->setFont(TarviloTextStyle(TarviloTextStyle::body).format().font);
    text_->setAccessibleName(qtTrId("tadabbur.notes.editor.label"));
    // Tab moves on instead of inserting a tab character, so the chips can be reached from the
    // keyboard.
    text_->setTabChangesFocus(true);
    // A word wider than the box (a long unbroken string) breaks where it must: the box never scrolls sideways.
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextColor(*text_, TarviloColorToken::text);
    inset->addWidget(text_);
    // A label laid over the text box, outside the layout, so its position is set by hand and has
    // to follow any change of the padding.
    placeholder_ = new TarviloLabel(qtTrId("tadabbur.notes.placeholder"), TarviloTextStyle::body,
                                    TarviloColorToken::textMuted, box);
    placeholder_->setWordWrap(false);
    // A click on the placeholder has to reach the text box beneath it.
    placeholder_->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeholder_->move(12, 8);
    placeholder_->adjustSize();
    column->addWidget(box);
    unsaved_ = new TarviloLabel(qtTrId("tadabbur.notes.unsaved"), TarviloTextStyle::caption,
                                TarviloColorToken::textMuted, this);
    unsaved_->hide();
    column->addWidget(unsaved_);
    limit_ = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted, this);
    limit_->hide();
    column->addWidget(limit_);

    chips_ = new QWidget(this);
    new ChipFlowLayout(chipSpacing, chips_);
    column->addWidget(chips_);
    error_ = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted, this);
    error_->hide();
    column->addWidget(error_);

    NoteEditor& editor = panel_.editor();
    connect(text_, &QPlainTextEdit::textChanged, this, &NotesTabView::textEdited);
    connect(&editor, &NoteEditor::textChanged, this, &NotesTabView::syncText);
    connect(&editor, &NoteEditor::tagsChanged, this, &NotesTabView::refresh);
    connect(&editor, &NoteEditor::linksChanged, this, &NotesTabView::refresh);
    connect(&editor, &NoteEditor::unsavedChanged, this, &NotesTabView::syncStatus);
    // The signals report only later changes, so what the editor already holds is loaded by hand.
    syncText();
    refresh();
}

bool NotesTabView::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        // The text boxes take their colours from the palette, which is set from the theme they are in.
        for (QWidget* box : std::initializer_list<QWidget*>{text_, tagField_, linkField_}) {
            // The fields exist only while their add chip is open.
            if (box != nullptr) {
                setTextColor(*box, TarviloColorToken::text);
            }
        }
    }
    return QWidget::event(event);
}

// Runs for every change of the box, whether typed or set by this view. Only a user's edit goes on
// to the editor; the placeholder and notices are updated either way.
void NotesTabView::textEdited() {
    placeholder_->setVisible(text_->document()->isEmpty());
    if (!syncing_ && !text_->isReadOnly()) {
        QString text = text_->toPlainText();
        if (text.size() > NoteEditor::maxTextLength) {
            // Whatever came in past the box's own checks is cut, as a paste would be.
            text.truncate(NoteEditor::maxTextLength);
            // setPlainText() emits textChanged and enters this method again; the flag keeps that
            // inner call from passing the text on, which is done once below.
            syncing_ = true;
            text_->setPlainText(text);
            // setPlainText() puts the cursor at the start, which would make typing go on in the
            // wrong place.
            text_->moveCursor(QTextCursor::End);
            syncing_ = false;
        }
        panel_.editor().updateText(text);
    }
    syncStatus();
}

void NotesTabView::syncText() {
    const QString& text = panel_.editor().text();
    // A note longer than the box takes shows its beginning, read-only: an edit would save the shortened
    // text in place of the whole one.
    const bool tooLong = text.size() > NoteEditor::maxTextLength;
    const QString shown = tooLong ? text.left(NoteEditor::maxTextLength) : text;
    text_->setReadOnly(tooLong);
    // Setting the text resets the cursor and the undo history, so equal text is left alone. That
    // matters when the editor's textChanged answers an edit just made in this box.
    if (text_->toPlainText() != shown) {
        syncing_ = true;
        text_->setPlainText(shown);
        syncing_ = false;
    }
    placeholder_->setVisible(text_->document()->isEmpty());
    syncStatus();
}

void NotesTabView::syncStatus() {
    unsaved_->setVisible(panel_.editor().isUnsaved());
    // The editor's full length is set against what the box holds, which tells a shortened note
    // from one that is just at the limit.
    const std::optional<QString> limit =
        limitMessage(panel_.editor().text().size(), std::max(text_->document()->characterCount() - 1, 0));
    limit_->setText(limit.value_or(QString()));
    limit_->setVisible(limit.has_value());
}

void NotesTabView::focusEditor() {
    text_->setFocus(Qt::OtherFocusReason);
}

std::vector<QWidget*> NotesTabView::chipWidgets() const {
    std::vector<QWidget*> widgets;
    // A guarded pointer turns null once its chip is deleted, so such entries are skipped.
    for (const QPointer<QWidget>& chip : chipWidgets_) {
        if (chip) {
            widgets.push_back(chip);
        }
    }
    return widgets;
}

// Updates the error line first, because the link error is not part of the snapshot: a refused link
// shows its message while the field keeps its text and cursor. The drafts are left out too, as
// otherwise each typed letter would rebuild the field being typed in.
void NotesTabView::refresh() {
    const TadabburPanelState& state = panel_.state();
    const NoteEditor& editor = panel_.editor();
    Shown now{editor.tags(), editor.links(), state.isAddingTag, state.isAddingLink};
    const std::optional<QString> error = linkErrorMessage(state.linkError);
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
    // The snapshot is empty before the first call, so that one always builds the chips.
    if (shown_ && *shown_ == now) {
        return;
    }
    // Stored before the rebuild, so a refresh() set off in the middle of it finds nothing new and
    // stops.
    shown_ = now;
    rebuildChips();
}

void NotesTabView::rebuildChips() {
    // Old chips go once control is back in the event loop: the click or Return being handled may be theirs.
    QLayout* flow = chips_->layout();
    // takeAt() hands over the layout item, which has to be deleted here; the widget is separate
    // and takes the later route.
    while (QLayoutItem* item = flow->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once, so that old and new chips are not seen together until the deletion.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Cleared before the chips are made, since tagChip(), linkChip() and addChip() fill these
    // lists and pointers. Afterwards the remove buttons stand in chip order, tags before links.
    chipWidgets_.clear();
    removeButtons_.clear();
    linkButtons_.clear();
    addTag_ = nullptr;
    addLink_ = nullptr;
    tagField_ = nullptr;
    linkField_ = nullptr;
    const NoteEditor& editor = panel_.editor();
    std::vector<QWidget*> chips;
    for (const QString& tag : editor.tags()) {
        chips.push_back(tagChip(tag));
    }
    for (const AyahNoteLink& link : editor.links()) {
        chips.push_back(linkChip(link));
    }
    chips.push_back(addChip(true));
    chips.push_back(addChip(false));
    for (QWidget* chip : chips) {
        flow->addWidget(chip);
        chip->show();
        chipWidgets_.emplace_back(chip);
    }
    // A rebuild replaces an open field, so the focus is given to its successor. This waits until
    // the chips are shown, and the tag field comes first should both be open.
    if (tagField_) {
        tagField_->setFocus(Qt::OtherFocusReason);
    } else if (linkField_) {
        linkField_->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* NotesTabView::tagChip(const QString& tag) {
    auto* chip = new ChipFrame({TarviloColorToken::sageSoft, std::nullopt, false}, chips_);
    auto* label = new TarviloLabel(tag, TarviloTextStyle::label, TarviloColorToken::sageInk, chip);
    label->setWordWrap(false);
    chip->row()->addWidget(label);
    auto* remove = new RemoveButton(qtTrId("tadabbur.tag.remove").arg(tag), TarviloColorToken::sageInk, chip);
    // The tag is captured by value, because the reference passed in need not last until the click.
    connect(remove, &QAbstractButton::clicked, this, [this, tag] { panel_.editor().removeTag(tag); });
    chip->row()->addWidget(remove);
    removeButtons_.push_back(remove);
    return chip;
}

QWidget* NotesTabView::linkChip(const AyahNoteLink& link) {
    const MushafAyahKey ayah(link.surah, link.ayah);
    // Without a store the reference falls back to plain numbers, such as 2:255 for surah 2, ayah
    // 255.
    const QString reference = panel_.inputs().store ? AyahReference::text(ayah, *panel_.inputs().store)
                                                    : QStringLiteral("%1:%2").arg(link.surah).arg(link.ayah);
    auto* chip = new ChipFrame({TarviloColorToken::cream, TarviloColorToken::border, false}, chips_);
    auto* open = new LibraryTextButton(reference, TarviloTextStyle::label, TarviloColorToken::text, chip);
    open->setAccessibleName(qtTrId("tadabbur.link.open").arg(reference));
    connect(open, &QAbstractButton::clicked, this, [this, ayah] { panel_.openLink(ayah); });
    chip->row()->addWidget(open);
    linkButtons_.push_back(open);
    auto* remove = new RemoveButton(qtTrId("tadabbur.link.remove").arg(reference), TarviloColorToken::text, chip);
    connect(remove, &QAbstractButton::clicked, this, [this, link] { panel_.editor().removeLink(link); });
    chip->row()->addWidget(remove);
    removeButtons_.push_back(remove);
    return chip;
}

// Makes the closed or the open form of one add chip, chosen by the panel state. It sets either the
// button or the field pointer for its kind; the other stays null from rebuildChips().
QWidget* NotesTabView::addChip(bool isTag) {
    const TadabburPanelState& state = panel_.state();
    const bool open = isTag ? state.isAddingTag : state.isAddingLink;
    if (!open) {
        auto* chip = new AddChip(qtTrId(isTag ? "tadabbur.tag.add" : "tadabbur.link.add"), chips_);
        connect(chip, &QAbstractButton::clicked, this, isTag ? &NotesTabView::openTagField : &NotesTabView::openLinkField);
        (isTag ? addTag_ : addLink_) = chip;
        return chip;
    }
    auto* chip = new ChipFrame({std::nullopt, TarviloColorToken::border, true}, chips_);
    auto* field = new ChipField(chip);
    field->setFrame(false);
    field->setFixedWidth(fieldWidth);
    field->setFont(TarviloTextStyle(TarviloTextStyle::label).format().font);
    setTextColor(*field, TarviloColorToken::text);
    const QString placeholder = qtTrId(isTag ? "tadabbur.tag.placeholder" : "tadabbur.link.placeholder");
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    if (!isTag) {
        field->setMaxLength(static_cast<int>(ReadingDestinationResolver::maxReferenceLength));
    }
    // The draft lives in the panel state, so half-typed text survives a rebuild, for instance when
    // a tag is removed meanwhile.
    field->setText(isTag ? state.tagDraft : state.linkDraft);
    // textEdited reports the user's changes only, so the setText() above does not write the draft
    // back.
    connect(field, &QLineEdit::textEdited, this, [this, isTag](const QString& text) {
        panel_.update([&](TadabburPanelState& now) { (isTag ? now.tagDraft : now.linkDraft) = text; });
    });
    connect(field, &QLineEdit::returnPressed, this, isTag ? &NotesTabView::commitTag : &NotesTabView::commitLink);
    field->onCancel = [this, isTag] { isTag ? cancelTag() : cancelLink(); };
    chip->row()->addWidget(field);
    (isTag ? tagField_ : linkField_) = field;
    return chip;
}

// Both flags change in one update, so that the two fields are not open together. The link draft is
// kept and returns when that field is opened again.
void NotesTabView::openTagField() {
    panel_.update([](TadabburPanelState& state) {
        state.isAddingLink = false;
        state.isAddingTag = true;
    });
    // The field is there only if the chips have been rebuilt by now; otherwise rebuildChips()
    // gives it the focus.
    if (tagField_) {
        tagField_->setFocus(Qt::OtherFocusReason);
    }
}

// Mirrors openTagField(): the tag field closes and its draft is kept.
void NotesTabView::openLinkField() {
    panel_.update([](TadabburPanelState& state) {
        state.isAddingTag = false;
        state.isAddingLink = true;
    });
    if (linkField_) {
        linkField_->setFocus(Qt::OtherFocusReason);
    }
}

void NotesTabView::commitTag() {
    // Has to come before the update below, which clears the draft. A tagsChanged from here
    // rebuilds the chips while the field's returnPressed is still being handled, one reason they
    // are deleted later and not at once.
    panel_.editor().addTag(panel_.state().tagDraft);
    panel_.update([](TadabburPanelState& state) {
        state.tagDraft.clear();
        state.isAddingTag = false;
    });
    // The field that had the focus is closing, so typing goes on in the note.
    focusEditor();
}

void NotesTabView::commitLink() {
    const std::optional<TableOfContents>& contents = panel_.inputs().contents;
    // A link cannot be resolved without both, so Return does nothing and the field stays open with
    // its draft.
    if (!contents || !panel_.inputs().store) {
        return;
    }
    const NoteLinkResult result =
        panel_.editor().addLink(panel_.state().linkDraft, *contents, *panel_.inputs().store);
    if (!addedLink(result)) {
        // The field and its draft stay for correction; refresh() turns the stored result into the
        // message.
        panel_.update([&result](TadabburPanelState& state) { state.linkError = result; });
        return;
    }
    panel_.update([](TadabburPanelState& state) {
        state.linkDraft.clear();
        state.isAddingLink = false;
        // Removes the message of an earlier refused attempt.
        state.linkError.reset();
    });
    focusEditor();
}

// Drops the draft, whereas switching to the link field keeps it.
void NotesTabView::cancelTag() {
    panel_.update([](TadabburPanelState& state) {
        state.isAddingTag = false;
        state.tagDraft.clear();
    });
    focusEditor();
}

// Clears the error along with the draft, or its message would outlast the field it is about.
void NotesTabView::cancelLink() {
    panel_.update([](TadabburPanelState& state) {
        state.isAddingLink = false;
        state.linkDraft.clear();
        state.linkError.reset();
    });
    focusEditor();
}

} // namespace tarvilo
