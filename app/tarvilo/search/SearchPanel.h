#pragma once

#include "reader/search/SearchItem.h"
#include "reader/search/SearchResults.h"
#include "reader/search/SearchScope.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;

namespace tarvilo {

class SearchDialogFrame;
class SearchModel;
class SearchResultList;
class SearchScopeButton;

/// The keyboard-driven search overlay of a main window, drawn from the window's `SearchModel`: over a
/// backdrop of "ink-quran" at 22 % it shows one rounded dialog near the top (the field row, the scope row,
/// the results area and a footer of hints). The panel never searches itself: the field writes the model's
/// query, the scope buttons its scope, the arrows move its selection, Return opens the selected item, Escape
/// goes back one step (`handleEscape`), and a click on the backdrop closes the model. An opened result's page
/// is handed to `onSelect`; a root opens its detail in the panel.
///
/// The field has keyboard focus while the panel shows: five attempts, 40 ms apart, give it the focus after
/// the panel appears (stopped when it leaves).
class SearchPanel : public QWidget {
    Q_OBJECT

public:
    /// The dialog: 96 below the top, at most 680 wide, 24 from either side, centred.
    static constexpr int dialogTop = 96;
    static constexpr int dialogMaximumWidth = 680;
    static constexpr int dialogSideMargin = 24;
    static constexpr int focusAttempts = 5;
    static constexpr int focusIntervalMs = 40;
    /// The pending placeholder's height.
    static constexpr int placeholderHeight = 72;

    /// The dialog's frame in a panel of `panel` size for a dialog that wants `height`.
    static QRect dialogGeometry(const QSize& panel, int height);

    /// What the results area shows, the first matching case winning.
    struct ResultsArea {
        enum class Kind {
            /// The query trimmed is empty: the start hint.
            startHint,
            /// A root's detail is open.
            rootDetail,
            /// Results that hold nothing: `message` ("search.preparing" or "search.empty"), with the
            /// unavailable notice below it when `unavailableNotice`.
            emptyResults,
            resultList,
            /// No results yet and the index is being prepared.
            preparing,
            /// A search is pending: an empty area 72 high.
            pending,
        };
        Kind kind = Kind::startHint;
        /// The message's catalogue key, for the cases that show one; empty for none.
        std::string_view message;
        bool unavailableNotice = false;

        bool operator==(const ResultsArea&) const = default;
    };
    static ResultsArea resultsArea(const QString& query, const std::optional<SearchResults>& results,
                                   bool hasRootDetail, bool isPreparing, bool isTextSearchUnavailable);

    /// Left to right while the raw query holds anything, the interface direction while it is empty.
    static Qt::LayoutDirection fieldDirection(const QString& query, Qt::LayoutDirection interfaceDirection);

    /// Runs `attempt` after `delayMs`; the default is a single-shot timer of the panel.
    using FocusScheduler = std::function<void(int delayMs, std::function<void()> attempt)>;

    explicit SearchPanel(SearchModel& model, QWidget* parent = nullptr);
    ~SearchPanel() override;

    /// Called with the page of an opened result.
    std::function<void(qint64 page)> onSelect;

    /// Opens the model's selected item (else its first); nothing without items.
    void openSelected();
    /// Opens `item`: a root opens its detail, anything else hands its page to `onSelect`.
    void open(const SearchItem& item);

    /// Starts the attempts that give the field keyboard focus.
    void focusField();
    void stopFocusAttempts();
    void setFocusScheduler(FocusScheduler scheduler) { focusScheduler_ = std::move(scheduler); }

    /// Stops following the model: the panel keeps showing what it shows while it fades out.
    void detach();

    QLineEdit* field() const { return field_; }
    SearchDialogFrame* dialog() const { return dialog_; }
    SearchScopeButton* scopeButton(SearchScope scope) const;
    QWidget* scopeRow() const { return scopeRow_; }
    SearchResultList* list() const { return list_; }
    QLabel* message() const { return message_; }
    QLabel* notice() const { return notice_; }
    QWidget* placeholder() const { return placeholder_; }
    const ResultsArea& shownArea() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildField(QWidget* row);
    void buildScopes(QWidget* row);
    void buildFooter(QWidget* footer);
    void queryChanged();
    void scopeChanged();
    void refreshResults();
    void layoutDialog();
    void applyTheme();

    QPointer<SearchModel> model_;
    std::vector<QMetaObject::Connection> connections_;
    FocusScheduler focusScheduler_;
    /// Raised by every start and stop of the focus attempts; an attempt of an older run does nothing.
    quint64 focusRun_ = 0;
    ResultsArea shown_;
    bool backdropPressed_ = false;

    SearchDialogFrame* dialog_ = nullptr;
    QLabel* magnifier_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLabel* keyCap_ = nullptr;
    QWidget* scopeRow_ = nullptr;
    std::vector<SearchScopeButton*> scopeButtons_;
    QWidget* resultsArea_ = nullptr;
    QWidget* messageBox_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* noticeBox_ = nullptr;
    QLabel* notice_ = nullptr;
    QWidget* placeholder_ = nullptr;
    SearchResultList* list_ = nullptr;
    QWidget* footer_ = nullptr;
    std::vector<QWidget*> separators_;
};

} // namespace tarvilo
