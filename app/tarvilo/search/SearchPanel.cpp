/*
 * Builds and runs the search overlay: a translucent backdrop under one dialog with a text field,
 * scope buttons, a results area and a footer of hints. Typing, clicks and keys go into the
 * `SearchModel`; its signals come back to `queryChanged`, `scopeChanged` and `refreshResults`,
 * which read the model's state afresh. A refresh picks one case with `resultsArea`, shows the
 * widgets for it and ends in `layoutDialog`, which sizes the dialog to its parts. After `detach`
 * the model pointer is null, and the handlers check it before they touch the model.
 */
#include "search/SearchPanel.h"

#include "data/text/ArabicText.h"
#include "design/TarviloTheme.h"
#include "design/components/ArabicInputAlignment.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSymbol.h"
#include "design/tokens/TarviloShadow.h"
#include "design/tokens/TarviloTextStyle.h"
#include "localization/AppLanguage.h"
#include "reader/search/SearchModel.h"
#include "search/SearchAccessibility.h"
#include "search/SearchDialogFrame.h"
#include "search/SearchResultList.h"
#include "search/SearchScopeButton.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvilo {

namespace {

/// The backdrop: "ink-quran" at this opacity.
constexpr qreal kBackdropOpacity = 0.22;
constexpr int kMagnifierSize = 16;

// Ties a scope to the translation id of its title. The table is fixed at compile time, so the id
// is turned into text only when `buildScopes` makes the button.
struct ScopeTitle {
    const char* key;
    SearchScope scope;
};
// The buttons stand in the scope row in the order of this table.
constexpr ScopeTitle kScopes[] = {
    {"search.scope.all", SearchScope::all},
    {"search.scope.arabic", SearchScope::arabic},
    {"search.scope.translation", SearchScope::translation},
    {"search.scope.names", SearchScope::surahAndAyah},
    {"search.scope.root", SearchScope::root},
};

// The line fills itself with the Window colour of its palette, which `applyTheme` sets for what is
// in `separators_`. A new separator has to be added there, or it misses the theme's border colour.
QWidget* separator(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    SearchAccessibility::markDecoration(*line);
    return line;
}

} // namespace

// A panel of 1000 x 700 and a wanted height of 900 give a width of min(680, 952) = 680, a left
// edge of (1000 - 680) / 2 = 160 and a height of min(900, 700 - 96 - 24) = 580. A panel 400 wide
// gives 352, with 24 left on either side. Width and room stop at 0, so a tiny panel never yields a
// negative size.
QRect SearchPanel::dialogGeometry(const QSize& panel, int height) {
    const int width = std::max(0, std::min(dialogMaximumWidth, panel.width() - 2 * dialogSideMargin));
    // A short window keeps the dialog inside it, 24 above its bottom edge.
    const int room = std::max(0, panel.height() - dialogTop - dialogSideMargin);
    return {(panel.width() - width) / 2, dialogTop, width, std::min(height, room)};
}

// A pure function of the model's state, so the choice can be checked without any widget. The order
// of the tests matters, because several conditions can hold at once: an open root detail hides
// results that are still there, and results that exist win over a running preparation.
SearchPanel::ResultsArea SearchPanel::resultsArea(const QString& query,
                                                  const std::optional<SearchResults>& results,
                                                  bool hasRootDetail, bool isPreparing,
                                                  bool isTextSearchUnavailable) {
    using Kind = ResultsArea::Kind;
    // The query is trimmed only for this test, so one of blanks alone counts as no search, even if
    // results or a root detail are still held.
    if (query.trimmed().isEmpty()) {
        return {Kind::startHint, "search.hint.start", false};
    }
    if (hasRootDetail) {
        return {Kind::rootDetail, {}, false};
    }
    if (results) {
        // While the index is being prepared, an empty answer may not be final, so the message says
        // so instead of claiming that nothing was found.
        if (results->isEmpty()) {
            return {Kind::emptyResults, isPreparing ? "search.preparing" : "search.empty",
                    isTextSearchUnavailable};
        }
        // No message and no notice here: for a filled list, `SearchResultList::resultEntries` adds
        // both as rows at the end of the list.
        return {Kind::resultList, {}, false};
    }
    if (isPreparing) {
        return {Kind::preparing, "search.preparing", false};
    }
    // Text is in the field, but there is neither an answer nor a preparation. The blank
    // placeholder stands in, without a message.
    return {Kind::pending, {}, false};
}

// The raw query counts, not the trimmed one: a single blank already switches the field to left to
// right. While it is empty, the placeholder text follows the interface.
Qt::LayoutDirection SearchPanel::fieldDirection(const QString& query,
                                                Qt::LayoutDirection interfaceDirection) {
    return query.isEmpty() ? interfaceDirection : Qt::LeftToRight;
}

// Builds the widgets from top to bottom, connects the model, then fills everything once. The
// widgets are children of the panel or of its dialog, so Qt deletes them with it.
SearchPanel::SearchPanel(SearchModel& model, QWidget* parent) : QWidget(parent), model_(&model) {
    SearchAccessibility::install();
    // `paintEvent` lays a translucent colour over the window content, so Qt must not fill a
    // background of its own first.
    setAttribute(Qt::WA_NoSystemBackground);
    // The panel is the timer's context object, so an attempt still waiting when the panel is
    // destroyed never runs. `setFocusScheduler` can swap this for another way of waiting.
    focusScheduler_ = [this](int delayMs, std::function<void()> attempt) {
        QTimer::singleShot(delayMs, Qt::PreciseTimer, this, std::move(attempt));
    };

    dialog_ = new SearchDialogFrame(this);
    auto* column = new QVBoxLayout(dialog_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* fieldRow = new QWidget(dialog_);
    buildField(fieldRow);
    column->addWidget(fieldRow);
    separators_.push_back(separator(dialog_));
    column->addWidget(separators_.back());

    scopeRow_ = new QWidget(dialog_);
    buildScopes(scopeRow_);
    column->addWidget(scopeRow_);
    separators_.push_back(separator(dialog_));
    column->addWidget(separators_.back());

    resultsArea_ = new QWidget(dialog_);
    auto* results = new QVBoxLayout(resultsArea_);
    results->setContentsMargins(0, 0, 0, 0);
    results->setSpacing(0);
    // The message and the notice sit in boxes that hold their padding.
    const auto boxed = [this](QLabel* label, const QMargins& padding) {
        auto* box = new QWidget(resultsArea_);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(padding);
        // The labels come without a parent; adding them here makes the box their parent and owner.
        // `refreshResults` shows and hides the box rather than the label, so the padding
        // disappears along with the text.
        layout->addWidget(label);
        label->setAlignment(Qt::AlignCenter);
        return box;
    };
    message_ = new TarviloLabel(QString(), TarviloTextStyle::body, TarviloColorToken::textMuted);
    messageBox_ = boxed(message_, QMargins(24, 24, 24, 24));
    notice_ = new TarviloLabel(qtTrId("search.unavailable"), TarviloTextStyle::caption,
                               TarviloColorToken::textMuted);
    noticeBox_ = boxed(notice_, QMargins(12, 8, 12, 8));
    placeholder_ = new QWidget(resultsArea_);
    placeholder_->setFixedHeight(placeholderHeight);
    list_ = new SearchResultList(resultsArea_);
    // A click on a row takes the same path as Return on the selected one: both end in `open`.
    list_->onOpen = [this](const SearchItem& item) { open(item); };
    list_->onBack = [this] {
        if (model_) {
            model_->leaveRoot();
        }
    };
    results->addWidget(messageBox_);
    results->addWidget(noticeBox_);
    results->addWidget(placeholder_);
    results->addWidget(list_);
    column->addWidget(resultsArea_);
    separators_.push_back(separator(dialog_));
    column->addWidget(separators_.back());

    footer_ = new QWidget(dialog_);
    buildFooter(footer_);
    column->addWidget(footer_);
    dialog_->setFooter(footer_);

    // The filter sees the keys before the line edit does, so the arrows, Return and Escape can
    // steer the search while the caret stays in the field.
    field_->installEventFilter(this);
    // Kept so that `detach` can cut these connections one by one while the panel lives on for its
    // fade.
    connections_ = {
        connect(&model, &SearchModel::queryChanged, this, &SearchPanel::queryChanged),
        connect(&model, &SearchModel::scopeChanged, this, &SearchPanel::scopeChanged),
        connect(&model, &SearchModel::resultsChanged, this, &SearchPanel::refreshResults),
        connect(&model, &SearchModel::isPreparingChanged, this, &SearchPanel::refreshResults),
        connect(&model, &SearchModel::isTextSearchUnavailableChanged, this, &SearchPanel::refreshResults),
        connect(&model, &SearchModel::rootDetailChanged, this, &SearchPanel::refreshResults),
        connect(&model, &SearchModel::selectedIDChanged, this,
                [this] {
                    if (model_) {
                        list_->setSelectedID(model_->selectedID());
                    }
                }),
    };
    // `textEdited` comes only from the user's typing, not from `setText`. With `textChanged`, the
    // text that `queryChanged` writes would be sent back to the model.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (model_) {
            model_->setQuery(text);
        }
    });
    // The model's signals report later changes only, so the state it already has is read once
    // here.
    applyTheme();
    queryChanged();
    scopeChanged();
    refreshResults();
}

SearchPanel::~SearchPanel() = default;

// Only the field stretches; the magnifier and the key cap keep their own widths at its two ends.
void SearchPanel::buildField(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    magnifier_ = new QLabel(row);
    magnifier_->setFixedSize(kMagnifierSize, kMagnifierSize);
    SearchAccessibility::markDecoration(*magnifier_);
    field_ = new QLineEdit(row);
    field_->setFrame(false);
    field_->setFont(TarviloTextStyle(TarviloTextStyle::heading).format().font);
    field_->setPlaceholderText(qtTrId("search.field.placeholder"));
    field_->setAccessibleName(qtTrId("search.field.label"));
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Marked before it gets its text: setting a text already makes its accessible face.
    keyCap_ = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted, row);
    SearchAccessibility::markDecoration(*keyCap_);
    keyCap_->setText(qtTrId("search.close.key"));
    layout->addWidget(magnifier_, 0, Qt::AlignVCenter);
    layout->addWidget(field_, 1);
    layout->addWidget(keyCap_, 0, Qt::AlignVCenter);
}

void SearchPanel::buildScopes(QWidget* row) {
    // The row is marked as a group and named, so the buttons are announced as belonging together.
    SearchAccessibility::markGrouping(*row);
    row->setAccessibleName(qtTrId("search.scope.label"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    for (const ScopeTitle& scope : kScopes) {
        auto* button = new SearchScopeButton(qtTrId(scope.key), scope.scope, row);
        connect(button, &QAbstractButton::clicked, this, [this, value = scope.scope] {
            if (model_) {
                // Pressing the selected scope changes nothing: the model ignores an equal value.
                model_->setScope(value);
            }
        });
        scopeButtons_.push_back(button);
        layout->addWidget(button);
    }
    // The stretch takes up the spare width and keeps the buttons together at the leading edge.
    layout->addStretch(1);
}

void SearchPanel::buildFooter(QWidget* footer) {
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(16);
    // The hints stay on one line each.
    const auto hint = [footer](const char* key) {
        auto* label =
            new TarviloLabel(qtTrId(key), TarviloTextStyle::caption, TarviloColorToken::textMuted, footer);
        label->setWordWrap(false);
        return label;
    };
    layout->addWidget(hint("search.hint.select"));
    layout->addWidget(hint("search.hint.open"));
    layout->addStretch(1);
    layout->addSpacing(8);
    layout->addWidget(hint("search.hint.tip"));
}

// Null when no button stands for `scope`.
SearchScopeButton* SearchPanel::scopeButton(SearchScope scope) const {
    for (SearchScopeButton* button : scopeButtons_) {
        if (button->scope() == scope) {
            return button;
        }
    }
    return nullptr;
}

// For the time the panel is still visible but no longer in charge. The cut connections stop
// updates from the model, the null pointer turns off the input handlers that remain connected, and
// raising the run number voids focus attempts that are still waiting. Resizing and repainting go
// on as before.
void SearchPanel::detach() {
    for (const QMetaObject::Connection& connection : connections_) {
        disconnect(connection);
    }
    connections_.clear();
    model_ = nullptr;
    stopFocusAttempts();
}

void SearchPanel::queryChanged() {
    if (!model_) {
        return;
    }
    const QString& query = model_->query();
    // `setText` moves the caret to the end and drops the undo history. While the user types, the
    // field already holds the model's query, and skipping the call keeps the caret in the middle
    // of a word where it was.
    if (field_->text() != query) {
        field_->setText(query);
    }
    ArabicInputAlignment::apply(*field_, ArabicText::containsArabicLetters(query),
                                fieldDirection(query, QGuiApplication::layoutDirection()));
    // The query itself decides between the start hint and the other cases, so the area is
    // refreshed even if the results stay the same.
    refreshResults();
}

void SearchPanel::scopeChanged() {
    if (!model_) {
        return;
    }
    for (SearchScopeButton* button : scopeButtons_) {
        button->setSelected(button->scope() == model_->scope());
    }
}

// The single slot for results, preparation, availability and root detail. It derives the whole
// area anew each time, so the order in which those signals arrive doesn't matter.
void SearchPanel::refreshResults() {
    if (!model_) {
        return;
    }
    shown_ = resultsArea(model_->query(), model_->results(), model_->rootDetail().has_value(),
                         model_->isPreparing(), model_->isTextSearchUnavailable());
    using Kind = ResultsArea::Kind;
    const bool showsList = shown_.kind == Kind::resultList || shown_.kind == Kind::rootDetail;
    if (!shown_.message.empty()) {
        // `message` is a view of a string literal, which ends in a null character; that is what
        // allows its `data()` to be passed as a C string. A key built at run time would have to
        // keep this property.
        message_->setText(qtTrId(shown_.message.data()));
        message_->updateGeometry();
    }
    messageBox_->setVisible(!shown_.message.empty());
    noticeBox_->setVisible(shown_.unavailableNotice);
    placeholder_->setVisible(shown_.kind == Kind::pending);
    list_->setVisible(showsList);
    // While another case is shown, the hidden list keeps its old entries. If the same entries
    // return later, the comparison below finds them equal and the scroll position survives.
    if (showsList) {
        const QLocale locale = AppLanguage::current().locale();
        std::vector<SearchResultList::Entry> entries;
        std::vector<QString> arabicTokens;
        std::vector<QString> translationTokens;
        if (shown_.kind == Kind::rootDetail) {
            entries = SearchResultList::rootDetailEntries(*model_->rootDetail(), locale);
        } else {
            // Both optionals may be dereferenced without a check: `resultsArea` returns
            // `resultList` only when results are present, and `rootDetail` only when the detail
            // is.
            const SearchResults& results = *model_->results();
            entries = SearchResultList::resultEntries(results, model_->isPreparing(),
                                                      model_->isTextSearchUnavailable(), locale);
            arabicTokens = results.arabicTokens;
            translationTokens = results.translationTokens;
        }
        // Equal entries keep the list where it is scrolled.
        if (entries != list_->entries()) {
            list_->setEntries(std::move(entries), std::move(arabicTokens), std::move(translationTokens),
                              model_->selectedID());
        } else {
            list_->setSelectedID(model_->selectedID());
        }
    }
    layoutDialog();
}

// Needed after every change of content and every resize, since the dialog isn't placed by a layout
// of the panel.
void SearchPanel::layoutDialog() {
    // The dialog is as high as its parts want for its width. Their layouts answer for themselves; the
    // column's own cached answer would lag behind a change made just now.
    const int width = dialogGeometry(size(), 0).width();
    // The list takes the height of its rows for the dialog's width, at most 420.
    list_->setFixedHeight(list_->heightForWidth(width));
    // Every part and layout inside may hold an answer from before the change.
    for (QWidget* part : dialog_->findChildren<QWidget*>()) {
        part->updateGeometry();
    }
    for (QLayout* layout : dialog_->findChildren<QLayout*>()) {
        layout->invalidate();
    }
    int wanted = 0;
    QLayout* column = dialog_->layout();
    for (int i = 0; i < column->count(); ++i) {
        QWidget* part = column->itemAt(i)->widget();
        // `isHidden` asks whether the part itself was hidden. `isVisible` would be false for all
        // of them until the panel is on screen, and the dialog would be measured as empty before
        // its first show.
        if (part == nullptr || part->isHidden()) {
            continue;
        }
        // A layout that holds wrapping text is asked for its height at the dialog's width; its
        // plain size hint would assume another line length.
        if (QLayout* inner = part->layout()) {
            wanted += inner->hasHeightForWidth() ? inner->totalHeightForWidth(width)
                                                 : inner->totalSizeHint().height();
        } else {
            wanted += part->hasHeightForWidth() ? part->heightForWidth(width) : part->sizeHint().height();
        }
    }
    column->invalidate();
    // The column's own answer holds its spacing and what its parts need at the least.
    wanted = std::max(wanted, column->totalHeightForWidth(width));
    // The geometry comes first, because `activate` spreads the parts over the size the dialog has
    // at that moment. The final `update` is for the shadow: the panel paints it around the dialog,
    // so it has to follow the new frame.
    dialog_->setGeometry(dialogGeometry(size(), wanted));
    column->activate();
    update();
}

void SearchPanel::openSelected() {
    if (!model_) {
        return;
    }
    // With no item to open, Return does nothing, though the key is still consumed by
    // `eventFilter`.
    if (const std::optional<SearchItem> item = model_->selectedItem()) {
        open(*item);
    }
}

// A root leads to a further step inside the panel and keeps it open. Any other item leaves through
// `onSelect`, and one without a page is ignored.
void SearchPanel::open(const SearchItem& item) {
    if (!model_) {
        return;
    }
    if (const auto* root = item.as<SearchItem::Root>()) {
        model_->openRoot(root->match);
        return;
    }
    if (const std::optional<qint64> page = item.page(); page && onSelect) {
        onSelect(*page);
    }
}

// The attempts are scheduled together, at 40, 80, 120, 160 and 200 ms. Each carries the run number
// of its start, so a second call or `stopFocusAttempts` makes the older ones do nothing when they
// fire. Until the last has run, focus that moves elsewhere is pulled back to the field.
void SearchPanel::focusField() {
    const quint64 run = ++focusRun_;
    for (int attempt = 1; attempt <= focusAttempts; ++attempt) {
        focusScheduler_(attempt * focusIntervalMs, [this, run] {
            if (run == focusRun_ && model_) {
                field_->setFocus(Qt::OtherFocusReason);
            }
        });
    }
}

void SearchPanel::stopFocusAttempts() {
    ++focusRun_;
}

void SearchPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor backdrop = TarviloTheme::of(this).color(TarviloColorToken::inkQuran);
    backdrop.setAlphaF(kBackdropOpacity);
    painter.fillRect(rect(), backdrop);
    // The dialog's "pop" shadow, drawn here rather than as a graphics effect so that the panel's fade is
    // the only effect: rings of the shadow's colour that thin out over its radius, moved down by its offset.
    const TarviloShadow& shadow = TarviloShadow::pop;
    const QRectF dialog = QRectF(dialog_->geometry()).translated(0, shadow.offsetY);
    constexpr int rings = 12;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Drawn from the outside in, each ring a full rounded rectangle that covers the ones before it
    // in part. The outermost has a factor of 1/12, the innermost 1, and near the dialog's edge all
    // twelve overlap: the factors add up to 6.5, so the alphas sum to 6.5 / 12 * 1.6, about 0.87
    // of the shadow's opacity.
    for (int ring = rings; ring >= 1; --ring) {
        const qreal spread = shadow.radius() * ring / rings;
        QColor color = shadow.color();
        color.setAlphaF(shadow.opacity / rings * 1.6 * (1 - qreal(ring - 1) / rings));
        painter.setBrush(color);
        painter.drawRoundedRect(dialog.adjusted(-spread, -spread, spread, spread),
                                SearchDialogFrame::cornerRadius + spread,
                                SearchDialogFrame::cornerRadius + spread);
    }
}

// Remembers that a left press began on the backdrop; a release alone must not close the search.
void SearchPanel::mousePressEvent(QMouseEvent* event) {
    // Clicks inside the dialog never get here: the dialog takes them.
    backdropPressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void SearchPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed, wherever the pointer is by then. The
    // test against `rect()` lets the user call the click off by dragging out of the panel.
    if (backdropPressed_ && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()) && model_) {
        backdropPressed_ = false;
        model_->close();
    }
    backdropPressed_ = false;
    event->accept();
}

// Serves Escape when the focus is on something other than the field, whose own Escape is taken in
// `eventFilter`. Other keys go to the base class, which passes them on to the parent.
void SearchPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && model_) {
        model_->handleEscape();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true keeps the key from the line edit; anything not listed falls through and edits the
// text as usual. Once detached, the field gets all its keys back.
bool SearchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress && model_) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
            // Key repeats move on too; the caret never moves.
            model_->moveSelection(-1);
            return true;
        case Qt::Key_Down:
            model_->moveSelection(1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openSelected();
            return true;
        case Qt::Key_Escape:
            model_->handleEscape();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutDialog();
}

bool SearchPanel::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        applyTheme();
    }
    return QWidget::event(event);
}

// Colours are written into palettes, a pixmap and a style sheet, so nothing follows a theme change
// by itself. `event` calls this again for each one.
void SearchPanel::applyTheme() {
    const TarviloTheme theme = TarviloTheme::of(this);
    for (QWidget* line : separators_) {
        QPalette colors = line->palette();
        colors.setColor(QPalette::Window, theme.color(TarviloColorToken::borderSoft));
        line->setPalette(colors);
    }
    QPalette colors = field_->palette();
    colors.setColor(QPalette::Text, theme.color(TarviloColorToken::text));
    // A transparent base lets the dialog's own surface show behind the text.
    colors.setColor(QPalette::Base, Qt::transparent);
    QColor placeholder = theme.color(TarviloColorToken::textMuted);
    colors.setColor(QPalette::PlaceholderText, placeholder);
    field_->setPalette(colors);
    // The pixmap is measured in device pixels: at a ratio of 2 it is 32 x 32, and setting the
    // ratio on it makes it appear 16 x 16 without blur.
    QPixmap icon(kMagnifierSize * devicePixelRatio(), kMagnifierSize * devicePixelRatio());
    icon.setDevicePixelRatio(devicePixelRatio());
    icon.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label; a pixmap
        // shouldn't be copied while it is being painted on.
        QPainter painter(&icon);
        TarviloSymbol::paint(painter, u"magnifyingglass"_qs, QRectF(0, 0, kMagnifierSize, kMagnifierSize),
                             theme.color(TarviloColorToken::frame));
    }
    magnifier_->setPixmap(icon);
    const QColor border = theme.color(TarviloColorToken::border);
    keyCap_->setStyleSheet(
        u"QLabel { border: 1px solid %1; border-radius: 4px; padding: 2px 8px; }"_qs.arg(border.name()));
    update();
}

} // namespace tarvilo
