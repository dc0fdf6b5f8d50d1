/*
 * Builds the study panel and drives it from one state value. Changes made through update() end in
 * stateChanged(), which starts a topic's list load, switches tabs, refreshes the three tab views
 * and brings the wide reader sheet into line. New inputs arrive through setInputs(), which moves
 * the note editor to the new ayah first and schedules a load only if the ayah, tafsir or
 * translation differs. Content loads run from a zero timer, topic lists through runner_, and both
 * deliver their results by way of update().
 */
#include "study/TadabburPanel.h"

#include "design/TarviloTheme.h"
#include "design/components/RowAppearance.h"
#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSheet.h"
#include "design/tokens/TarviloLayout.h"
#include "reader/library/NoteEditor.h"
#include "study/NotesTabView.h"
#include "study/RelatedTabView.h"
#include "study/StudyRule.h"
#include "study/StudyScrollArea.h"
#include "study/TafsirReaderSheet.h"
#include "study/TafsirTabView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <cmath>

namespace tarvilo {

namespace {

/// One tab of the tab bar: its title centred in "text", on "paper-raised" while selected.
class TadabburTabButton : public QAbstractButton {
public:
    TadabburTabButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
        setText(title);
        setAccessibleName(title);
        setFont(TarviloTextStyle(TarviloTextStyle::label).format().font);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Adds 16 to each rounded-up text dimension, leaving about 8 on every side of the centred
    // title. A title 40.3 wide gives 41 + 16 = 57.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 16,
                static_cast<int>(std::ceil(metrics.height())) + 16};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Selection is read at paint time from the accessibility state that showTab() sets, so the
        // look and what assistive technologies are told share one source.
        if (TarviloAccessibility::isSelected(*this)) {
            TarviloShapePainter::fill(painter, QRectF(rect()), 6,
                                      theme.color(TarviloColorToken::paperRaised));
        }
        painter.setPen(theme.color(TarviloColorToken::text));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

/// The tab bar's background: "cream" in a rounded rectangle of radius 10.
class TabBar : public QWidget {
public:
    explicit TabBar(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        TarviloShapePainter::fill(painter, QRectF(rect()), 10,
                                  TarviloTheme::of(this).color(TarviloColorToken::cream));
    }
};

} // namespace

TadabburPanel::TadabburPanel(Inputs inputs, Callbacks callbacks, std::unique_ptr<NoteEditor> editor,
                             Clipboard* clipboard, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), callbacks_(std::move(callbacks)),
      editor_(std::move(editor)), clipboard_(clipboard) {
    setAccessibleName(qtTrId("tadabbur.title"));
    setFixedWidth(static_cast<int>(TarviloLayout::tadabburPanelWidth));
    // A click on an empty part of the panel gives it the keyboard, so that Escape reaches
    // keyPressEvent().
    setFocusPolicy(Qt::ClickFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(headerPaddingH, headerPaddingV, headerPaddingH, headerPaddingV);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(new TarviloLabel(qtTrId("tadabbur.title"), TarviloTextStyle::caption,
                                       TarviloColorToken::textMuted, this));
    reference_ =
        new TarviloLabel(inputs_.reference, TarviloTextStyle::heading, TarviloColorToken::text, this);
    titles->addWidget(reference_);
    header->addLayout(titles, 1);
    closeButton_ = new TarviloIconButton(QStringLiteral("xmark"), qtTrId("tadabbur.close"), this);
    closeButton_->setToolTip(qtTrId("tadabbur.close"));
    connect(closeButton_, &QAbstractButton::clicked, this, [this] {
        if (callbacks_.onClose) {
            callbacks_.onClose();
        }
    });
    header->addWidget(closeButton_, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* bar = new TabBar(this);
    auto* tabs = new QHBoxLayout(bar);
    tabs->setContentsMargins(tabSpacing, tabSpacing, tabSpacing, tabSpacing);
    tabs->setSpacing(tabSpacing);
    // The order matters: showTab() compares a button's position with the numeric value of its Tab,
    // so this list has to follow the enum's values.
    const std::pair<Tab, const char*> titlesOfTabs[] = {{Tab::tafsir, "tadabbur.tab.tafsir"},
                                                        {Tab::related, "tadabbur.tab.related"},
                                                        {Tab::notes, "tadabbur.tab.notes"}};
    for (const auto& [tab, key] : titlesOfTabs) {
        auto* button = new TadabburTabButton(qtTrId(key), bar);
        // The tab is copied into the closure, since the loop variable is gone by the time the
        // button is clicked.
        connect(button, &QAbstractButton::clicked, this, [this, tab = tab] { selectTab(tab); });
        tabs->addWidget(button, 1);
        tabButtons_.push_back(button);
    }
    auto* barRow = new QHBoxLayout;
    barRow->setContentsMargins(bodyPadding, 0, bodyPadding, headerPaddingV);
    barRow->addWidget(bar);
    column->addLayout(barRow);
    column->addWidget(new StudyRule(TarviloColorToken::borderSoft, Qt::Horizontal, this));

    body_ = new StudyScrollArea(this);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(bodyPadding, bodyPadding, bodyPadding, bodyPadding);
    contentColumn->setSpacing(0);
    body_->setWidget(content);
    // The scroll area fills its widget's background; the panel's own colour shows through instead.
    content->setAutoFillBackground(false);
    rowAppearance_ = new RowAppearance(*body_);
    tafsirTab_ = new TafsirTabView(*this, content);
    relatedTab_ = new RelatedTabView(*this, content);
    notesTab_ = new NotesTabView(*this, content);
    contentColumn->addWidget(tafsirTab_);
    contentColumn->addWidget(relatedTab_);
    contentColumn->addWidget(notesTab_);
    // Takes up the spare height, so that short content stays at the top of the scroll area.
    contentColumn->addStretch(1);
    column->addWidget(body_, 1);

    // Needs the tab views and buttons built above. It is called directly because stateChanged()
    // calls it only when the tab differs from before.
    showTab();
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { editor_->flush(); });
    // Appearance: the note editor takes the ayah at once; the content loads once the panel is built.
    editor_->open(inputs_.ayah);
    scheduleLoad();
}

TadabburPanel::~TadabburPanel() {
    // The sheet goes first because its callbacks capture this panel and would update state that is
    // being torn down. The guarded pointer is null if the sheet has already gone, and deleting
    // null does nothing.
    delete wideSheet_.data();
    // The tabs are going too: they hear nothing more from the editor while it writes and forgets the note.
    editor_->disconnect();
    editor_->close();
}

TarviloSheet* TadabburPanel::wideSheet() const {
    return wideSheet_;
}

TafsirReaderSheet* TadabburPanel::wideReader() const {
    return wideReader_;
}

QSize TadabburPanel::sizeHint() const {
    return {static_cast<int>(TarviloLayout::tadabburPanelWidth), 600};
}

void TadabburPanel::setInputs(Inputs inputs) {
    // The old inputs are kept whole, since the ayah, the open count and the load key are each
    // compared with them below.
    const Inputs before = std::exchange(inputs_, std::move(inputs));
    const LoadKey beforeKey{before.ayah, before.tafsirId, before.translation};
    reference_->setText(inputs_.reference);
    const bool ayahChanged = before.ayah != inputs_.ayah;
    if (ayahChanged) {
        // The previous ayah's pending edits are written before the editor moves on.
        editor_->open(inputs_.ayah);
    }
    // Runs even if neither condition inside holds, because the refresh that follows is what
    // carries changes such as a new text size to the views without a load.
    update([&](TadabburPanelState& state) {
        if (ayahChanged) {
            state.resetInputs();
            state.openTopic.reset();
            state.topicList.reset();
            state.topicsExpanded = false;
        }
        // A changed count returns the panel to the tafsir tab even when the ayah is the same, so
        // opening the same ayah again does not leave the notes or related tab in front.
        if (before.openCount != inputs_.openCount) {
            state.tab = Tab::tafsir;
        }
    });
    if (beforeKey != loadKey()) {
        scheduleLoad();
    }
}

// Applies a change and reacts to the difference from a copy taken beforehand. Fields that belong
// together should be set in one call: the views are then refreshed once and never see the state
// half changed.
void TadabburPanel::update(const std::function<void(TadabburPanelState&)>& change) {
    const TadabburPanelState before = state_;
    change(state_);
    stateChanged(before);
}

void TadabburPanel::stateChanged(const TadabburPanelState& before) {
    // This comes before the refreshes because loadTopicList() clears a list left from another
    // topic; the related tab then draws the new topic without the old topic's ayahs.
    if (before.openTopicId() != state_.openTopicId()) {
        loadTopicList();
    }
    // Visibility is switched before the refreshes, since a hidden related tab puts off following
    // the state until it is shown.
    if (before.tab != state_.tab) {
        showTab();
    }
    tafsirTab_->refresh();
    relatedTab_->refresh();
    notesTab_->refresh();
    updateWideSheet();
}

void TadabburPanel::selectTab(Tab tab) {
    update([tab](TadabburPanelState& state) { state.tab = tab; });
}

void TadabburPanel::showTab() {
    tafsirTab_->setVisible(state_.tab == Tab::tafsir);
    relatedTab_->setVisible(state_.tab == Tab::related);
    notesTab_->setVisible(state_.tab == Tab::notes);
    for (std::size_t index = 0; index < tabButtons_.size(); ++index) {
        TarviloAccessibility::setSelected(*tabButtons_[index], static_cast<std::size_t>(state_.tab) == index);
        // The button's paint depends on the selection, so it is asked to repaint after each
        // change.
        tabButtons_[index]->update();
    }
    // Reached at construction and when the tab changes, not on every refresh, so later state
    // changes do not pull the keyboard back to the editor.
    if (state_.tab == Tab::notes) {
        notesTab_->focusEditor();
    }
}

// Works in two stages: with a topic open, Escape only closes it and the panel stays; the next
// Escape goes to the owner's callback.
void TadabburPanel::escape() {
    if (state_.openTopic) {
        update([](TadabburPanelState& state) {
            state.openTopic.reset();
            state.topicList.reset();
        });
        return;
    }
    if (callbacks_.onEscape) {
        callbacks_.onEscape();
    }
}

void TadabburPanel::chooseTafsir(const QString& id) {
    callbacks_.onChooseTafsir(id);
}

void TadabburPanel::changeTextSize(ReadingTextSize size) {
    callbacks_.onChangeTextSize(size);
}

void TadabburPanel::openLink(const MushafAyahKey& ayah) {
    if (callbacks_.onOpenLink) {
        callbacks_.onOpenLink(ayah);
    }
}

void TadabburPanel::openSettings() {
    if (callbacks_.openSettings) {
        callbacks_.openSettings();
    }
}

// Folds several requests in one turn of the event loop into one timer. If the tafsir goes from A
// to B and back to A before the timer fires, the key equals the loaded one and nothing is loaded.
void TadabburPanel::scheduleLoad() {
    if (loadScheduled_) {
        return;
    }
    loadScheduled_ = true;
    // Passing this as the timer's context cancels the call if the panel is destroyed first.
    QTimer::singleShot(0, this, [this] {
        loadScheduled_ = false;
        // Only the last key's load runs: keys that came and went before it leave nothing behind.
        if (loadedKey_ != loadKey()) {
            loadTafsir();
        }
    });
}

void TadabburPanel::loadTafsir() {
    const LoadKey key = loadKey();
    TranslationCard card =
        TranslationCard::make(key.ayah.surah, key.ayah.ayah, key.translation, inputs_.translations);
    // The opened store is kept in the state and reused by later loads. A null result is not
    // remembered as final: the next load asks the factory again.
    if (!state_.openedTafsirStore) {
        state_.openedTafsirStore = inputs_.tafsirStore ? inputs_.tafsirStore() : nullptr;
    }
    const std::shared_ptr<TafsirStore> tafsir = state_.tafsirStore();
    TafsirPanelContent content = TafsirPanelContent::make(key.ayah, key.tafsirId, tafsir);
    // Without a Mushaf store these two stay default-constructed, and they still replace the
    // previous ayah's content below.
    SimilarAyahContent similar;
    SameThemeContent themes;
    if (inputs_.store) {
        similar = SimilarAyahContent::make(key.ayah, tafsir, *inputs_.store);
        themes = SameThemeContent::make(key.ayah, tafsir, *inputs_.store);
    }
    // Recorded before update(), so the key already matches the content when the views refresh.
    loadedKey_ = key;
    // Every value is replaced in one step, so no part shows a mixture of two loads.
    update([&](TadabburPanelState& state) {
        state.translationCard = std::move(card);
        state.tafsirContent = std::move(content);
        state.similarContent = std::move(similar);
        state.themeContent = std::move(themes);
    });
}

// Called when the open topic's id changes. It returns at once if no topic is open or the state
// already holds that topic's list; otherwise it hands the query to runner_.
void TadabburPanel::loadTopicList() {
    if (!state_.openTopic) {
        return;
    }
    const qint64 id = state_.openTopic->id;
    if (state_.topicList && state_.topicList->topic.id == id) {
        return;
    }
    // Written straight to the state, without update(), because this runs inside stateChanged(),
    // which refreshes the views right afterwards.
    state_.topicList.reset();
    const std::shared_ptr<TafsirStore> tafsir = state_.tafsirStore();
    const std::shared_ptr<MushafStore> store = inputs_.store;
    // The job holds shared pointers to the stores and only a guarded pointer to the panel, so the
    // stores outlive the query while the panel may be destroyed during it.
    QPointer<TadabburPanel> self(this);
    runner_([self, id, tafsir, store] {
        std::optional<TopicAyahList> list = store ? TopicAyahList::make(id, tafsir, *store) : std::nullopt;
        // The queued call brings the list back to the application object's thread, where the panel
        // can be checked and updated. The result arrives in a later event even if runner_ runs the
        // job immediately.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, id, list = std::move(list)] {
                // A list whose topic was closed or replaced meanwhile is dropped.
                if (!self || self->state_.openTopicId() != id) {
                    return;
                }
                // The topic's id is unchanged here, so this update refreshes the views without
                // starting another list load.
                self->update([&list](TadabburPanelState& state) { state.topicList = list; });
            },
            Qt::QueuedConnection);
    });
}

// Names the whole range when the tafsir passage has one, for example a passage covering several
// ayahs, and otherwise falls back to the panel's own reference. Resolving a range needs the Mushaf
// store.
QString TadabburPanel::wideReference() const {
    if (state_.tafsirContent && inputs_.store) {
        if (const TafsirPanelContent::Body::Text* passage = state_.tafsirContent->body.passage();
            passage && passage->range) {
            return TafsirTabView::rangeReference(*passage->range, inputs_.ayah, *inputs_.store);
        }
    }
    return inputs_.reference;
}

// Brings the sheet into line with showsWideReader: creates it when the flag is set and none
// exists, dismisses it when the flag is cleared, and otherwise only refreshes its reader. It runs
// after every update(), so repeated calls must not open a second sheet.
void TadabburPanel::updateWideSheet() {
    if (state_.showsWideReader && !wideSheet_) {
        // The sheet's callback only clears the flag; the resulting update() comes back here and
        // takes the dismissing branch, so both ways of closing share one path.
        wideSheet_ = new TarviloSheet(this, wideSheetSize, [this] {
            update([](TadabburPanelState& state) { state.showsWideReader = false; });
        });
        wideSheet_->setAccessibleName(qtTrId("tafsir.wide.label"));
        wideSheet_->setWindowTitle(qtTrId("tafsir.wide.label"));
        refreshWideReader();
        wideSheet_->open();
        // The sheet takes the keyboard, so that its shortcuts and Escape reach it.
        wideSheet_->activateWindow();
        return;
    }
    if (!state_.showsWideReader && wideSheet_) {
        wideSheet_->dismiss();
        // Both pointers are cleared, so the next opening builds a new sheet and a new reader
        // instead of reusing the dismissed ones.
        wideSheet_ = nullptr;
        wideReader_ = nullptr;
        return;
    }
    refreshWideReader();
}

void TadabburPanel::refreshWideReader() {
    // With no tafsir content yet, the sheet stays without a reader; the update() at the end of the
    // load comes back here and adds it.
    if (!wideSheet_ || !state_.tafsirContent) {
        return;
    }
    TafsirReaderSheet::Inputs inputs{wideReference(), *state_.tafsirContent, state_.translationCard,
                                     inputs_.textSize};
    // An existing reader gets new inputs rather than being replaced, so a text size or tafsir
    // change keeps the same widget.
    if (wideReader_) {
        wideReader_->setInputs(std::move(inputs));
        return;
    }
    wideReader_ = new TafsirReaderSheet(
        std::move(inputs), [this](const QString& id) { chooseTafsir(id); },
        [this](ReadingTextSize size) { changeTextSize(size); },
        [this] { update([](TadabburPanelState& state) { state.showsWideReader = false; }); }, clipboard_);
    wideSheet_->setContent(wideReader_);
}

void TadabburPanel::keyPressEvent(QKeyEvent* event) {
    // Only a plain Escape is handled; with a modifier, or for another key, the event goes on to
    // the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        escape();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TadabburPanel::paintEvent(QPaintEvent*) {
    const TarviloTheme theme = TarviloTheme::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.color(TarviloColorToken::paperRaised));
    // The line faces the reader, which always stands to the panel's left.
    painter.fillRect(QRect(0, 0, 1, height()), theme.color(TarviloColorToken::border));
}

void TadabburPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The panel can be moved to another window between showings, so the filter is taken off the
    // old window and put on the new one. Showing it again in the same window changes nothing.
    if (watchedWindow_ != window()) {
        if (watchedWindow_) {
            watchedWindow_->removeEventFilter(this);
        }
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
}

bool TadabburPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_) {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
        // Hiding and closing are covered as well as deactivation, so the flush does not depend on
        // which of them comes first. The event itself is passed on, so the window still handles
        // it.
        case QEvent::Close:
            // The window stops being active: pending note edits are written now.
            editor_->flush();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvilo
