#pragma once

#include "navigation/TableOfContentsTab.h"
#include "reader/navigation/PageRange.h"
#include "reader/navigation/TableOfContents.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tarvilo {

class MushafStore;
class ReaderPosition;
class ResumeCard;
class SurahItem;
class TableOfContentsModel;
class TableOfContentsTabButton;
class TarviloIconButton;

/// The side panel from which the reader jumps to a surah, a juz or a typed surah-and-ayah reference: a
/// header with the title, a close button, the filter field and the surah/juz tabs, then the resume card, then
/// the list, whose entries on the visible pages are marked current and scrolled to. Every choice moves the
/// reading position, closes the panel and empties the filter. Reads everything from the window's model and
/// reading position at each change.
class TableOfContentsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 320;

    /// One list row.
    struct Row {
        qint64 number = 0;
        QString latinName;
        QString detail;
        QString arabicName;
        bool isCurrent = false;
        /// Where choosing the row goes.
        qint64 page = 1;
        bool operator==(const Row&) const = default;
    };
    /// The list: rows, or the empty message when nothing matches.
    struct Listing {
        std::vector<Row> rows;
        bool showsEmptyMessage = false;
        bool operator==(const Listing&) const = default;
    };

    /// The list of `tab` for the filter text over the visible pages; a reference asks `store` for its page.
    static Listing listing(const TableOfContents& contents, TableOfContentsTab tab, const QString& query,
                           PageRange visible, MushafStore* store);
    /// The page Return opens: the first surah found, or the page of a reference; none otherwise.
    static std::optional<qint64> firstResultPage(const TableOfContents& contents, const QString& query,
                                                 MushafStore* store);
    /// The number of the entry the list centres: the first surah (or juz) on the visible pages; none while
    /// the filter holds any text.
    static std::optional<qint64> currentEntry(const TableOfContents& contents, TableOfContentsTab tab,
                                              const QString& query, PageRange visible);

    TableOfContentsPanel(TableOfContentsModel& model, ReaderPosition& position,
                         std::shared_ptr<MushafStore> store, QWidget* parent = nullptr);

    /// Moves the reading position to `page`, closes the panel and empties the filter.
    void go(qint64 page);
    void openFirstResult();
    void close();

    QLineEdit* filterField() const { return filter_; }
    TarviloIconButton* closeButton() const { return closeButton_; }
    TableOfContentsTabButton* surahTab() const { return surahTab_; }
    TableOfContentsTabButton* juzTab() const { return juzTab_; }
    /// Null while the rule keeps the card hidden.
    ResumeCard* resumeCard() const;
    QScrollArea* list() const { return list_; }
    const Listing& shownListing() const { return shown_; }
    /// The row widgets in list order.
    std::vector<SurahItem*> rowItems() const;
    QLabel* emptyMessage() const { return empty_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void refreshTabs();
    void refreshResume();
    void scrollToCurrent();
    void applyTheme();

    QPointer<TableOfContentsModel> model_;
    QPointer<ReaderPosition> position_;
    std::shared_ptr<MushafStore> store_;
    Listing shown_;
    bool hasListing_ = false;

    QLabel* title_ = nullptr;
    TarviloIconButton* closeButton_ = nullptr;
    QWidget* filterBox_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QWidget* tabBox_ = nullptr;
    TableOfContentsTabButton* surahTab_ = nullptr;
    TableOfContentsTabButton* juzTab_ = nullptr;
    QWidget* divider_ = nullptr;
    QWidget* resumeSlot_ = nullptr;
    QPointer<ResumeCard> resume_;
    /// The last-read position changed while the window was closing or the panel was hidden; the card is
    /// made again when shown.
    bool resumeStale_ = false;
    /// The visible pages changed while the panel was hidden; the current rows are marked when it shows.
    bool rowsStale_ = false;
    QScrollArea* list_ = nullptr;
    QWidget* rowsBox_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QLabel* empty_ = nullptr;
    QWidget* blank_ = nullptr;
};

} // namespace tarvilo
