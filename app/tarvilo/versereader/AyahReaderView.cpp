/*
 * Shows a long list of surah headers and ayahs in which widgets exist just for the rows near the
 * viewport. The first show starts a job that builds the rows; rowsArrived indexes them, lays them
 * out from estimated heights and scrolls to the initial anchor. The scroll position is held as an
 * anchor row and an offset into it, from which layoutRows places the widgets and sets the scroll
 * bar. Scrolling changes the anchor and reports the top row's page to the reader position, whose
 * own page, playback and reveal changes scroll the list in return. Input changes reach the rows
 * through updateRowInputs, which lays out again.
 */
#include "versereader/AyahReaderView.h"

#include "data/mushaf/MushafStore.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloChip.h"
#include "design/components/TarviloLabel.h"
#include "design/tokens/TarviloTextStyle.h"
#include "platform/MotionPreference.h"
#include "reader/ReadingSettings.h"
#include "reader/ayah/AyahList.h"
#include "reader/ayah/AyahPlaybackFollow.h"
#include "reader/focus/FocusMode.h"
#include "reader/focus/FocusShortcut.h"
#include "reader/navigation/ReaderPosition.h"
#include "versereader/AyahListPlaceholder.h"
#include "versereader/AyahRowView.h"
#include "versereader/SurahHeaderView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace tarvilo {

namespace {

/// Heights a row is taken to have until it is made.
constexpr qreal kEstimatedAyahHeight = 180;
constexpr qreal kEstimatedHeaderHeight = 100;
constexpr int kChooserHorizontalPadding = 24;
constexpr int kChooserVerticalPadding = 8;
constexpr int kChooserSpacing = 8;
constexpr qreal kChipVerticalPadding = 4;
constexpr int kScrollStep = 40;

} // namespace

AyahReaderView::AyahReaderView(ReadingSettings& settings, MushafPageSource source, ReaderPosition& position,
                               FocusMode& focus, MotionPreference& motion, Clipboard* clipboard,
                               QWidget* parent)
    : QAbstractScrollArea(parent), settings_(settings), source_(std::move(source)), position_(&position),
      focus_(&focus), motion_(motion), clipboard_(clipboard) {
    setAccessibleName(qtTrId("ayahlist.label"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(kScrollStep);

    // layoutRows uses the placeholder without a check, so it has to exist before
    // resolveTranslations at the end of the constructor triggers a layout.
    placeholder_ = new AyahListPlaceholder(motion_, viewport());
    placeholder_->show();

    // The default handler sends a choice to the reader position along with the preferred
    // translation. It is a replaceable function, which the chips look up when they are clicked.
    onTranslationChange = [this](IndonesianTranslation chosen) {
        if (position_) {
            position_->chooseTranslation(chosen, settings_.preferences().translation);
        }
    };

    // The starting values that later signals are compared with, so a signal that brings no change
    // of page or font scale causes no scroll or new layout.
    seenPage_ = position.page();
    seenPlaying_ = position.playingAyah();
    seenFontScale_ = settings_.preferences().fontScale();
    connect(&position, &ReaderPosition::navigatorChanged, this, &AyahReaderView::pageChanged);
    connect(&position, &ReaderPosition::playingAyahChanged, this, &AyahReaderView::playingChanged);
    connect(&position, &ReaderPosition::revealRequestChanged, this, &AyahReaderView::revealChanged);
    for (auto signal : {&ReaderPosition::selectionChanged, &ReaderPosition::currentWordIdChanged}) {
        connect(&position, signal, this, &AyahReaderView::updateRowInputs);
    }
    connect(&position, &ReaderPosition::translationOverrideChanged, this,
            &AyahReaderView::resolveTranslations);
    connect(&position, &ReaderPosition::tadabburAyahChanged, this, [this] {
        // When the ayah is cleared, the keyboard comes back to the list so that Escape and the
        // scroll keys work again.
        if (position_ && !position_->tadabburAyah()) {
            takeFocus();
        }
    });
    connect(&settings_, &ReadingSettings::preferencesChanged, this, [this] {
        const ReadingPreferences& preferences = settings_.preferences();
        resolveTranslations();
        // Heights measured at another scale no longer hold. updateRowInputs below then hands the
        // new scale to the existing widgets and lays out once more with their new heights.
        if (preferences.fontScale() != seenFontScale_) {
            seenFontScale_ = preferences.fontScale();
            resetLayout();
        }
        updateRowInputs();
    });
    resolveTranslations();
}

AyahReaderView::~AyahReaderView() = default;

void AyahReaderView::setAyahActions(AyahMenuActions actions,
                                    std::function<bool(const MushafAyahKey&)> isBookmarked) {
    // Rows made later pick these up in inputsFor; the ones that exist get them from
    // updateRowInputs.
    actions_ = std::move(actions);
    isBookmarked_ = std::move(isBookmarked);
    updateRowInputs();
}

void AyahReaderView::setNavigationPanelOpen(bool open) {
    if (open == navigationPanelOpen_) {
        return;
    }
    navigationPanelOpen_ = open;
    if (!open) {
        takeFocus();
    }
}

void AyahReaderView::setOnSurahInfo(std::function<void(qint64)> onSurahInfo) {
    onSurahInfo_ = std::move(onSurahInfo);
    // Existing headers are updated here, while headers made later take the handler in ensureRow.
    // An empty function is passed on as empty, so a header never holds a callback that would call
    // nothing.
    for (const auto& [index, widget] : rowWidgets_) {
        if (auto* header = qobject_cast<SurahHeaderView*>(widget)) {
            const qint64 surah = header->surah();
            header->setOnInfo(onSurahInfo_ ? std::function<void()>([this, surah] { onSurahInfo_(surah); })
                                           : std::function<void()>());
        }
    }
}

std::optional<AyahListRow> AyahReaderView::topRow() const {
    if (!rows_ || rows_->empty()) {
        return std::nullopt;
    }
    // The anchor row is the one at the viewport's top edge. Near the end of the list it can differ
    // from the row last scrolled to, because the list cannot scroll that row all the way up.
    return (*rows_)[anchorIndex_];
}

std::optional<std::size_t> AyahReaderView::indexOf(const AyahListRow& row) const {
    const auto found = indices_.find(row);
    if (found == indices_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool AyahReaderView::holds(const MushafAyahKey& key) const {
    return indices_.contains(AyahListRow::ayah(key));
}

AyahRowView* AyahReaderView::rowView(const MushafAyahKey& key) const {
    const std::optional<std::size_t> index = indexOf(AyahListRow::ayah(key));
    if (!index) {
        return nullptr;
    }
    // A row in the list has no widget while it is far from the viewport, so null here does not
    // mean that the ayah is absent; holds() answers that.
    const auto found = rowWidgets_.find(*index);
    return found == rowWidgets_.end() ? nullptr : qobject_cast<AyahRowView*>(found->second);
}

SurahHeaderView* AyahReaderView::headerView(qint64 surah) const {
    const std::optional<std::size_t> index = indexOf(AyahListRow::surahHeader(surah));
    if (!index) {
        return nullptr;
    }
    const auto found = rowWidgets_.find(*index);
    return found == rowWidgets_.end() ? nullptr : qobject_cast<SurahHeaderView*>(found->second);
}

QRectF AyahReaderView::column() const {
    const qreal width = viewport()->width();
    // The column is centred in the viewport with at least the padding on both sides, and its width
    // stops at zero in a very narrow window.
    const qreal columnWidth = std::max<qreal>(0, std::min(maximumColumnWidth, width - 2 * padding));
    return QRectF((width - columnWidth) / 2, 0, columnWidth, viewport()->height());
}

// Building the list and resolving its translation.

void AyahReaderView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Later shows keep the rows and the scroll position; the list is built once.
    if (!buildStarted_) {
        buildStarted_ = true;
        buildRows();
        takeFocus();
    }
}

void AyahReaderView::buildRows() {
    // The job holds its own reference to the store, so the store stays alive even if the view is
    // destroyed while the rows are being read.
    std::shared_ptr<MushafStore> store = source_.store;
    // Without a store the placeholder stays and rowsLoaded is not emitted.
    if (!store) {
        return;
    }
    QPointer<AyahReaderView> self(this);
    runner_([store, self](std::stop_token stop) {
        std::optional<std::vector<AyahListRow>> rows;
        try {
            rows = AyahList::rows(*store, stop);
        } catch (...) {
            // The placeholder stays.
        }
        if (stop.stop_requested()) {
            // The application quits: nothing is shown.
            return;
        }
        // The result is posted to the application object, because the view may be gone by then.
        // The QPointer is tested inside the queued call, on the thread where the view lives and is
        // destroyed. A failed read is posted too, as an empty optional.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, rows = std::move(rows)]() mutable {
                if (self) {
                    self->rowsArrived(std::move(rows));
                }
            },
            Qt::QueuedConnection);
    });
}

void AyahReaderView::rowsArrived(std::optional<std::vector<AyahListRow>> rows) {
    // A failed build still emits rowsLoaded, so a listener must not take the signal to mean that
    // there are rows.
    if (!rows) {
        Q_EMIT rowsLoaded();
        return;
    }
    rows_ = std::move(rows);
    // The index has to be complete before scrollTo, which finds its target through it, and the
    // layout has to be reset before anchorTo reads offsets from it.
    indices_.clear();
    indices_.reserve(rows_->size());
    for (std::size_t i = 0; i < rows_->size(); ++i) {
        indices_.emplace((*rows_)[i], i);
    }
    placeholder_->hide();
    resetLayout();
    // Listeners run while the list still stands at its first layout; the scroll to the initial
    // anchor comes after them.
    Q_EMIT rowsLoaded();
    // The list comes on screen at its initial anchor.
    scrollTo(initialAnchor());
}

void AyahReaderView::resolveTranslations() {
    if (!position_) {
        return;
    }
    const IndonesianTranslation displayed =
        position_->displayedTranslation(settings_.preferences().translation);
    // The same displayed translation is resolved once, so unrelated preference changes do not
    // rebuild the chooser.
    if (resolvedFor_ == displayed) {
        return;
    }
    resolvedFor_ = displayed;
    translations_ = AyahTranslationSource::resolve(displayed, source_.translations);
    rebuildChooser();
    updateRowInputs();
}

void AyahReaderView::rebuildChooser() {
    // The chips are children of the chooser and are deleted with it, so their pointers are dropped
    // as well.
    delete chooser_;
    chooser_ = nullptr;
    chips_.clear();
    // With a single choice there is nothing to choose, and the band takes no height.
    if (translations_ && translations_->choices.size() > 1) {
        // The chooser is a child of the scroll area and not of the viewport, so it stays in place
        // above the rows while they scroll.
        chooser_ = new QWidget(this);
        chooser_->setAutoFillBackground(true);
        QPalette colors = chooser_->palette();
        colors.setColor(QPalette::Window, TarviloTheme::of(this).color(TarviloColorToken::cream));
        chooser_->setPalette(colors);
        auto* row = new QHBoxLayout(chooser_);
        row->setContentsMargins(kChooserHorizontalPadding, kChooserVerticalPadding, kChooserHorizontalPadding,
                                kChooserVerticalPadding);
        row->setSpacing(kChooserSpacing);
        auto* title = new TarviloLabel(qtTrId("ayahlist.translation.choose"), TarviloTextStyle::caption,
                                       TarviloColorToken::textMuted, chooser_);
        title->setWordWrap(false);
        row->addWidget(title);
        for (const TranslationChoice& choice : translations_->choices) {
            auto* chip = new TarviloChip(choice.name(), kChipVerticalPadding, TarviloColorToken::paperRaised,
                                         chooser_);
            chip->setSelected(choice.kind == translations_->kind);
            // Copied for the click handler, since the choices in translations_ are replaced when
            // another translation is resolved.
            const IndonesianTranslation kind = choice.kind;
            connect(chip, &QAbstractButton::clicked, this, [this, kind] {
                if (onTranslationChange) {
                    onTranslationChange(kind);
                }
            });
            chips_.push_back(chip);
            row->addWidget(chip);
        }
        row->addStretch(1);
        chooser_->show();
    }
    const int band = chooser_ ? chooser_->sizeHint().height() : 0;
    // The top margin moves the viewport below the band; without it the chooser would cover the
    // first rows.
    setViewportMargins(0, band, 0, 0);
    if (chooser_) {
        chooser_->setGeometry(0, 0, width(), band);
    }
}

// Layout.

void AyahReaderView::resetLayout() {
    if (!rows_) {
        return;
    }
    std::vector<qreal> estimates;
    estimates.reserve(rows_->size());
    for (const AyahListRow& row : *rows_) {
        // Estimates give every row an offset at once, so the scroll bar and jumps to distant rows
        // work before those rows are made. Real heights replace them as layoutRows reaches the
        // rows.
        estimates.push_back(row.headerSurah() ? kEstimatedHeaderHeight : kEstimatedAyahHeight);
    }
    layout_ = AyahListLayout(std::move(estimates), padding, rowSpacing);
    // The width and scale are recorded before layoutRows runs, so its check finds them equal and
    // does not call back here.
    layoutWidth_ = column().width();
    layoutScale_ = settings_.preferences().fontScale();
    layoutRows();
}

void AyahReaderView::layoutRows() {
    placeholder_->setGeometry(viewport()->rect());
    if (!rows_ || rows_->empty()) {
        return;
    }
    const QRectF frame = column();
    if (frame.width() != layoutWidth_ || settings_.preferences().fontScale() != layoutScale_) {
        // Heights belong to one width and font scale.
        resetLayout();
        return;
    }
    const qreal height = viewport()->height();
    // Rows are kept for a share of the viewport's height beyond both edges, so a short scroll
    // finds its widgets already made.
    const qreal margin = height * keptMargin;
    const int width = static_cast<int>(frame.width());
    const int left = static_cast<int>(std::round(frame.left()));
    // Widgets take whole pixels: the top is rounded and the height rounded up, so a fractional
    // height does not cut off a row's last line.
    const auto place = [&](QWidget* widget, qreal top, qreal rowHeight) {
        widget->setGeometry(left, static_cast<int>(std::round(top)), width,
                            static_cast<int>(std::ceil(rowHeight)));
        if (widget->isHidden()) {
            widget->show();
        }
    };
    // The height is asked for on every pass, even for a row measured before, because new inputs
    // may have changed it.
    const auto measure = [&](std::size_t index) {
        QWidget* widget = ensureRow(index);
        const qreal rowHeight = widget->heightForWidth(width);
        layout_.setMeasured(index, rowHeight);
        return std::pair{widget, rowHeight};
    };

    std::size_t first = anchorIndex_;
    std::size_t last = anchorIndex_;
    // The anchor row's top lies anchorOffset_ above the viewport's top edge. With an offset of 50
    // and a height of 180 it starts at -50, and the next row at 130 plus the spacing.
    qreal y = -anchorOffset_;
    for (std::size_t i = anchorIndex_; i < rows_->size() && y < height + margin; ++i) {
        const auto [widget, rowHeight] = measure(i);
        place(widget, y, rowHeight);
        y += rowHeight + rowSpacing;
        last = i;
    }
    y = -anchorOffset_;
    // Rows above the anchor are stacked upwards from its top. A measured height that differs from
    // its estimate therefore moves the rows above and leaves the anchor row where the reader sees
    // it.
    for (std::size_t i = anchorIndex_; i > 0 && y > -margin; --i) {
        const auto [widget, rowHeight] = measure(i - 1);
        y -= rowHeight + rowSpacing;
        place(widget, y, rowHeight);
        first = i - 1;
    }
    // Widgets outside the placed range are deleted, but their measured heights stay in layout_, so
    // offsets keep what was learned.
    for (auto it = rowWidgets_.begin(); it != rowWidgets_.end();) {
        if (it->first < first || it->first > last) {
            delete it->second;
            it = rowWidgets_.erase(it);
        } else {
            ++it;
        }
    }
    syncScrollBar();
}

void AyahReaderView::syncScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    const qreal viewportHeight = viewport()->height();
    const int maximum =
        static_cast<int>(std::max<qreal>(0, std::ceil(layout_.contentHeight() - viewportHeight)));
    // The bar holds whole pixels within its range, while the exact position stays in the anchor.
    const int value = static_cast<int>(std::round(layout_.top(anchorIndex_) + anchorOffset_));
    // Setting the bar's value makes Qt call scrollContentsBy. The flag makes it return at once, as
    // the rounded value would otherwise replace the exact anchor and start another layout.
    syncing_ = true;
    bar->setRange(0, maximum);
    bar->setPageStep(static_cast<int>(viewportHeight));
    bar->setValue(std::clamp(value, 0, maximum));
    syncing_ = false;
}

QWidget* AyahReaderView::ensureRow(std::size_t index) {
    if (const auto found = rowWidgets_.find(index); found != rowWidgets_.end()) {
        return found->second;
    }
    const AyahListRow& row = (*rows_)[index];
    QWidget* widget = nullptr;
    if (const std::optional<qint64> surah = row.headerSurah()) {
        // A glyph source given with the page source is preferred; otherwise one is put together
        // from its store, fonts and edition.
        const MushafGlyphSource glyphs =
            source_.glyphSource ? *source_.glyphSource
                                : MushafGlyphSource{source_.store, source_.fonts, source_.edition};
        auto* header = new SurahHeaderView(*surah, glyphs, settings_.preferences().fontScale(), viewport());
        if (onSurahInfo_) {
            const qint64 number = *surah;
            header->setOnInfo([this, number] { onSurahInfo_(number); });
        }
        widget = header;
    } else {
        const MushafAyahKey key = *row.ayahKey();
        auto* ayah = new AyahRowView(inputsFor(key), clipboard_, viewport());
        // The callbacks capture the key by value and test position_ on each call, since a row can
        // outlive the reader position.
        ayah->onSelect = [this, key] {
            if (!position_) {
                return;
            }
            // When the store cannot tell the ayah's page, the current page is used, so the
            // selection still succeeds without changing pages.
            position_->select(key, pageOf(key).value_or(position_->page()), false);
            takeFocus();
        };
        ayah->onClose = [this] {
            if (position_) {
                position_->dismissSelection();
            }
        };
        widget = ayah;
    }
    // Shown once placed: a widget shown without a size first sizes itself to its hint.
    rowWidgets_.emplace(index, widget);
    return widget;
}

AyahRowView::Inputs AyahReaderView::inputsFor(const MushafAyahKey& key) const {
    AyahRowView::Inputs inputs;
    inputs.key = key;
    inputs.source = source_;
    inputs.translations = translations_;
    const ReadingPreferences& preferences = settings_.preferences();
    inputs.fontScale = preferences.fontScale();
    if (position_) {
        // Rows never paint the selected ayah's background: their card shows the selection.
        inputs.highlight = position_->highlight();
        inputs.highlight.selectedAyah.reset();
        inputs.isSelected = position_->selection() && position_->selection()->ayah == inputs.key;
        inputs.translation = position_->displayedTranslation(preferences.translation);
    }
    // Without a bookmark callback no row counts as bookmarked.
    inputs.isBookmarked = isBookmarked_ && isBookmarked_(inputs.key);
    inputs.actions = actions_;
    // A null source switches the tajweed colouring off for the row, whether the preference is off
    // or the edition has none.
    inputs.tajweed = preferences.showsTajweed ? source_.tajweed : nullptr;
    return inputs;
}

void AyahReaderView::updateRowInputs() {
    for (const auto& [index, widget] : rowWidgets_) {
        if (auto* row = qobject_cast<AyahRowView*>(widget)) {
            row->setInputs(inputsFor(row->inputs().key));
        } else if (auto* header = qobject_cast<SurahHeaderView*>(widget)) {
            header->setFontScale(settings_.preferences().fontScale());
        }
    }
    // Called after the loop, because layoutRows adds and removes entries of the map being walked.
    // It is needed here since new inputs can change row heights.
    layoutRows();
}

// Scrolling.

void AyahReaderView::setAnchorAt(qreal offset) {
    if (!rows_ || rows_->empty()) {
        return;
    }
    // In the padding above row 0 the offset is negative: content offset 0 gives row 0 and
    // -padding. In the space after a row it is larger than that row's height.
    anchorIndex_ = layout_.rowAt(offset);
    anchorOffset_ = offset - layout_.top(anchorIndex_);
}

void AyahReaderView::anchorTo(std::size_t index) {
    const qreal maximum = std::max<qreal>(0, layout_.contentHeight() - viewport()->height());
    // The list cannot scroll past its end. With content 2000 high and a viewport of 600 the limit
    // is 1400, so a row whose top is at 1700 ends up 300 below the viewport's top, and a row above
    // it becomes the anchor.
    const qreal offset = std::min(layout_.top(index), maximum);
    setAnchorAt(offset);
    layoutRows();
    // Rows measured on the way may have moved the end of the list: keep the target at the top when it can be.
    const qreal settled = std::max<qreal>(0, layout_.contentHeight() - viewport()->height());
    if (layout_.top(index) <= settled && anchorIndex_ != index) {
        anchorIndex_ = index;
        anchorOffset_ = 0;
        layoutRows();
    }
    reportTopRow();
}

void AyahReaderView::scrollTo(const std::optional<AyahListRow>& target) {
    if (!target) {
        return;
    }
    const std::optional<std::size_t> index = indexOf(*target);
    if (!index) {
        return;
    }
    anchorTo(*index);
    // Asserted again once the rows above it have been measured.
    const AyahListRow row = *target;
    // The row is captured and looked up again, not its index. The view is the timer's context
    // object, so the call is dropped if the view is destroyed first.
    QTimer::singleShot(reassertMilliseconds, this, [this, row] {
        if (const std::optional<std::size_t> again = indexOf(row)) {
            anchorTo(*again);
        }
    });
}

void AyahReaderView::scrollContentsBy(int, int) {
    // Skips changes that syncScrollBar makes itself; what remains comes from the wheel, the keys
    // or dragging the bar.
    if (syncing_ || !rows_) {
        return;
    }
    setAnchorAt(verticalScrollBar()->value());
    layoutRows();
    reportTopRow();
}

void AyahReaderView::reportTopRow() {
    const std::optional<AyahListRow> top = topRow();
    if (top == reportedTopRow_) {
        return;
    }
    // Stored before the signal and before follow(), both of which may lead back here; the same row
    // is then not reported twice.
    reportedTopRow_ = top;
    Q_EMIT topRowChanged();
    if (!top || !position_ || !source_.store) {
        return;
    }
    // The row at the top becomes the page; the page reaction below then leaves the list where it is.
    if (const std::optional<qint64> page = AyahList::page(*top, *source_.store)) {
        position_->follow(*page);
    }
}

std::optional<qint64> AyahReaderView::pageOf(const MushafAyahKey& key) const {
    if (!source_.store) {
        return std::nullopt;
    }
    try {
        return source_.store->pageNumber(key.surah, key.ayah);
    } catch (...) {
        // A store error counts as an unknown page, so callers handle one case.
        return std::nullopt;
    }
}

std::optional<MushafAyahKey> AyahReaderView::revealedAyah(qint64 page) const {
    if (!position_ || !position_->revealRequest() || !position_->selection()) {
        return std::nullopt;
    }
    const MushafAyahKey ayah = position_->revealRequest()->ayah;
    // The request counts while its ayah is still the selected one, has a row and lies on the given
    // page. An unknown page is an empty optional and matches no page.
    if (position_->selection()->ayah != ayah || !holds(ayah) || pageOf(ayah) != page) {
        return std::nullopt;
    }
    return ayah;
}

std::optional<AyahListRow> AyahReaderView::initialAnchor() const {
    if (!position_ || !source_.store) {
        return std::nullopt;
    }
    // The first match wins: a revealed ayah, the playing ayah, the last read ayah if it belongs to
    // the current page, and finally the page's own anchor.
    const qint64 page = position_->page();
    if (const std::optional<MushafAyahKey> revealed = revealedAyah(page)) {
        return AyahListRow::ayah(*revealed);
    }
    if (const std::optional<MushafAyahKey> playing = AyahPlaybackFollow::initialAyah(
            position_->playingAyah(), [this](const MushafAyahKey& key) { return holds(key); })) {
        return AyahListRow::ayah(*playing);
    }
    if (const std::optional<LastReadPosition>& lastRead = position_->lastRead();
        lastRead && lastRead->ayah && holds(*lastRead->ayah) && lastRead->page == page) {
        return AyahListRow::ayah(*lastRead->ayah);
    }
    return AyahList::anchor(page, *source_.store, source_.edition);
}

void AyahReaderView::pageChanged() {
    if (!position_) {
        return;
    }
    const qint64 page = position_->page();
    if (page == seenPage_) {
        return;
    }
    // Recorded even while the rows are still loading; initialAnchor reads the current page when
    // they arrive.
    seenPage_ = page;
    if (!rows_ || !source_.store) {
        return;
    }
    // Tested before the top row's page, because a revealed ayah can lie further down the page
    // already shown and still needs the scroll.
    if (const std::optional<MushafAyahKey> revealed = revealedAyah(page)) {
        scrollTo(AyahListRow::ayah(*revealed));
        return;
    }
    // A page the top row already lies on came from the list's own scrolling.
    if (const std::optional<AyahListRow> top = topRow();
        top && AyahList::page(*top, *source_.store) == page) {
        return;
    }
    // A playing ayah on the new page is a better target than the page's start.
    if (const std::optional<MushafAyahKey> playing = position_->playingAyah();
        playing && holds(*playing) && pageOf(*playing) == page) {
        scrollTo(AyahListRow::ayah(*playing));
        return;
    }
    scrollTo(AyahList::anchor(page, *source_.store, source_.edition));
}

void AyahReaderView::playingChanged() {
    if (!position_) {
        return;
    }
    // The exchange stores the new ayah and returns the old one, which AyahPlaybackFollow needs,
    // with its page, to decide whether the list should follow.
    const std::optional<MushafAyahKey> previous = std::exchange(seenPlaying_, position_->playingAyah());
    // The highlight changes in the rows even when the list does not scroll.
    updateRowInputs();
    if (!rows_) {
        return;
    }
    const std::optional<qint64> previousPage = previous ? pageOf(*previous) : std::nullopt;
    if (const std::optional<MushafAyahKey> target =
            AyahPlaybackFollow::target(seenPlaying_, previous, previousPage, position_->page())) {
        scrollTo(AyahListRow::ayah(*target));
    }
}

void AyahReaderView::revealChanged() {
    if (position_ && position_->revealRequest() && rows_) {
        scrollTo(AyahListRow::ayah(position_->revealRequest()->ayah));
    }
}

// Events.

bool AyahReaderView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // Responds to the viewport's own resize, which also happens when the chooser's band or the
        // scroll bar changes the space left for rows.
        layoutRows();
    }
    // A click between the rows (which take their own clicks) clears the selection layers.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (position_) {
            position_->dismissSelection();
        }
        takeFocus();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void AyahReaderView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (chooser_) {
        // The chooser is in no layout, so it is stretched to the new width by hand.
        chooser_->setGeometry(0, 0, width(), chooser_->sizeHint().height());
    }
}

bool AyahReaderView::event(QEvent* event) {
    // Polish sets the colours before the first show, and the theme event renews them. A chooser
    // made later gets its colour in rebuildChooser.
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::Polish) {
        QPalette colors = viewport()->palette();
        colors.setColor(QPalette::Window, TarviloTheme::of(this).color(TarviloColorToken::desk));
        viewport()->setPalette(colors);
        if (chooser_) {
            QPalette band = chooser_->palette();
            band.setColor(QPalette::Window, TarviloTheme::of(this).color(TarviloColorToken::cream));
            chooser_->setPalette(band);
        }
    }
    return QAbstractScrollArea::event(event);
}

bool AyahReaderView::handleEscape() {
    // While the navigation panel is open Escape is not used here, and keyPressEvent passes it on
    // to the parent.
    if (navigationPanelOpen_) {
        return false;
    }
    // One press undoes one thing: the topmost layer goes first, and focus mode ends on a later
    // press when no layer is left.
    if (position_ && position_->dismissTopmost()) {
        return true;
    }
    if (focus_ && focus_->isActive()) {
        focus_->exit();
        return true;
    }
    return false;
}

void AyahReaderView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->key() == Qt::Key_Escape) {
        if (!handleEscape()) {
            event->ignore();
        }
        return;
    }
    // Tested before the focus shortcut, so combinations with these modifiers stay available to the
    // window's own shortcuts.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    // Auto-repeat is left out, as holding the key down would switch focus mode on and off
    // repeatedly.
    if (!event->isAutoRepeat() && FocusShortcut::matches(event->text(), modifiers) && focus_) {
        focus_->toggle();
        return;
    }
    switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The base class moves the scroll bar for these keys, which comes back through
        // scrollContentsBy like other scrolling.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    default:
        // An ignored key goes on to the parent widget, so the window can still handle it.
        event->ignore();
        return;
    }
}

void AyahReaderView::takeFocus() {
    setFocus(Qt::OtherFocusReason);
}

} // namespace tarvilo
