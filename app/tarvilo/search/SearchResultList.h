#pragma once

#include "design/TarviloTheme.h"
#include "reader/search/SearchItem.h"
#include "reader/search/SearchResults.h"
#include "reader/search/SearchRootDetail.h"

#include <QLocale>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QScrollBar;

namespace tarvilo {

/// The scrolling list of the search panel's results area, in one of two forms: the result list (titled
/// sections of roots, the reference, surahs, Arabic hits and translation hits, with the more-results
/// captions and the preparing and unavailable notices) or the detail of an opened root (its header with the
/// back button, then its ayahs by surah under group headers). The list paints its entries from row scenes,
/// only those in view, and measures rows only as far down as it is asked to (what is not measured yet counts
/// at the average height), keeping their heights for the width it has; it is at most 420 high and scrolls
/// vertically. The selected item's row is highlighted, and a change of selection scrolls by the least amount
/// that shows its row (the selection the list starts with does not scroll). A click on a row opens that
/// row's item, whatever is selected. To assistive technologies the list is a list whose rows are buttons
/// that report the selected state.
class SearchResultList : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumHeight = 420;
    static constexpr qreal listPadding = 8;

    /// One entry of the list, top to bottom.
    struct Entry {
        enum class Kind {
            /// A section title, with the attribution in `detail` (translation only).
            section,
            /// A selectable row of `item`.
            row,
            /// The more-results caption in `title`.
            more,
            /// A notice in `title`.
            notice,
            /// The root detail's header: the back button, the title in `title`, the counts in `detail`.
            rootHeader,
            /// A surah group of a root's detail: the surah name in `title`, the ayah count in `detail`.
            groupHeader,
        };
        Kind kind = Kind::row;
        QString title;
        QString detail;
        std::optional<SearchItem> item;

        bool operator==(const Entry&) const = default;
    };

    /// The result list of `results`; counts are written in `locale`.
    static std::vector<Entry> resultEntries(const SearchResults& results, bool isPreparing,
                                            bool isTextSearchUnavailable, const QLocale& locale);
    /// The list of an opened root's detail; counts are written in `locale`.
    static std::vector<Entry> rootDetailEntries(const SearchRootDetail& detail, const QLocale& locale);
    /// "search.more" filled with the hits shown and the total, or nothing for a group that is not truncated.
    static std::optional<QString> moreCaption(const SearchAyahGroup& group, const QLocale& locale);

    explicit SearchResultList(QWidget* parent = nullptr);
    ~SearchResultList() override;

    /// Shows `entries`, with the tokens the ayah rows mark, from the top; `selectedID` is highlighted
    /// without scrolling.
    void setEntries(std::vector<Entry> entries, std::vector<QString> arabicTokens,
                    std::vector<QString> translationTokens, std::optional<QString> selectedID);
    /// Highlights the row of `id` and scrolls it into view; none changes nothing.
    void setSelectedID(const std::optional<QString>& id);

    const std::vector<Entry>& entries() const { return entries_; }
    /// The highlighted item: the one whose id is selected, else the first row's.
    const std::optional<QString>& highlightedID() const { return highlighted_; }
    /// Where entry `index` lies in the whole content (list padding included), for the current width.
    QRectF entryRect(std::size_t index) const;
    /// The back button of a root detail's header in content coordinates; empty without one.
    QRectF backButtonRect() const;
    /// The height of all entries with the list's padding; rows not measured yet count at the average.
    qreal contentHeight() const;
    int scrollOffset() const;
    QScrollBar* scrollBar() const { return scrollBar_; }

    /// Opening a row's item (a click, or its accessible press).
    std::function<void(const SearchItem&)> onOpen;
    /// The back button of a root's detail.
    std::function<void()> onBack;

    // Accessible elements: the rows as buttons, the texts as static texts, the back button.
    struct Element {
        enum class Role { row, text, back };
        Role role = Role::text;
        std::size_t entry = 0;
        QString name;
        QString description;
        bool isSelected = false;
    };
    const std::vector<Element>& accessibleElements() const { return elements_; }
    /// Where an element lies on the list widget now (scroll applied).
    QRect elementRect(const Element& element) const;
    /// Does what the element's press does.
    void press(const Element& element);
    /// Counts the changes of entries or selection, so accessible children know when they are stale.
    quint64 generation() const { return generation_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Painted;
    /// The entry laid out `width` wide.
    Painted layOut(std::size_t index, qreal width) const;
    /// The entry laid out for the list's width, kept until its highlight, the entries or the width change.
    const Painted& laidOut(std::size_t index) const;
    /// Measures entries, from the first not measured yet for the content width, while `more` holds for the
    /// next one's index and top.
    void measureWhile(const std::function<bool(std::size_t next, qreal nextTop)>& more) const;
    void measureThrough(std::size_t index) const;
    void measureDownTo(qreal y) const;
    qreal contentWidth() const;
    qreal contentWidthFor(int width) const;
    void rebuildElements();
    void refreshHighlight();
    void updateScrollBar();
    void changed();
    std::optional<std::size_t> entryAt(const QPointF& contentPoint) const;
    std::optional<std::size_t> rowOf(const QString& id) const;

    std::vector<Entry> entries_;
    std::vector<QString> arabicTokens_;
    std::vector<QString> translationTokens_;
    std::optional<QString> selectedID_;
    /// Each entry's item id; empty for entries that are not rows.
    std::vector<QString> ids_;
    std::optional<QString> highlighted_;
    std::vector<Element> elements_;
    quint64 generation_ = 0;
    QScrollBar* scrollBar_ = nullptr;
    /// The tops of the entries measured so far for `measuredWidth_`, and the bottom of the last of them:
    /// entry i lies from tops_[i] to tops_[i + 1]. Entries are measured as far as they are needed.
    mutable std::vector<qreal> tops_;
    mutable qreal measuredWidth_ = -1;
    mutable std::unordered_map<std::size_t, std::pair<bool, Painted>> laidOut_;
    /// More was measured since the scroll range was last set.
    mutable bool rangeStale_ = false;
    std::optional<std::size_t> pressed_;
    bool pressedBack_ = false;
};

} // namespace tarvilo
