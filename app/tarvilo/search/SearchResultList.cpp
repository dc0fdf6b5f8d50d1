/*
 * Turns search results or a root's detail into a flat list of entries, and lays out, scrolls,
 * paints and hit-tests them in one widget. `setEntries` replaces the content and resets what was
 * derived from it: ids, highlight, measured positions, laid-out entries and accessible elements.
 * Measuring is lazy: `tops_` grows from the top only as far as a caller needs, and the scroll
 * range estimates the rest. Positions are in content coordinates, so painting and mouse handling
 * convert with the scroll offset. Clicks are reported through `onOpen` and `onBack`; the list
 * itself never changes the selection.
 */
#include "search/SearchResultList.h"

#include "design/components/RefBadge.h"
#include "design/components/SurahItem.h"
#include "design/components/TarviloSymbol.h"
#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloTextStyle.h"
#include "search/SearchAccessibility.h"
#include "search/SearchAyahRow.h"
#include "search/SearchRootAyahRow.h"
#include "search/SearchRootRow.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <numeric>

namespace tarvilo {

namespace {

// Section and group headers: padding 12 at the sides and on top, 4 below; 4 between their lines.
constexpr qreal kSidePadding = 12;
constexpr qreal kHeaderTop = 12;
constexpr qreal kHeaderBottom = 4;
constexpr qreal kLineSpacing = 4;
// Captions and notices: 12 at the sides, 8 above and below.
constexpr qreal kCaptionPadding = 8;
/// The root detail header: 12 on every side.
constexpr qreal kDetailHeaderPadding = 12;
/// How many laid-out entries the list keeps.
constexpr std::size_t kLaidOutCapacity = 96;
/// The back button's chevron and the space after it.
constexpr qreal kChevronSize = 10;
constexpr qreal kChevronSpacing = 4;

// The direction is passed in, so a block follows the interface direction even where its text is in
// another script.
TarviloTextBlock resultBlock(const QString& text, TarviloTextStyle style, Qt::LayoutDirection direction) {
    return TarviloTextBlock(text, style.format(), Qt::AlignLeading, direction);
}

} // namespace

/// One entry laid out for a width: its height, how it paints itself (the painter's origin at the entry's
/// top-left) and, for a root detail's header, where its back button lies.
struct SearchResultList::Painted {
    qreal height = 0;
    // The closure owns what it paints through shared pointers and copies of rectangles and
    // colours. It can therefore run long after `layOut` has returned, but it shows the theme and
    // highlight of the time it was made.
    std::function<void(QPainter&)> paint;
    // Relative to the entry's own top-left, like everything `paint` draws; a null rectangle for
    // the other kinds.
    QRectF back;
};

// The order of the blocks below is the order on screen: roots, reference, surahs, Arabic text,
// translation, then the notices. Headers, captions and notices carry no item, and that is what
// makes them impossible to select or click.
std::vector<SearchResultList::Entry> SearchResultList::resultEntries(const SearchResults& results,
                                                                     bool isPreparing,
                                                                     bool isTextSearchUnavailable,
                                                                     const QLocale& locale) {
    std::vector<Entry> entries;
    const auto section = [&](const char* key, const QString& attribution = {}) {
        entries.push_back({Entry::Kind::section, qtTrId(key), attribution, std::nullopt});
    };
    const auto row = [&](SearchItem::Value item, const QString& detail = {}) {
        entries.push_back({Entry::Kind::row, {}, detail, SearchItem(std::move(item))});
    };
    // Adds its caption only when `moreCaption` has one, so a complete group ends with its last
    // hit.
    const auto more = [&](const SearchAyahGroup& group) {
        if (const std::optional<QString> caption = moreCaption(group, locale)) {
            entries.push_back({Entry::Kind::more, *caption, {}, std::nullopt});
        }
    };
    if (!results.roots.empty()) {
        section("search.section.root");
        for (const SearchRootMatch& match : results.roots) {
            row(SearchItem::Root{match});
        }
    }
    // Both are needed: the row shows the page in its detail, and the item carries it for opening.
    if (results.reference && results.referencePage) {
        section("search.section.reference");
        // The page fills the detail as it is, without a locale.
        row(SearchItem::Reference{*results.reference, *results.referencePage},
            qtTrId("toc.reference.detail").arg(*results.referencePage));
    }
    if (!results.surahs.empty()) {
        section("search.section.surah");
        for (const TableOfContentsSurahEntry& surah : results.surahs) {
            row(SearchItem::Surah{surah},
                qtTrId("toc.surah.detail")
                    .arg(locale.toString(surah.versesCount), locale.toString(surah.startPage)));
        }
    }
    if (results.arabic) {
        section("search.section.arabic");
        for (const SearchAyahHit& hit : results.arabic->hits) {
            row(SearchItem::Ayah{hit, SearchItem::Kind::arabic});
        }
        more(*results.arabic);
    }
    if (results.translation) {
        section("search.section.translation", results.translation->attribution);
        for (const SearchAyahHit& hit : results.translation->group.hits) {
            row(SearchItem::Ayah{hit, SearchItem::Kind::translation});
        }
        more(results.translation->group);
    }
    // The two conditions are independent, so both notices may stand below the results, in this
    // order.
    if (isPreparing) {
        entries.push_back({Entry::Kind::notice, qtTrId("search.preparing"), {}, std::nullopt});
    }
    if (isTextSearchUnavailable) {
        entries.push_back({Entry::Kind::notice, qtTrId("search.unavailable"), {}, std::nullopt});
    }
    return entries;
}

// Gives one header for the whole root, then for each surah a group header followed by its ayahs.
// The root header has to stay first, since `backButtonRect` looks for it at index 0 only.
std::vector<SearchResultList::Entry> SearchResultList::rootDetailEntries(const SearchRootDetail& detail,
                                                                         const QLocale& locale) {
    const std::vector<SearchRootAyah> ayahs = detail.ayahs();
    // The sum counts words, not ayahs: three ayahs with 2, 1 and 3 matches give 6 words in 3
    // ayahs. It starts from a 64-bit zero, because `std::accumulate` adds in the type of its
    // initial value.
    const qint64 words =
        std::accumulate(ayahs.begin(), ayahs.end(), qint64(0),
                        [](qint64 sum, const SearchRootAyah& ayah) { return sum + ayah.matchCount(); });
    std::vector<Entry> entries;
    entries.push_back(
        {Entry::Kind::rootHeader, SearchRootRow::title(detail.match.root),
         qtTrId("search.root.counts").arg(locale.toString(words), locale.toString(qint64(ayahs.size()))),
         std::nullopt});
    for (const SearchRootSurahGroup& group : detail.groups) {
        entries.push_back({Entry::Kind::groupHeader, group.surahName,
                           qtTrId("search.root.group.count").arg(locale.toString(group.count())),
                           std::nullopt});
        for (const SearchRootAyah& ayah : group.ayahs) {
            entries.push_back({Entry::Kind::row, {}, {}, SearchItem(SearchItem::RootAyah{ayah})});
        }
    }
    return entries;
}

// For a truncated group with 20 hits out of 57 the two numbers put into the text are 20 and 57,
// written in the locale's digits.
std::optional<QString> SearchResultList::moreCaption(const SearchAyahGroup& group, const QLocale& locale) {
    if (!group.isTruncated()) {
        return std::nullopt;
    }
    return qtTrId("search.more")
        .arg(locale.toString(qint64(group.hits.size())), locale.toString(group.total));
}

SearchResultList::SearchResultList(QWidget* parent) : QWidget(parent) {
    SearchAccessibility::install();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The list refuses the focus so that a click on a row leaves it in the search field, from
    // where the keys move the selection.
    setFocusPolicy(Qt::NoFocus);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->hide();
    // Scrolling moves no child widgets; a new value only means painting the entries at another
    // offset.
    connect(scrollBar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

SearchResultList::~SearchResultList() = default;

// Takes over new content and starts at its top. The selection is set along with the entries, so
// they are never shown with the highlight of the previous ones.
void SearchResultList::setEntries(std::vector<Entry> entries, std::vector<QString> arabicTokens,
                                  std::vector<QString> translationTokens, std::optional<QString> selectedID) {
    entries_ = std::move(entries);
    ids_.clear();
    ids_.reserve(entries_.size());
    // Kept parallel to `entries_`, with an empty string for entries without an item. The highlight
    // and `rowOf` can then compare ids without building them again.
    for (const Entry& entry : entries_) {
        ids_.push_back(entry.item ? entry.item->id() : QString());
    }
    arabicTokens_ = std::move(arabicTokens);
    translationTokens_ = std::move(translationTokens);
    selectedID_ = std::move(selectedID);
    // No real width is negative, so -1 makes the next measurement start over. The laid-out entries
    // are stored by index and would otherwise be taken for the new ones.
    measuredWidth_ = -1;
    laidOut_.clear();
    scrollBar_->setValue(0);
    changed();
    updateGeometry();
}

// Moves the highlight and scrolls to it without laying out the whole list again. A missing id is
// ignored, so the current highlight remains.
void SearchResultList::setSelectedID(const std::optional<QString>& id) {
    if (!id || id == selectedID_) {
        return;
    }
    selectedID_ = id;
    refreshHighlight();
    // Only the selected state of the rows changes; the entries stay.
    for (Element& element : elements_) {
        element.isSelected = element.role == Element::Role::row && ids_[element.entry] == highlighted_;
    }
    update();
    // The least scroll that shows the row.
    if (const std::optional<std::size_t> index = rowOf(*id)) {
        const QRectF rect = entryRect(*index);
        // Finding the row may have measured further than before. The range is brought up to date
        // first, since a scroll bar cuts any value to its current maximum.
        if (rangeStale_) {
            updateScrollBar();
        }
        // Rounded outwards, so that no fraction of the row is left outside the view.
        const int top = static_cast<int>(std::floor(rect.top()));
        const int bottom = static_cast<int>(std::ceil(rect.bottom()));
        const int shown = height();
        if (top < scrollOffset()) {
            scrollBar_->setValue(top);
        } else if (bottom > scrollOffset() + shown) {
            scrollBar_->setValue(std::min(bottom - shown, scrollBar_->maximum()));
        }
    }
}

// The highlight comes first, because the elements copy their selected state from it. The closing
// event tells assistive technology that the children it knew have been replaced.
void SearchResultList::changed() {
    refreshHighlight();
    ++generation_;
    rebuildElements();
    updateScrollBar();
    update();
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

// Prefers the selected id and falls back to the first row. With the ids "", "a", "b", a selected
// "b" is highlighted, while a selected "z" or none at all gives "a". Without any row the highlight
// stays empty.
void SearchResultList::refreshHighlight() {
    highlighted_.reset();
    for (const QString& id : ids_) {
        if (!id.isEmpty()) {
            if (id == selectedID_) {
                highlighted_ = id;
                return;
            }
            if (!highlighted_) {
                highlighted_ = id;
            }
        }
    }
}

// Gives the first match. Entries without an item have an empty id, so this is meant for the id of
// a real row.
std::optional<std::size_t> SearchResultList::rowOf(const QString& id) const {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] == id) {
            return i;
        }
    }
    return std::nullopt;
}

// Cut at 0 so that a list narrower than its padding doesn't lay out text with a negative width.
qreal SearchResultList::contentWidthFor(int width) const {
    return std::max<qreal>(0, width - 2 * listPadding);
}

qreal SearchResultList::contentWidth() const {
    return contentWidthFor(width());
}

// Lays out one entry for the given width and stores nothing, which lets `heightForWidth` try
// another width without touching the cache. The rectangles are worked out as if reading left to
// right and then mirrored where the direction asks for it.
SearchResultList::Painted SearchResultList::layOut(std::size_t index, qreal width) const {
    const Entry& entry = entries_[index];
    const TarviloTheme theme = TarviloTheme::of(this);
    const Qt::LayoutDirection direction = layoutDirection();
    const bool rtl = direction == Qt::RightToLeft;
    // Swaps the distances to the two sides. In a width of 600, a rectangle from 12 to 112 moves to
    // 600 - 112 = 488 and ends at 588, again 12 from the edge.
    const auto mirrored = [&](QRectF rect) {
        if (rtl) {
            rect.moveLeft(width - rect.right());
        }
        return rect;
    };
    Painted painted;
    switch (entry.kind) {
    case Entry::Kind::section:
    case Entry::Kind::groupHeader: {
        auto title =
            std::make_shared<TarviloTextBlock>(resultBlock(entry.title, TarviloTextStyle::label, direction));
        auto detail = std::make_shared<TarviloTextBlock>(
            resultBlock(entry.detail, TarviloTextStyle::caption, direction));
        const qreal inner = std::max<qreal>(0, width - 2 * kSidePadding);
        QRectF titleRect;
        QRectF detailRect;
        if (entry.kind == Entry::Kind::section) {
            // The title over its attribution.
            title->layout(inner);
            titleRect = QRectF(kSidePadding, kHeaderTop, inner, title->size().height());
            qreal bottom = titleRect.bottom();
            // Without an attribution the rectangle keeps no size, and the paint closure skips it.
            // Mirroring moves it but leaves it null, since `isNull` looks at width and height
            // only. A title 16 high gives 12 + 16 + 4 = 32; an attribution 14 high below it adds 4
            // + 14, so 50.
            if (!entry.detail.isEmpty()) {
                detail->layout(inner);
                detailRect = QRectF(kSidePadding, bottom + kLineSpacing, inner, detail->size().height());
                bottom = detailRect.bottom();
            }
            painted.height = bottom + kHeaderBottom;
        } else {
            // The surah name, a flexible space, the count; centred on one line.
            detail->layout(detail->naturalWidth(), false);
            title->layout(std::max<qreal>(0, inner - detail->size().width() - 8));
            // The taller of the two sets the line and the other is centred in it: a name 20 high
            // next to a count 14 high puts the count 3 lower.
            const qreal line = std::max(title->size().height(), detail->size().height());
            titleRect =
                QRectF(kSidePadding, kHeaderTop + (line - title->size().height()) / 2,
                       std::max<qreal>(0, inner - detail->size().width() - 8), title->size().height());
            detailRect = QRectF(width - kSidePadding - detail->size().width(),
                                kHeaderTop + (line - detail->size().height()) / 2, detail->size().width(),
                                detail->size().height());
            painted.height = kHeaderTop + line + kHeaderBottom;
        }
        titleRect = mirrored(titleRect);
        detailRect = mirrored(detailRect);
        const QColor muted = theme.color(TarviloColorToken::textMuted);
        painted.paint = [title, detail, titleRect, detailRect, muted](QPainter& painter) {
            title->draw(painter, titleRect.topLeft(), muted);
            if (!detailRect.isNull()) {
                detail->draw(painter, detailRect.topLeft(), muted);
            }
        };
        break;
    }
    case Entry::Kind::more:
    case Entry::Kind::notice: {
        auto text = std::make_shared<TarviloTextBlock>(
            resultBlock(entry.title, TarviloTextStyle::caption, direction));
        const qreal inner = std::max<qreal>(0, width - 2 * kSidePadding);
        text->layout(inner);
        const QRectF rect = mirrored(QRectF(kSidePadding, kCaptionPadding, inner, text->size().height()));
        // The same padding above and below, so text 14 high makes an entry of 30.
        painted.height = rect.bottom() + kCaptionPadding;
        const QColor muted = theme.color(TarviloColorToken::textMuted);
        painted.paint = [text, rect, muted](QPainter& painter) {
            text->draw(painter, rect.topLeft(), muted);
        };
        break;
    }
    case Entry::Kind::rootHeader: {
        const qreal inner = std::max<qreal>(0, width - 2 * kDetailHeaderPadding);
        auto back = std::make_shared<TarviloTextBlock>(
            resultBlock(qtTrId("search.root.back"), TarviloTextStyle::caption, direction));
        back->layout(back->naturalWidth(), false);
        auto title = std::make_shared<TarviloTextBlock>(
            resultBlock(entry.title, TarviloTextStyle::bodyStrong, direction));
        title->layout(inner);
        auto counts = std::make_shared<TarviloTextBlock>(
            resultBlock(entry.detail, TarviloTextStyle::caption, direction));
        counts->layout(inner);
        // The chevron may be taller than the text, so the larger height counts and both are
        // centred in it.
        const qreal backHeight = std::max<qreal>(back->size().height(), kChevronSize);
        // This rectangle is the clickable area too. It spans chevron, gap and text: with text 40
        // wide that is 10 + 4 + 40 = 54.
        const QRectF button =
            mirrored(QRectF(kDetailHeaderPadding, kDetailHeaderPadding,
                            kChevronSize + kChevronSpacing + back->size().width(), backHeight));
        const QRectF chevron =
            mirrored(QRectF(kDetailHeaderPadding, kDetailHeaderPadding + (backHeight - kChevronSize) / 2,
                            kChevronSize, kChevronSize));
        const QRectF backText =
            mirrored(QRectF(kDetailHeaderPadding + kChevronSize + kChevronSpacing,
                            kDetailHeaderPadding + (backHeight - back->size().height()) / 2,
                            back->size().width(), back->size().height()));
        // Title and counts fill the whole inner width with equal margins, so mirroring would leave
        // them where they are.
        const QRectF titleRect(kDetailHeaderPadding, button.bottom() + kLineSpacing, inner,
                               title->size().height());
        const QRectF countsRect(kDetailHeaderPadding, titleRect.bottom() + kLineSpacing, inner,
                                counts->size().height());
        painted.height = countsRect.bottom() + kDetailHeaderPadding;
        painted.back = button;
        const QColor sage = theme.color(TarviloColorToken::sageInk);
        const QColor text = theme.color(TarviloColorToken::text);
        const QColor muted = theme.color(TarviloColorToken::textMuted);
        painted.paint = [=](QPainter& painter) {
            // The arrow points to where reading starts, which is the right side in a right-to-left
            // layout.
            TarviloSymbol::paint(painter, rtl ? u"chevron.right"_qs : u"chevron.backward"_qs, chevron, sage);
            back->draw(painter, backText.topLeft(), sage);
            title->draw(painter, titleRect.topLeft(), text);
            counts->draw(painter, countsRect.topLeft(), muted);
        };
        break;
    }
    case Entry::Kind::row: {
        // The highlight goes into the layout of the row, not only into its painting. That is why
        // `laidOut` stores the flag next to the result.
        const bool highlighted = ids_[index] == highlighted_;
        // `as` gives a pointer when the item is of that kind and null otherwise. Each branch lays
        // out its texts once, takes the height from the scene and leaves a closure that paints
        // both. A new kind of item needs a branch here and one in `rebuildElements`.
        if (const auto* reference = entry.item->as<SearchItem::Reference>()) {
            const TableOfContentsSurahEntry& surah = reference->reference.surah;
            auto texts = std::make_shared<SurahItem::Texts>(SurahItem::texts(
                static_cast<int>(surah.number),
                RefBadge::format(surah.nameSimple,
                                 RefBadge::AyahRange::single(static_cast<int>(reference->reference.ayah))),
                entry.detail, surah.nameArabic, direction));
            const SurahItem::Scene scene = SurahItem::layout(*texts, width, highlighted, theme, direction);
            painted.height = scene.size.height();
            painted.paint = [texts, scene](QPainter& painter) { SurahItem::paint(painter, scene, *texts); };
        } else if (const auto* surah = entry.item->as<SearchItem::Surah>()) {
            auto texts = std::make_shared<SurahItem::Texts>(
                SurahItem::texts(static_cast<int>(surah->surah.number), surah->surah.nameSimple, entry.detail,
                                 surah->surah.nameArabic, direction));
            const SurahItem::Scene scene = SurahItem::layout(*texts, width, highlighted, theme, direction);
            painted.height = scene.size.height();
            painted.paint = [texts, scene](QPainter& painter) { SurahItem::paint(painter, scene, *texts); };
        } else if (const auto* ayah = entry.item->as<SearchItem::Ayah>()) {
            const SearchAyahRow row(ayah->hit, ayah->kind == SearchItem::Kind::arabic, highlighted,
                                    arabicTokens_, translationTokens_);
            auto texts = std::make_shared<SearchAyahRow::Texts>(row.texts(theme, direction));
            const SearchAyahRow::Scene scene = row.layout(*texts, width, theme, direction);
            painted.height = scene.size.height();
            painted.paint = [texts, scene](QPainter& painter) {
                SearchAyahRow::paint(painter, scene, *texts);
            };
        } else if (const auto* root = entry.item->as<SearchItem::Root>()) {
            const SearchRootRow row(root->match, highlighted);
            auto texts = std::make_shared<SearchRootRow::Texts>(row.texts(direction));
            const SearchRootRow::Scene scene = row.layout(*texts, width, theme, direction);
            painted.height = scene.size.height();
            painted.paint = [texts, scene](QPainter& painter) {
                SearchRootRow::paint(painter, scene, *texts);
            };
        } else if (const auto* rootAyah = entry.item->as<SearchItem::RootAyah>()) {
            const SearchRootAyahRow row(rootAyah->ayah, highlighted);
            auto texts = std::make_shared<SearchRootAyahRow::Texts>(row.texts(theme));
            const SearchRootAyahRow::Scene scene = row.layout(*texts, width, theme, direction);
            painted.height = scene.size.height();
            painted.paint = [texts, scene](QPainter& painter) {
                SearchRootAyahRow::paint(painter, scene, *texts);
            };
        }
        break;
    }
    }
    return painted;
}

// Extends `tops_` while `more` agrees. Its first value is the top padding and each further one is
// the bottom of an entry, so n measured entries give n + 1 values: heights 40 and 60 after a
// padding p give p, p + 40, p + 100. Entry i therefore lies between `tops_[i]` and `tops_[i + 1]`.
void SearchResultList::measureWhile(const std::function<bool(std::size_t next, qreal nextTop)>& more) const {
    const qreal width = contentWidth();
    // A change of width is noticed here, at the next measurement, so a resize doesn't have to
    // clear anything itself.
    if (measuredWidth_ != width) {
        // Another width: what was measured no longer holds.
        tops_.assign(1, listPadding);
        measuredWidth_ = width;
        laidOut_.clear();
    }
    // With 3 entries the loop ends at 4 values. Until then, `tops_.size() - 1` is the index of the
    // first entry not measured yet.
    while (tops_.size() <= entries_.size() && more(tops_.size() - 1, tops_.back())) {
        tops_.push_back(tops_.back() + laidOut(tops_.size() - 1).height);
        rangeStale_ = true;
    }
}

// Also measures the entry itself, so that both its top and its bottom can be read afterwards.
void SearchResultList::measureThrough(std::size_t index) const {
    measureWhile([index](std::size_t next, qreal) { return next <= index; });
}

// Stops once the last known bottom lies beyond `y`, or when the entries run out.
void SearchResultList::measureDownTo(qreal y) const {
    measureWhile([y](std::size_t, qreal top) { return top <= y; });
}

// An entry is reused only while its highlight is the same, so moving the selection lays out just
// the row that loses it and the row that gains it. The reference holds only until the next call,
// which may empty the cache.
const SearchResultList::Painted& SearchResultList::laidOut(std::size_t index) const {
    const bool highlighted = !ids_[index].isEmpty() && ids_[index] == highlighted_;
    auto found = laidOut_.find(index);
    if (found == laidOut_.end() || found->second.first != highlighted) {
        // A bounded cache: scrolling far keeps only the rows near the view.
        if (laidOut_.size() >= kLaidOutCapacity) {
            // Everything goes at once, which is simple and costs little: the heights stay in
            // `tops_`, and only entries that are needed again are laid out anew.
            laidOut_.clear();
        }
        found = laidOut_.insert_or_assign(index, std::pair(highlighted, layOut(index, contentWidth()))).first;
    }
    return found->second.second;
}

// An estimate until every entry has been measured. If 10 of 100 entries take 600 together, the
// average is 60 and the other 90 count as 5400, so the content is 6000 plus the padding at both
// ends.
qreal SearchResultList::contentHeight() const {
    if (entries_.empty()) {
        return 0;
    }
    measureDownTo(std::max(height(), 1));
    const std::size_t measured = tops_.size() - 1;
    const qreal measuredHeight = tops_.back() - listPadding;
    // Rows not measured yet count at the average of those that were.
    const qreal average = measured == 0 ? 0 : measuredHeight / static_cast<qreal>(measured);
    return measuredHeight + average * static_cast<qreal>(entries_.size() - measured) + 2 * listPadding;
}

// In content coordinates, so the scroll offset still has to be taken off. An index past the end
// gives an empty rectangle.
QRectF SearchResultList::entryRect(std::size_t index) const {
    if (index >= entries_.size()) {
        return {};
    }
    measureThrough(index);
    return QRectF(listPadding, tops_[index], contentWidth(), tops_[index + 1] - tops_[index]);
}

QRectF SearchResultList::backButtonRect() const {
    if (entries_.empty() || entries_.front().kind != Entry::Kind::rootHeader) {
        return {};
    }
    // The rectangle from the layout is relative to its entry; adding the entry's top-left makes it
    // comparable with the content points that the mouse handlers use.
    return layOut(0, contentWidth()).back.translated(entryRect(0).topLeft());
}

int SearchResultList::scrollOffset() const {
    return scrollBar_->value();
}

// Tells the dialog how high the list wants to be: all its entries with their padding, cut at
// `maximumHeight`. An empty list takes no room.
int SearchResultList::heightForWidth(int width) const {
    if (entries_.empty()) {
        return 0;
    }
    // Only the rows that fill the most the list shows are measured; another width than the list's own is
    // measured without disturbing what was measured for its own.
    qreal total = 2 * listPadding;
    const qreal inner = contentWidthFor(width);
    if (inner == contentWidth()) {
        measureDownTo(maximumHeight);
        // `tops_.back()` includes the top padding; the bottom padding is added only when the last
        // entry has been measured. If measuring stopped earlier, the value is already above the
        // maximum and is cut below.
        total = tops_.back() + (tops_.size() > entries_.size() ? listPadding : 0);
    } else {
        // Once the maximum is reached, further rows can't change the answer, so they aren't laid
        // out.
        for (std::size_t i = 0; i < entries_.size() && total < maximumHeight; ++i) {
            total += layOut(i, inner).height;
        }
    }
    return static_cast<int>(std::ceil(std::min<qreal>(total, maximumHeight)));
}

QSize SearchResultList::sizeHint() const {
    // Before the list has a width, 480 stands in for it.
    return {480, heightForWidth(width() > 0 ? width() : 480)};
}

QSize SearchResultList::minimumSizeHint() const {
    return {0, 0};
}

// Content 900 high in a view of 420 gives a range from 0 to 480, and a page step moves by one full
// view. Shrinking the range also pulls back a value that is now too large.
void SearchResultList::updateScrollBar() {
    // Cleared before the height is asked for, since that call may measure more entries and raise
    // the flag again.
    rangeStale_ = false;
    const int overflow = static_cast<int>(std::ceil(contentHeight())) - height();
    scrollBar_->setRange(0, std::max(0, overflow));
    scrollBar_->setPageStep(std::max(1, height()));
    scrollBar_->setSingleStep(24);
    scrollBar_->setVisible(overflow > 0);
    const int barWidth = scrollBar_->sizeHint().width();
    // The bar lies over the edge where lines end. It takes no width from the rows, so showing or
    // hiding it doesn't force a new measurement.
    scrollBar_->setGeometry(layoutDirection() == Qt::RightToLeft ? 0 : width() - barWidth, 0, barWidth,
                            height());
}

void SearchResultList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateScrollBar();
}

// Works in content coordinates to find the entries that touch the damaged area, then moves the
// painter to each one's top-left, where its closure expects the origin.
void SearchResultList::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    const qreal visibleTop = scrollOffset() + event->rect().top();
    // `QRect::bottom()` is the last row of pixels inside the rectangle, so 1 is added to get its
    // lower edge.
    const qreal visibleBottom = scrollOffset() + event->rect().bottom() + 1;
    // Only the entries in view are measured, laid out and painted.
    measureDownTo(visibleBottom);
    for (std::size_t i = 0; i + 1 < tops_.size() && tops_[i] < visibleBottom; ++i) {
        if (tops_[i + 1] > visibleTop) {
            const Painted& painted = laidOut(i);
            painter.save();
            painter.translate(listPadding, tops_[i] - scrollOffset());
            painted.paint(painter);
            painter.restore();
        }
    }
    // Queued, because setting the range moves the bar and can change the offset, which mustn't
    // happen while the list is painting with it.
    if (rangeStale_) {
        // Rows measured just now make the estimate of the whole more exact.
        QMetaObject::invokeMethod(this, &SearchResultList::updateScrollBar, Qt::QueuedConnection);
    }
}

void SearchResultList::wheelEvent(QWheelEvent* event) {
    // With nothing to scroll, the event is left to the parent.
    if (!scrollBar_->isVisible()) {
        event->ignore();
        return;
    }
    // A usual wheel notch reports 120, which makes a step of 60 pixels. Turning the wheel away
    // from the user is positive and so lowers the offset.
    scrollBar_->setValue(scrollBar_->value() - event->angleDelta().y() / 2);
    event->accept();
}

// The bottom of an entry belongs to the next one, so a point on the border hits exactly one. The
// padding above the first entry and the space below the last hit none.
std::optional<std::size_t> SearchResultList::entryAt(const QPointF& contentPoint) const {
    measureDownTo(contentPoint.y());
    for (std::size_t i = 0; i + 1 < tops_.size(); ++i) {
        if (contentPoint.y() >= tops_[i] && contentPoint.y() < tops_[i + 1]) {
            return i;
        }
    }
    return std::nullopt;
}

// Only notes what was pressed; the action waits for the release. The back button is tested before
// the entries, and an entry without an item isn't noted.
void SearchResultList::mousePressEvent(QMouseEvent* event) {
    pressed_.reset();
    pressedBack_ = false;
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF point(event->position().x(), event->position().y() + scrollOffset());
    if (backButtonRect().contains(point)) {
        pressedBack_ = true;
    } else if (const std::optional<std::size_t> index = entryAt(point); index && entries_[*index].item) {
        pressed_ = index;
    }
    event->accept();
}

void SearchResultList::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF point(event->position().x(), event->position().y() + scrollOffset());
    // A release counts only on the thing that was pressed, so dragging off it cancels the click.
    if (pressedBack_ && backButtonRect().contains(point)) {
        pressedBack_ = false;
        if (onBack) {
            onBack();
        }
    } else if (pressed_ && entryAt(point) == pressed_) {
        // The row's own item opens, whatever is selected.
        const SearchItem item = *entries_[*pressed_].item;
        // The index is dropped and the item was copied before the handler runs: opening a root can
        // bring in new entries, which would leave an index or a reference pointing at the wrong
        // content.
        pressed_.reset();
        if (onOpen) {
            onOpen(item);
        }
    }
    pressed_.reset();
    pressedBack_ = false;
    event->accept();
}

bool SearchResultList::event(QEvent* event) {
    // Colours and mirrored positions are stored inside the laid-out entries, so a new theme or
    // direction makes them all stale. The entries and the selection stay.
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::LayoutDirectionChange) {
        measuredWidth_ = -1;
        laidOut_.clear();
        changed();
    }
    return QWidget::event(event);
}

// Builds what assistive technology sees, in the order of the entries. Elements and entries can't
// share an index, because a root header yields two elements, so each element notes its entry. A
// header followed by two rows gives the entry numbers 0, 0, 1, 2.
void SearchResultList::rebuildElements() {
    elements_.clear();
    const std::optional<QString>& highlighted = highlighted_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        switch (entry.kind) {
        case Entry::Kind::section:
        case Entry::Kind::groupHeader:
            elements_.push_back({Element::Role::text, i, entry.title, entry.detail, false});
            break;
        case Entry::Kind::more:
        case Entry::Kind::notice:
            elements_.push_back({Element::Role::text, i, entry.title, {}, false});
            break;
        case Entry::Kind::rootHeader:
            // The back button is painted, not a widget, so it needs an element of its own before
            // the title to be reachable.
            elements_.push_back({Element::Role::back, i, qtTrId("search.root.back"), {}, false});
            elements_.push_back({Element::Role::text, i, entry.title, entry.detail, false});
            break;
        case Entry::Kind::row: {
            // A row is named by what it points at: the reference badge text of an ayah, the surah's name, the
            // root's title; its other text is its description.
            Element element{Element::Role::row, i, {}, {}, entry.item->id() == highlighted};
            if (const auto* reference = entry.item->as<SearchItem::Reference>()) {
                element.name = RefBadge::format(
                    reference->reference.surah.nameSimple,
                    RefBadge::AyahRange::single(static_cast<int>(reference->reference.ayah)));
                element.description = entry.detail;
            } else if (const auto* surah = entry.item->as<SearchItem::Surah>()) {
                element.name = surah->surah.nameSimple;
                element.description = entry.detail;
            } else if (const auto* ayah = entry.item->as<SearchItem::Ayah>()) {
                // This row is never painted. It is built without highlight or tokens just to ask
                // for the name, which keeps the spoken name the same as the row's own.
                const SearchAyahRow row(ayah->hit, ayah->kind == SearchItem::Kind::arabic, false, {}, {});
                element.name = row.referenceName();
                element.description = ayah->hit.text;
            } else if (const auto* root = entry.item->as<SearchItem::Root>()) {
                const SearchRootRow row(root->match, false);
                element.name = SearchRootRow::title(root->match.root);
                element.description = row.caption();
            } else if (const auto* rootAyah = entry.item->as<SearchItem::RootAyah>()) {
                element.name = SearchRootAyahRow(rootAyah->ayah, false).referenceName();
                QStringList words;
                for (const SearchRootWord& word : rootAyah->ayah.words) {
                    words << word.text;
                }
                element.description = words.join(u' ');
            }
            elements_.push_back(std::move(element));
            break;
        }
        }
    }
}

// In widget coordinates. An element scrolled out of view gets a rectangle above or below the list.
// The result is rounded outwards to whole pixels.
QRect SearchResultList::elementRect(const Element& element) const {
    QRectF rect = element.role == Element::Role::back ? backButtonRect() : entryRect(element.entry);
    rect.translate(0, -scrollOffset());
    return rect.toAlignedRect();
}

// Does for assistive technology what a click does, through the same handlers; text elements ignore
// it. The index is checked because an element may have been taken before the entries were replaced
// by fewer.
void SearchResultList::press(const Element& element) {
    if (element.role == Element::Role::back) {
        if (onBack) {
            onBack();
        }
    } else if (element.role == Element::Role::row && element.entry < entries_.size() && onOpen) {
        onOpen(*entries_[element.entry].item);
    }
}

} // namespace tarvilo
