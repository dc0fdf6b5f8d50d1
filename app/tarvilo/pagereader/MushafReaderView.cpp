#include "pagereader/MushafReaderView.h"

#include "data/mushaf/MushafStore.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloScrollBarStyle.h"
#include "design/tokens/TarviloTextStyle.h"
#include "pagereader/AyahMenuOverlay.h"
#include "pagereader/FocusExitButton.h"
#include "pagereader/OverlayFade.h"
#include "pagereader/PageSliderBubble.h"
#include "pagereader/PageSliderView.h"
#include "pagereader/PageSwipeCatcher.h"
#include "pagereader/PageTurnEdge.h"
#include "pagereader/PageTurnEdges.h"
#include "pagereader/QtReadCommitTimer.h"
#include "pagereader/SpreadCrossFade.h"
#include "pagereader/TranslationCardPresenter.h"
#include "pagereader/TranslationCardView.h"
#include "platform/MotionPreference.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/focus/FocusShortcut.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafPageImagePool.h"
#include "reader/mushaf/MushafNumerals.h"
#include "reader/mushaf/MushafPageLabels.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafSpreadPrefetcher.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "reader/navigation/PageTurnKey.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "reader/tajweed/TajweedHoverOverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <chrono>
#include <iterator>

namespace tarvilo {

// Off by default; "tarvilo.reader.frames.info=true" in QT_LOGGING_RULES reports, in milliseconds of the
// steady clock (shared by every process), each page-turn key (with the time the window system stamped on it)
// and, once they have gone to the window system, the first frame that shows newly displayed pages and the
// first that shows at least half of them, so a harness outside the process can time the program's start and
// its page turns.
Q_LOGGING_CATEGORY(lcReaderFrames, "tarvilo.reader.frames", QtWarningMsg)

namespace {

long long steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isWithin(const QObject* object, const QWidget* ancestor) {
    for (const QObject* current = object; current; current = current->parent()) {
        if (current == ancestor) {
            return true;
        }
    }
    return false;
}

/// The image `view` is painted from, in `box`, when it stands for the page as it shows now and nothing is
/// drawn over it; none otherwise.
std::optional<SpreadCrossFade::Picture> imagePictureOf(const MushafPageView& view, const QWidget& box) {
    const QPointF origin = view.pageOrigin();
    const MushafDrawnPage::Image* image = view.pageImage();
    if (!image || !image->fits(origin, view.devicePixelRatioF()) || view.tajweedOverlay().isCardShown()) {
        return std::nullopt;
    }
    return SpreadCrossFade::Picture{image->image,
                                    QPointF(view.mapTo(&box, QPoint())) + image->corner(origin)};
}

/// The pages `spread` shows now, in `box` (the fade's parent), for the fade to lay over the pages that take
/// their place.
std::vector<SpreadCrossFade::Picture> shownPagePictures(const MushafSpreadView& spread, const QWidget& box) {
    std::vector<SpreadCrossFade::Picture> pictures;
    for (MushafPageView* view : spread.pageViews()) {
        if (!view->isVisible()) {
            continue;
        }
        // A page fades out from the image it is painted from; one without an image that stands for it as
        // it shows now (or with a hover card over it) is drawn into a picture of its own.
        std::optional<SpreadCrossFade::Picture> image = imagePictureOf(*view, box);
        pictures.push_back(image ? std::move(*image) : SpreadCrossFade::pictureOf(*view, box));
    }
    return pictures;
}

/// The images the pages `spread` shows are painted from, in `box`, when every page shown has one that stands
/// for it as it shows now and nothing is drawn over it; none otherwise.
std::vector<SpreadCrossFade::Picture> shownPageImages(const MushafSpreadView& spread, const QWidget& box) {
    std::vector<SpreadCrossFade::Picture> pictures;
    for (MushafPageView* view : spread.pageViews()) {
        if (!view->isVisible()) {
            continue;
        }
        std::optional<SpreadCrossFade::Picture> image = imagePictureOf(*view, box);
        if (!image) {
            return {};
        }
        pictures.push_back(std::move(*image));
    }
    return pictures;
}

/// Raises `widgets` (null ones left out) above their siblings, bottom first, unless they lie so already: a
/// widget raised repaints, even where the stacking does not change.
void raiseInOrder(std::initializer_list<QWidget*> widgets) {
    std::vector<QWidget*> wanted;
    std::copy_if(widgets.begin(), widgets.end(), std::back_inserter(wanted), [](QWidget* w) { return w; });
    if (wanted.empty()) {
        return;
    }
    QWidget* parent = wanted.front()->parentWidget();
    std::vector<QWidget*> stacked;
    if (parent) {
        for (QObject* child : parent->children()) {
            if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) {
                stacked.push_back(static_cast<QWidget*>(child));
            }
        }
    }
    if (stacked.size() >= wanted.size() &&
        std::equal(wanted.begin(), wanted.end(),
                   stacked.end() - static_cast<std::ptrdiff_t>(wanted.size()))) {
        return;
    }
    for (QWidget* widget : wanted) {
        widget->raise();
    }
}

bool samePictures(const std::vector<SpreadCrossFade::Picture>& a,
                  const std::vector<SpreadCrossFade::Picture>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SpreadCrossFade::Picture& x, const SpreadCrossFade::Picture& y) {
                          return x.at == y.at && x.image.cacheKey() == y.image.cacheKey();
                      });
}

} // namespace

MushafReaderView::MushafReaderView(ReadingSettings& settings, std::optional<MushafPageSource> source,
                                   ReaderPosition& position, FocusMode& focus, MemorizationMode& memorization,
                                   MotionPreference& motion, std::unique_ptr<ReadCommitTimer> commitTimer,
                                   QWidget* parent)
    : QWidget(parent), settings_(settings), source_(std::move(source)), position_(&position), focus_(&focus),
      memorization_(&memorization), motion_(motion), commitTimer_(std::move(commitTimer)) {
    if (!commitTimer_) {
        commitTimer_ = std::make_unique<QtReadCommitTimer>();
    }
    setLayoutDirection(Qt::LeftToRight);
    buildReader();
}

AyahMenuOverlay* MushafReaderView::ayahMenu() const {
    return ayahMenu_;
}

bool MushafReaderView::isCrossFading() const {
    return fade_ && fade_->isRunning();
}

MushafReaderView::~MushafReaderView() {
    commitTimer_->stop();
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

void MushafReaderView::buildReader() {
    if (!source_) {
        message_ = new QLabel(qtTrId("mushaf.data.unavailable"), this);
        message_->setTextFormat(Qt::PlainText);
        message_->setWordWrap(true);
        message_->setAlignment(Qt::AlignCenter);
        message_->setFont(TarviloTextStyle(TarviloTextStyle::body).format().font);
        QPalette palette = message_->palette();
        palette.setColor(QPalette::WindowText, TarviloTheme::of(this).color(TarviloColorToken::textMuted));
        message_->setPalette(palette);
        return;
    }

    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea_->setWidgetResizable(false);
    scrollArea_->viewport()->setAutoFillBackground(false);
    // The window's own background shows through the scroll area.
    QPalette clear = scrollArea_->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    scrollArea_->setPalette(clear);
    scrollArea_->setAutoFillBackground(false);
    TarviloScrollBarStyle::apply(*scrollArea_);
    // Scrolled to the right-hand edge, the view stays there when the range grows (a scroll bar appearing
    // across narrows the view).
    connect(scrollArea_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        QScrollBar* bar = scrollArea_->horizontalScrollBar();
        if (bar->value() == horizontalMaximum_) {
            bar->setValue(maximum);
        }
        horizontalMaximum_ = maximum;
    });
    box_ = new QWidget;
    box_->setAutoFillBackground(false);
    scrollArea_->setWidget(box_);
    spread_ = new MushafSpreadView(box_);
    spread_->hide();
    spread_->setFonts(source_->fonts);
    spread_->setSurahTappable(true);
    spread_->setLabels([this](const MushafPageContent& content) { return labels(content); });
    fade_ = new SpreadCrossFade(box_);
    connect(fade_, &SpreadCrossFade::framePainted, this, &MushafReaderView::reportFrame);
    // A fade over only where the new pages differ from the old ones paints all that changes: the pages
    // repaint nothing. Otherwise they paint under it as they now are.
    connect(fade_, &SpreadCrossFade::starting, spread_,
            [this](bool differencesOnly) { spread_->releaseRepaints(!differencesOnly); });
    // The fade asks whether the pages still show the images it paints only once they say something changed.
    for (MushafPageView* page : spread_->findChildren<MushafPageView*>(Qt::FindDirectChildrenOnly)) {
        connect(page, &MushafPageView::shownChanged, fade_, &SpreadCrossFade::pagesMayHaveChanged);
    }

    connect(spread_, &MushafSpreadView::wordTapped, this, [this](const MushafWord& word) {
        marginTapPending_ = false;
        if (!position_) {
            return;
        }
        qint64 page = position_->page();
        if (displayed_) {
            for (const MushafPageContent& content : displayed_->contents) {
                const std::vector<MushafWord> words = content.words();
                if (std::any_of(words.begin(), words.end(),
                                [&](const MushafWord& w) { return w.id == word.id; })) {
                    page = content.number;
                    break;
                }
            }
        }
        position_->select(MushafAyahKey(word.surah, word.ayah), page,
                          settings_.preferences().showsTranslationOnAyahTap);
        takeFocus();
    });
    connect(spread_, &MushafSpreadView::surahTapped, this, [this](const MushafSurah& surah) {
        marginTapPending_ = false;
        if (onSurahInfo) {
            onSurahInfo(surah.number);
        }
    });
    connect(spread_, &MushafSpreadView::revealLineRequested, this, [this](qint64 page, qint64 line) {
        marginTapPending_ = false;
        if (memorization_) {
            memorization_->reveal(line, page);
        }
        takeFocus();
    });

    // The translation card floats beside the selected ayah's words.
    card_ = new TranslationCardPresenter(*position_, settings_, *source_, *this);
    card_->animates = [this] { return animatesOverlays(); };
    card_->setLayoutDirection(uiLayoutDirection_);
    connect(card_, &TranslationCardPresenter::changed, this, &MushafReaderView::relayout);
    connect(spread_, &MushafSpreadView::selectedAyahWordRectsChanged, this, &MushafReaderView::relayout);
    // Enlarged pages scroll under the card: it follows the words.
    for (QScrollBar* bar : {scrollArea_->verticalScrollBar(), scrollArea_->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (card_->view()) {
                relayout();
            }
        });
    }

    edges_ = new PageTurnEdges(*this);
    edges_->onTurn = [this](PageTurnDirection direction) { turn(direction); };

    slider_ = new PageSliderView(this);
    slider_->onDraggingChanged = [this](bool dragging) {
        if (dragging != sliderDragging_) {
            sliderDragging_ = dragging;
            relayout();
        }
    };
    slider_->onCommit = [this](qint64 page) {
        if (position_) {
            position_->jump(page);
        }
        takeFocus();
    };
    slider_->onStep = [this](PageTurnDirection direction) { turn(direction); };

    exitButton_ = new FocusExitButton(this);
    exitButton_->hide();
    connect(exitButton_, &QAbstractButton::clicked, this, [this] {
        if (focus_) {
            focus_->exit();
        }
    });

    catcher_ = new PageSwipeCatcher(*this);
    catcher_->onTurn = [this](PageTurnDirection direction) { turn(direction); };

    if (source_->store && source_->fonts) {
        prefetcher_ = new MushafSpreadPrefetcher(*source_, std::nullopt, {}, this);
        // The page images of the spreads the prefetcher lets go of serve the next pages painted.
        auto pool = std::make_shared<MushafPageImagePool>();
        prefetcher_->setImagePool(pool);
        spread_->setImagePool(pool);
    }

    ReaderPosition& position = *position_;
    connect(&position, &ReaderPosition::navigatorChanged, this, [this] {
        relayout();
        restartCommit();
    });
    connect(&position, &ReaderPosition::selectionChanged, this, [this] {
        updateSpreadInputs();
        updateAyahMenu();
        relayout();
    });
    for (auto signal : {&ReaderPosition::lastReadChanged, &ReaderPosition::playingAyahChanged,
                        &ReaderPosition::currentWordIdChanged}) {
        connect(&position, signal, this, &MushafReaderView::updateSpreadInputs);
    }
    connect(&position, &ReaderPosition::tadabburAyahChanged, this, [this] {
        if (position_ && !position_->tadabburAyah()) {
            takeFocus();
        }
    });
    connect(&settings_, &ReadingSettings::preferencesChanged, this, [this] {
        relayout();
        updateSpreadInputs();
    });
    connect(focus_, &FocusMode::isActiveChanged, this, &MushafReaderView::relayout);
    for (auto signal : {&MemorizationMode::isActiveChanged, &MemorizationMode::revealedLinesChanged,
                        &MemorizationMode::showsFirstWordHintChanged}) {
        connect(memorization_, signal, this, &MushafReaderView::updateSpreadInputs);
    }
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MushafReaderView::commitWithoutMarking);
    qApp->installEventFilter(this);

    // First appearance: the visible pages and the memorization lines are set at once, before any load.
    memorization_->setVisible({});
    relayout();
    restartCommit();
}

MushafReaderGeometry MushafReaderView::layoutGeometry() const {
    return geometryAt(position_ ? position_->page() : 1);
}

MushafReaderGeometry MushafReaderView::geometryAt(qint64 page) const {
    MushafReaderGeometry::Input input;
    input.size = QSizeF(size());
    const ReadingPreferences& preferences = settings_.preferences();
    input.pageMode = preferences.pageMode;
    input.fontScale = preferences.fontScale();
    input.page = page;
    if (position_) {
        input.pageCount = position_->pageCount();
        input.hasSelection = position_->selection().has_value();
    }
    input.isFocusActive = focus_ && focus_->isActive();
    input.cursor = cursor_;
    input.isNavigationPanelOpen = navigationPanelOpen_;
    input.isSliderDragging = sliderDragging_;
    return MushafReaderGeometry::make(input);
}

MushafReaderView::PageLoadKey MushafReaderView::pageLoadKey() const {
    PageLoadKey key;
    key.pages = layoutGeometry().pages;
    key.tajweed = source_ && settings_.preferences().showsTajweed && source_->tajweed &&
                  source_->edition == MushafLayoutEdition::madinah1405;
    return key;
}

MushafPageLabels MushafReaderView::labels(const MushafPageContent& content) const {
    MushafPageLabels labels;
    if (content.juz && juzLabel_ && juzTexts_) {
        // Every juz's text was made as the labels were set.
        const auto made = juzTexts_->find(*content.juz);
        labels.juz = made != juzTexts_->end() ? made->second : juzLabel_(*content.juz);
    }
    labels.pageNumber = MushafNumerals::arabicIndic(content.number);
    labels.fontUnavailable = qtTrId("mushaf.page.fontUnavailable");
    labels.surahPrefix = surahPrefix_;
    labels.bookmarkedAyah = qtTrId("mushaf.bookmark.marker");
    labels.coveredLine = qtTrId("mushaf.memorization.coveredLine");
    labels.coveredLineHint = qtTrId("mushaf.memorization.coveredLineHint");
    labels.revealLine = qtTrId("mushaf.memorization.revealLine");
    return labels;
}

void MushafReaderView::setNavigationPanelOpen(bool open) {
    if (open == navigationPanelOpen_) {
        return;
    }
    navigationPanelOpen_ = open;
    if (!source_) {
        return;
    }
    relayout();
    if (!open) {
        takeFocus();
    }
}

void MushafReaderView::setContents(std::optional<TableOfContents> contents) {
    contents_ = std::move(contents);
    if (slider_) {
        slider_->setContents(contents_);
    }
}

void MushafReaderView::setUiLayoutDirection(Qt::LayoutDirection direction) {
    if (direction != uiLayoutDirection_) {
        uiLayoutDirection_ = direction;
        if (tajweedLayer_) {
            updateTajweedLayer();
            updateSpreadInputs();
        }
    }
    if (slider_) {
        slider_->setUiLayoutDirection(direction);
    }
    if (ayahMenu_) {
        ayahMenu_->setLayoutDirection(direction);
    }
    if (card_) {
        card_->setLayoutDirection(direction);
    }
}

void MushafReaderView::setHeaderLabels(std::function<QString(qint64)> juzLabel, QString surahPrefix) {
    juzLabel_ = std::move(juzLabel);
    surahPrefix_ = std::move(surahPrefix);
    std::map<qint64, QString> juzTexts;
    if (juzLabel_) {
        for (qint64 juz = 1; juz <= 30; ++juz) {
            juzTexts.emplace(juz, juzLabel_(juz));
        }
    }
    juzTexts_ = std::make_shared<const std::map<qint64, QString>>(std::move(juzTexts));
    if (spread_) {
        spread_->setLabels([this](const MushafPageContent& content) { return labels(content); });
    }
}

void MushafReaderView::setBookmarkToken(
    std::function<std::optional<TarviloBookmarkFolderToken>(const MushafAyahKey&)> token) {
    bookmarkToken_ = std::move(token);
    if (spread_) {
        spread_->setBookmarkToken(bookmarkToken_);
    }
}

void MushafReaderView::setAyahMenu(AyahMenuActions actions,
                                   std::function<bool(const MushafAyahKey&)> isBookmarked,
                                   Clipboard* clipboard) {
    ayahActions_ = std::move(actions);
    isBookmarked_ = std::move(isBookmarked);
    clipboard_ = clipboard;
    if (card_) {
        card_->setClipboard(clipboard);
    }
    updateAyahMenu();
}

bool MushafReaderView::reducesMotion() const {
    return motion_.reducesMotion();
}

bool MushafReaderView::animatesOverlays() const {
    return !reducesMotion() && isVisible();
}

void MushafReaderView::relayout() {
    if (!source_) {
        return;
    }
    const MushafReaderGeometry geometry = layoutGeometry();
    if (!geometry.pages.empty() && lastPages_ != geometry.pages) {
        lastPages_ = geometry.pages;
        const auto [lowest, highest] = std::minmax_element(geometry.pages.begin(), geometry.pages.end());
        position_->setVisiblePages(PageRange(*lowest, *highest));
    }
    if (loadedKey_ != pageLoadKey()) {
        scheduleLoad();
    }
    layoutOverlays(geometry);
}

// In focus mode the pages start below the exit button's band.
static_assert(MushafReaderGeometry::focusTopInset >=
              2 * FocusExitButton::outerPadding + FocusExitButton::height);

void MushafReaderView::layoutOverlays(const MushafReaderGeometry& geometry) {
    const QRect area = rect();
    scrollArea_->setGeometry(area);
    spread_->setScale(geometry.layout.scale);
    // The pages take the room; their shadow may spill into the inset.
    QSizeF pagesSize;
    if (displayed_) {
        spread_->resize(spread_->sizeHint());
        pagesSize = spread_->pagesRect().size();
    }
    const int inset = static_cast<int>(geometry.inset);
    const int topInset = static_cast<int>(geometry.topInset);
    const QSize boxSize(std::max(area.width(), qRound(pagesSize.width()) + 2 * inset),
                        std::max(area.height(), qRound(pagesSize.height()) + topInset + inset));
    const bool resized = box_->size() != boxSize;
    box_->resize(boxSize);
    if (resized) {
        showReadingStart();
    }
    if (displayed_) {
        const QPointF centre(boxSize.width() / 2.0, topInset + (boxSize.height() - topInset - inset) / 2.0);
        spread_->move((centre - spread_->pagesRect().center()).toPoint());
    }
    if (fade_->isRunning() && spread_->geometry() != fadeTarget_) {
        // The pages moved or took another size under the fade: they show as they are.
        fade_->finish();
    }

    const MushafPageNavigator& navigator = position_->navigator();
    edges_->setArea(area);
    edges_->apply(navigator.target(PageTurnDirection::next, geometry.doublePage).has_value(),
                  navigator.target(PageTurnDirection::previous, geometry.doublePage).has_value(),
                  geometry.focusReveal);

    if (ayahMenu_) {
        const QSize menuSize = ayahMenu_->sizeHint().boundedTo(area.size());
        ayahMenu_->setGeometry((area.width() - menuSize.width()) / 2,
                               area.height() - static_cast<int>(geometry.ayahMenuBottom) - menuSize.height(),
                               menuSize.width(), menuSize.height());
    }

    if (card_->view()) {
        std::vector<QRectF> anchors = spread_->selectedAyahWordRects();
        const QPointF offset = spread_->mapTo(this, QPointF(0, 0));
        for (QRectF& anchor : anchors) {
            anchor.translate(offset);
        }
        card_->place(QRectF(area), geometry.cardReservedBottom, anchors);
    }

    slider_->setReduceMotion(reducesMotion());
    slider_->setPage(position_->page());
    slider_->setPageCount(position_->pageCount());
    slider_->setDoublePage(geometry.doublePage);
    slider_->setContents(contents_);
    slider_->setUiLayoutDirection(uiLayoutDirection_);
    slider_->setGeometry(geometry.slider.toRect());
    slider_->setRevealed(geometry.isSliderRevealed);

    const bool focusActive = focus_ && focus_->isActive();
    exitButton_->setReduceMotion(reducesMotion());
    exitButton_->setVisible(focusActive);
    if (focusActive) {
        const QSize buttonSize = exitButton_->sizeHint();
        exitButton_->setGeometry(
            area.width() - static_cast<int>(FocusExitButton::outerPadding) - buttonSize.width(),
            static_cast<int>(FocusExitButton::outerPadding), buttonSize.width(), buttonSize.height());
        exitButton_->setRevealed(geometry.focusReveal && geometry.focusReveal->exit);
    } else {
        exitButton_->setRevealed(false);
    }

    catcher_->setEnabled(geometry.isSwipeEnabled);

    raiseInOrder({edges_->next(), edges_->previous(), ayahMenu_, card_->view(), slider_, slider_->bubble(),
                  exitButton_});
}

void MushafReaderView::scheduleLoad() {
    if (loadPending_) {
        return;
    }
    loadPending_ = true;
    QTimer::singleShot(0, this, [this] {
        loadPending_ = false;
        loadPages();
    });
}

void MushafReaderView::loadPages() {
    if (!source_ || !source_->store) {
        return;
    }
    const PageLoadKey key = pageLoadKey();
    loadedKey_ = key;
    DisplayedPages loaded;
    std::optional<MushafSpreadPrefetcher::PreparedSpread> prepared =
        prefetcher_ ? prefetcher_->take(key.pages) : std::nullopt;
    if (prepared) {
        for (MushafSpreadPrefetcher::PreparedPage& page : prepared->prepared) {
            loaded.pages.push_back(page.content.number);
            loaded.contents.push_back(page.content);
        }
    } else {
        for (const qint64 page : key.pages) {
            try {
                loaded.contents.push_back(MushafPageContent::load(page, *source_->store, source_->edition));
                loaded.pages.push_back(page);
            } catch (...) {
                // A page that fails to load leaves the pages on screen as they are.
            }
        }
    }
    if (loaded.contents.size() < key.pages.size() || loaded.contents.empty()) {
        return;
    }
    // A tajweed store or font that fails leaves the pages without tajweed.
    if (key.tajweed && source_->tajweed) {
        loaded.tajweed = source_->tajweed->words(loaded.contents);
    }
    const bool crossFade = displayed_.has_value() && !(loaded == *displayed_);
    keepShownSpread(loaded.pages);
    std::vector<MushafPageWordsLayer> layers;
    std::vector<MushafDrawnPage> drawn;
    if (prepared) {
        for (MushafSpreadPrefetcher::PreparedPage& page : prepared->prepared) {
            if (page.layer) {
                layers.push_back(std::move(*page.layer));
            }
            if (page.drawn) {
                drawn.push_back(std::move(*page.drawn));
            }
        }
    }
    showDisplayed(loaded, crossFade, std::move(layers), std::move(drawn));
}

void MushafReaderView::keepShownSpread(const std::vector<qint64>& next) {
    if (!prefetcher_ || !displayed_ || displayed_->pages == next) {
        return;
    }
    MushafSpreadPrefetcher::PreparedSpread shown;
    shown.pages = displayed_->pages;
    for (const MushafPageContent& content : displayed_->contents) {
        MushafSpreadPrefetcher::PreparedPage page{content, std::nullopt, std::nullopt};
        for (MushafPageView* view : spread_->pageViews()) {
            if (view->inputs().content.number == content.number) {
                // The page image stands in for the whole page; the words layer only when there is none.
                page.drawn = view->drawnPage();
                if (!page.drawn || page.drawn->image.image.isNull()) {
                    page.layer = view->wordsLayer();
                }
            }
        }
        shown.prepared.push_back(std::move(page));
    }
    prefetcher_->keep(std::move(shown));
}

void MushafReaderView::updateComposition() {
    if (!prefetcher_ || !spread_) {
        return;
    }
    const MushafPageInputs& shared = spread_->sharedInputs();
    // Pages under memorization covers are drawn as they are shown, and so are pages while a recitation moves
    // its highlight on: it will have moved before the reader gets to them.
    if ((memorization_ && memorization_->isActive()) || shared.highlight.currentWordId ||
        shared.highlight.playingAyah) {
        prefetcher_->setComposition(std::nullopt);
        return;
    }
    MushafSpreadPrefetcher::Composition composition;
    composition.shared = shared;
    // The texts are made here, on the GUI thread, but for the page's own: the preparing thread looks them up.
    MushafPageLabels common = labels(MushafPageContent{});
    common.juz.clear();
    composition.labels = [common = std::move(common),
                          juzTexts = juzTexts_](const MushafPageContent& content) -> MushafPageLabels {
        MushafPageLabels labels = common;
        if (content.juz && juzTexts) {
            if (const auto found = juzTexts->find(*content.juz); found != juzTexts->end()) {
                labels.juz = found->second;
            }
        }
        labels.pageNumber = MushafNumerals::arabicIndic(content.number);
        return labels;
    };
    composition.ribbonPage = spread_->ribbonPage();
    composition.single = spread_->sheetOrigin(1, 0);
    composition.right = spread_->sheetOrigin(2, 0);
    composition.left = spread_->sheetOrigin(2, 1);
    prefetcher_->setComposition(std::move(composition));
}

void MushafReaderView::updatePrefetch() {
    if (!prefetcher_ || !displayed_ || !position_) {
        return;
    }
    updateComposition();
    const MushafReaderGeometry geometry = layoutGeometry();
    MushafSpreadPrefetcher::Look look;
    look.scale = geometry.layout.scale;
    look.devicePixelRatio = devicePixelRatioF();
    look.theme = TarviloTheme::of(this).id;
    look.tajweed = pageLoadKey().tajweed;
    prefetcher_->setLook(look);
    const PageTurnDirection back =
        lastTurn_ == PageTurnDirection::next ? PageTurnDirection::previous : PageTurnDirection::next;
    std::vector<std::vector<qint64>> neighbours;
    for (const PageTurnDirection direction : {lastTurn_, back}) {
        if (const std::optional<qint64> target =
                position_->navigator().target(direction, geometry.doublePage)) {
            std::vector<qint64> pages = geometryAt(*target).pages;
            if (!pages.empty() && pages != displayed_->pages) {
                neighbours.push_back(std::move(pages));
            }
        }
    }
    prefetcher_->show(displayed_->pages, neighbours);
}

void MushafReaderView::showDisplayed(const DisplayedPages& displayed, bool crossFade,
                                     std::vector<MushafPageWordsLayer> layers,
                                     std::vector<MushafDrawnPage> drawn) {
    const bool changed = !displayed_ || !(displayed == *displayed_);
    // The fade starts from the old pages as they are on screen.
    const bool fades = crossFade && !reducesMotion() && spread_->isVisible() && spread_->width() > 0;
    if (fades) {
        fade_->takeOldPages(shownPagePictures(*spread_, *box_), spread_->geometry());
        // What the new pages repaint waits for the fade to tell whether it paints all that changes.
        spread_->holdRepaints();
    }
    // Whatever happens on the way, the pages are not left holding their repaints.
    const auto released = qScopeGuard([this] { spread_->releaseRepaints(true); });
    fade_->finish();
    displayed_ = displayed;
    updateTajweedLayer();
    const MushafPageContent& right = displayed_->contents.front();
    const std::optional<MushafPageContent> left =
        displayed_->contents.size() >= 2 ? std::optional<MushafPageContent>(displayed_->contents[1])
                                         : std::nullopt;
    spread_->setPages(right, left);
    // Pages composed ahead show as copies: their first frame needs no buffer the prefetcher gives back.
    const bool composedAhead = !drawn.empty() && drawn.size() == displayed_->contents.size() &&
                               std::all_of(drawn.begin(), drawn.end(), [](const MushafDrawnPage& page) {
                                   return !page.image.image.isNull();
                               });
    for (MushafPageView* view : spread_->pageViews()) {
        for (MushafPageWordsLayer& layer : layers) {
            if (layer.page != 0 && view->inputs().content.number == layer.page) {
                view->offerWordsLayer(std::move(layer));
                layer.page = 0;
            }
        }
        for (MushafDrawnPage& page : drawn) {
            if (page.scene && view->inputs().content.number == page.scene->pageNumber) {
                view->offerDrawnPage(std::move(page));
                page.scene.reset();
            }
        }
    }
    updateSpreadInputs();
    spread_->show();
    relayout();
    if (changed) {
        showReadingStart();
        unreported_ = FrameReport{displayed_->pages};
    }
    // The spreads the prefetcher no longer keeps give their page images back before the new pages are
    // painted, and the new pages paint into them; pages composed ahead paint nothing but a copy, and the
    // prefetcher goes on once their first frame is out.
    if (!composedAhead) {
        updatePrefetch();
    }
    if (fades) {
        // Where the new pages are images laid where the old ones lay, the fade paints them where they differ
        // from the old ones, as long as they stand for the pages; else they paint under the fade, which lays
        // the old ones over them.
        fadeTarget_ = spread_->geometry();
        std::vector<SpreadCrossFade::Picture> shown = shownPageImages(*spread_, *box_);
        fade_->start(
            fadeTarget_, shown,
            [this, shown] { return samePictures(shownPageImages(*spread_, *box_), shown); },
            [this](QPainter& painter) {
                // Under the pages' images lies the spread's own drawing; the fade lies over it, alone in the
                // box with it.
                painter.translate(spread_->pos());
                spread_->paintUnderPages(painter);
            });
        // A fade that did not start leaves the pages to repaint as they changed.
        spread_->releaseRepaints(true);
    }
    if (!fade_->isRunning() && changed && box_->isVisible()) {
        // New pages answer a key or a tap (without a fade, or with nothing to fade): their first frame goes
        // out now rather than at the next frame tick.
        box_->repaint(spread_->geometry());
    }
    if (composedAhead) {
        updatePrefetch();
    }
    if (changed && memorization_) {
        memorization_->setVisible(displayed_->contents);
    }
}

void MushafReaderView::reportFrame(int shown) {
    if (!unreported_ || shown <= 0) {
        return;
    }
    std::vector<FrameStage> reached;
    if (!unreported_->firstShown) {
        unreported_->firstShown = true;
        reached.push_back(FrameStage::firstShown);
    }
    if (2 * shown >= SpreadCrossFade::steps) {
        reached.push_back(FrameStage::halfShown);
    }
    if (reached.empty()) {
        return;
    }
    const std::vector<qint64> pages = unreported_->pages;
    if (reached.back() == FrameStage::halfShown) {
        unreported_.reset();
    }
    // The frame reaches the window system when its paint is done: the report follows it.
    QMetaObject::invokeMethod(
        this,
        [this, pages, reached] {
            for (const FrameStage stage : reached) {
                if (lcReaderFrames().isInfoEnabled()) {
                    QStringList numbers;
                    for (const qint64 page : pages) {
                        numbers.append(QString::number(page));
                    }
                    qCInfo(lcReaderFrames, "pages %s %s at %lld", qPrintable(numbers.join(u',')),
                           stage == FrameStage::firstShown ? "first shown" : "half shown",
                           steadyMilliseconds());
                }
                Q_EMIT pagesPresented(pages, stage);
            }
        },
        Qt::QueuedConnection);
}

void MushafReaderView::showReadingStart() {
    // Pages larger than the window open where reading starts: the top of the right-hand page.
    scrollArea_->horizontalScrollBar()->setValue(scrollArea_->horizontalScrollBar()->maximum());
    scrollArea_->verticalScrollBar()->setValue(scrollArea_->verticalScrollBar()->minimum());
}

void MushafReaderView::updateSpreadInputs() {
    if (!spread_ || !position_) {
        return;
    }
    spread_->setHighlight(position_->highlight());
    const std::optional<LastReadPosition>& lastRead = position_->lastRead();
    spread_->setRibbonPage(lastRead ? std::optional<qint64>(lastRead->page) : std::nullopt);
    spread_->setLastReadAyah(lastRead ? lastRead->ayah : std::nullopt);
    spread_->setTajweed(tajweedLayer_);
    spread_->setColorGlyphTajweed(settings_.preferences().showsTajweed &&
                                  source_->edition == MushafLayoutEdition::madinah1441);
    spread_->setCovers(displayed_ && memorization_ ? memorization_->covers(displayed_->contents)
                                                   : std::map<qint64, MushafLineCover>{});
}

void MushafReaderView::updateTajweedLayer() {
    std::optional<MushafTajweedLayer> layer;
    if (displayed_ && displayed_->tajweed && source_ && source_->tajweed) {
        layer = source_->tajweed->layer(*displayed_->tajweed, uiLayoutDirection_);
    }
    tajweedLayer_ = layer ? std::make_shared<const MushafTajweedLayer>(std::move(*layer)) : nullptr;
}

void MushafReaderView::updateAyahMenu() {
    if (!source_ || !position_) {
        return;
    }
    const std::optional<AyahSelection>& selection = position_->selection();
    if (!selection || !clipboard_) {
        OverlayFade::fadeOutAndDelete(ayahMenu_.data(), animatesOverlays());
        ayahMenu_ = nullptr;
        return;
    }
    // A menu shown already (another ayah, or its actions changed) is replaced at once; a new one fades in.
    const bool replacing = ayahMenu_ != nullptr;
    delete ayahMenu_.data();
    const IndonesianTranslation translation =
        position_->displayedTranslation(settings_.preferences().translation);
    ayahMenu_ = new AyahMenuOverlay(
        selection->ayah, *source_, ayahActions_, translation, isBookmarked_ && isBookmarked_(selection->ayah),
        [this] {
            if (position_) {
                position_->dismissSelection();
            }
        },
        *clipboard_, this);
    ayahMenu_->setLayoutDirection(uiLayoutDirection_);
    layoutOverlays(layoutGeometry());
    OverlayFade::fadeIn(*ayahMenu_, !replacing && animatesOverlays());
}

void MushafReaderView::restartCommit() {
    if (!position_ || committedPage_ == position_->page()) {
        return;
    }
    committedPage_ = position_->page();
    commitTimer_->restart([this] {
        if (position_) {
            position_->commitCurrentPage(true);
        }
    });
}

void MushafReaderView::commitWithoutMarking() {
    if (source_ && position_) {
        position_->commitCurrentPage(false);
    }
}

void MushafReaderView::turn(PageTurnDirection direction) {
    if (!position_) {
        return;
    }
    lastTurn_ = direction;
    position_->turn(direction, layoutGeometry().doublePage);
    takeFocus();
}

void MushafReaderView::takeFocus() {
    if (source_) {
        setFocus(Qt::OtherFocusReason);
    }
}

void MushafReaderView::setCursor(std::optional<QPointF> cursor) {
    if (cursor != cursor_) {
        cursor_ = cursor;
        relayout();
    }
}

bool MushafReaderView::handleEscape() {
    if (navigationPanelOpen_) {
        return false;
    }
    if (position_ && position_->dismissTopmost()) {
        return true;
    }
    if (memorization_ && memorization_->isActive()) {
        memorization_->exit();
        return true;
    }
    if (focus_ && focus_->isActive()) {
        focus_->exit();
        return true;
    }
    return false;
}

void MushafReaderView::keyPressEvent(QKeyEvent* event) {
    if (!source_) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (!handleEscape()) {
            event->ignore();
        }
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!event->isAutoRepeat() && FocusShortcut::matches(event->text(), modifiers) && focus_) {
        focus_->toggle();
        return;
    }
    const std::optional<PageTurnKey> key = PageTurnKey::fromQtKey(event->key());
    if (!key || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->ignore();
        return;
    }
    const std::optional<PageTurnDirection> direction = key->direction(modifiers.testFlag(Qt::ShiftModifier));
    if (!direction) {
        event->ignore();
        return;
    }
    qCInfo(lcReaderFrames, "turn key pressed at %llu reached the reader at %lld",
           static_cast<unsigned long long>(event->timestamp()), steadyMilliseconds());
    turn(*direction);
}

void MushafReaderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (message_) {
        message_->setGeometry(rect().adjusted(messageInset, messageInset, -messageInset, -messageInset));
        return;
    }
    relayout();
}

void MushafReaderView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!source_) {
        return;
    }
    if (watchedWindow_ != window()) {
        if (watchedWindow_) {
            watchedWindow_->removeEventFilter(this);
        }
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    if (!shownOnce_) {
        shownOnce_ = true;
        takeFocus();
    }
}

void MushafReaderView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setCursor(std::nullopt);
}

bool MushafReaderView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_) {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
        case QEvent::Close:
            commitWithoutMarking();
            break;
        default:
            break;
        }
        return false;
    }
    if (spread_ && watched == spread_) {
        if (event->type() == QEvent::Paint && !fade_->isRunning()) {
            // The pages painted for the window, whole.
            reportFrame(SpreadCrossFade::steps);
        } else if (event->type() == TarviloTheme::changedEventType()) {
            // Pictures of the pages in the old theme are no use.
            fade_->finish();
        } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                   event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            fade_->pagesMayHaveChanged();
        }
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        if (isWithin(watched, this)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF local = mapFromGlobal(mouse->globalPosition());
            setCursor(rect().contains(local.toPoint()) ? std::optional<QPointF>(local) : std::nullopt);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (box_ && isWithin(watched, box_) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A click that no word, header or covered line takes clears the selection once it is delivered.
            marginTapPending_ = true;
            QTimer::singleShot(0, this, [this] {
                if (marginTapPending_ && position_) {
                    position_->dismissSelection();
                }
                marginTapPending_ = false;
            });
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace tarvilo
