/*
 * Draws the khatam card and turns presses on it into callbacks. The static functions hold the
 * rules: look() maps a state to colours, and columns(), grid() and gridHeight() turn a width into
 * cell frames. KhatamGrid creates one button per juz from grid() and calls it again on each resize
 * to place those buttons. The constructor stacks header, grid and legend, and adds the next-khatam
 * button if the progress is complete. The progress is fixed at construction, so showing a changed
 * one takes a new view.
 */
#include "library/KhatamMapView.h"

#include "data/library/LibraryStore.h"
#include "design/components/TarviloFocusRing.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "library/LibraryTextButton.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

using State = KhatamProgress::State;

/// How far a cell's keyboard-focus ring lies outside it: within the gap between two cells.
constexpr qreal kKhatamFocusOutset = 2;

/// One juz of the grid: its state's fill, edge and content; a press anywhere in it counts.
class KhatamCellButton : public QAbstractButton {
public:
    /// `card` holds the ring, in its padding around the grid, which holds the cells edge to edge.
    KhatamCellButton(KhatamMapView::Cell cell, QWidget* parent, QWidget* card)
        : QAbstractButton(parent), cell_(std::move(cell)) {
        // Reads the member cell_, because the parameter was moved from in the initializer list.
        setToolTip(cell_.toolTip);
        setAccessibleName(cell_.accessibleName);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        new TarviloFocusRing(*this, kKhatamFocusOutset, KhatamMapView::cellCornerRadius, card);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(rect());
        TarviloShapePainter::fill(painter, shape, KhatamMapView::cellCornerRadius, theme.color(cell_.look.fill));
        TarviloShapePainter::strokeInside(painter, shape, KhatamMapView::cellCornerRadius,
                                          theme.color(cell_.look.stroke), 1);
        const QColor content = theme.color(cell_.look.content);
        if (cell_.look.showsCheckmark) {
            // The symbol box is 12 by 12, so stepping back 6 from the centre on both axes centres
            // it in the cell.
            TarviloSymbol::paint(painter, QStringLiteral("checkmark"),
                                 QRectF(shape.center() - QPointF(6, 6), QSizeF(12, 12)), content);
            return;
        }
        painter.setPen(content);
        painter.setFont(TarviloTextStyle(TarviloTextStyle::caption).format().font);
        painter.drawText(shape, Qt::AlignCenter, cell_.text);
    }

private:
    KhatamMapView::Cell cell_;
};

/// The juz cells, placed by KhatamMapView::grid at the width they get.
class KhatamGrid : public QWidget {
public:
    KhatamGrid(const KhatamProgress& progress, const std::function<void(const KhatamProgress::Juz&)>& onSelect,
               QWidget* parent)
        : QWidget(parent), progress_(progress) {
        // The width of 320 matters little here: only the cells' juz, texts and look are used, and
        // resizeEvent computes the frames again for the real width.
        for (const KhatamMapView::Cell& cell : KhatamMapView::grid(progress, 320)) {
            auto* button = new KhatamCellButton(cell, this, parent);
            // The callback and the juz are captured by value, since onSelect is a reference
            // parameter and cell ends with its loop pass, while the connection lives on.
            QObject::connect(button, &QAbstractButton::clicked, this, [onSelect, juz = cell.juz] {
                if (onSelect) {
                    onSelect(juz);
                }
            });
            cells_.push_back(button);
        }
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without this flag in the size policy a parent layout would not ask for heightForWidth,
        // and a narrow card would not grow to fit its extra rows.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    std::vector<QWidget*> cells() const { return cells_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Uses the same column rule as grid(), so the height asked for matches the rows that
        // resizeEvent will place. With 30 cells at width 320 there are 10 columns and 3 rows,
        // which gives 3 * 28 + 2 * 4 = 92.
        return static_cast<int>(std::ceil(KhatamMapView::gridHeight(static_cast<int>(cells_.size()), width)));
    }
    QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }
    /// The height follows the width (heightForWidth); the minimum is one cell.
    QSize minimumSizeHint() const override {
        return QSize(static_cast<int>(KhatamMapView::cellMinimumWidth), static_cast<int>(KhatamMapView::cellHeight));
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // Both lists come from the same unchanged progress_, so button i and frame i belong to the
        // same juz; only the frames differ from the first call.
        const std::vector<KhatamMapView::Cell> grid = KhatamMapView::grid(progress_, width());
        for (std::size_t i = 0; i < cells_.size() && i < grid.size(); ++i) {
            // Edges rounded to the nearest pixel: rounded outwards, the last column's edge could fall a pixel
            // past the grid (its frame ends at the width give or take a rounding error) and lose its border.
            const QRectF& frame = grid[i].frame;
            const QPoint topLeft(qRound(frame.left()), qRound(frame.top()));
            // QRect's second corner is the last pixel inside, hence the step back by one. At width
            // 320 a cell is 28.4 wide: the second one spans 32.4 to 60.8, rounds to 32 and 61, and
            // covers pixels 32 to 60.
            cells_[i]->setGeometry(
                QRect(topLeft, QPoint(qRound(frame.right()), qRound(frame.bottom())) - QPoint(1, 1)));
        }
    }

private:
    KhatamProgress progress_;
    std::vector<QWidget*> cells_;
};

/// A 12 by 12 swatch of a state's colours, hidden from assistive technologies.
class LegendSwatch : public QWidget {
public:
    LegendSwatch(KhatamMapView::Look look, QWidget* parent) : QWidget(parent), look_(look) {
        setFixedSize(12, 12);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        TarviloShapePainter::fill(painter, QRectF(rect()), 3, theme.color(look_.fill));
        TarviloShapePainter::strokeInside(painter, QRectF(rect()), 3, theme.color(look_.stroke), 1);
    }

private:
    KhatamMapView::Look look_;
};

} // namespace

KhatamMapView::Look KhatamMapView::look(State state) {
    switch (state) {
    case State::done:
        return {TarviloColorToken::sage, TarviloColorToken::sage, true, TarviloColorToken::onSage,
                "khatam.legend.done"};
    case State::inProgress:
        return {TarviloColorToken::sageSoft, TarviloColorToken::sage, false, TarviloColorToken::sageInk,
                "khatam.legend.inProgress"};
    case State::notStarted:
        // Leaves the switch for the return below, which also serves as the result for a value
        // outside the three states.
        break;
    }
    return {TarviloColorToken::cream, TarviloColorToken::border, false, TarviloColorToken::textMuted,
            "khatam.legend.notStarted"};
}

QString KhatamMapView::label(State state) {
    return qtTrId(look(state).legendKey);
}

int KhatamMapView::columns(qreal width) {
    // The extra gridSpacing on the width makes up for the last column, which has no gap after it.
    // Width 320 gives 324 / 32 = 10.125, so 10 columns; width 20 gives 0, raised to 1 so that
    // grid() and gridHeight() can divide by the result.
    return std::max(1, static_cast<int>(std::floor((width + gridSpacing) / (cellMinimumWidth + gridSpacing))));
}

std::vector<KhatamMapView::Cell> KhatamMapView::grid(const KhatamProgress& progress, qreal width) {
    const int count = columns(width);
    // The gaps are taken off first and the rest is shared: (320 - 4 * 9) / 10 = 28.4. Since
    // columns() only counts columns that fit, the minimum takes effect only below a width of 28,
    // where the single cell is wider than the grid.
    const qreal cellWidth = std::max(cellMinimumWidth, (width - gridSpacing * (count - 1)) / count);
    std::vector<Cell> cells;
    cells.reserve(progress.juz().size());
    for (std::size_t i = 0; i < progress.juz().size(); ++i) {
        const KhatamProgress::Juz& juz = progress.juz()[i];
        // Cells fill row by row. With 10 columns, index 23 lands in column 3 of row 2, both
        // counted from zero.
        const int column = static_cast<int>(i) % count;
        const int row = static_cast<int>(i) / count;
        const Look style = look(juz.state());
        cells.push_back({juz,
                         QRectF(column * (cellWidth + gridSpacing), row * (cellHeight + gridSpacing), cellWidth,
                                cellHeight),
                         style.showsCheckmark ? QString() : QString::number(juz.number), style,
                         qtTrId("toc.juz.title").arg(juz.number),
                         qtTrId("khatam.cell.label").arg(juz.number).arg(label(juz.state()))});
    }
    return cells;
}

qreal KhatamMapView::gridHeight(int count, qreal width) {
    // Without this, a count of zero would give no rows and one negative gap, a height of -4.
    if (count <= 0) {
        return 0;
    }
    // Integer division rounded up, so a partly filled last row counts in full: 21 cells in 10
    // columns give 30 / 10 = 3 rows.
    const int rows = (count + columns(width) - 1) / columns(width);
    return rows * cellHeight + (rows - 1) * gridSpacing;
}

QString KhatamMapView::title(qint64 khatamCount) {
    // The library reads no count beyond its range; one handed in from elsewhere is brought into it.
    return qtTrId("khatam.title").arg(std::clamp<qint64>(khatamCount, 0, LibraryStore::maxKhatamCount) + 1);
}

QString KhatamMapView::summary(const KhatamProgress& progress) {
    // Chained arg() calls fill the lowest remaining placeholder first, so a translation needs the
    // done count as %1 and the total as %2.
    return qtTrId("khatam.summary")
        .arg(progress.completedJuzCount())
        .arg(static_cast<qint64>(progress.juz().size()));
}

KhatamMapView::KhatamMapView(KhatamProgress progress, qint64 khatamCount,
                             std::function<void(const KhatamProgress::Juz&)> onSelect,
                             std::function<void()> onStartNext, QWidget* parent)
    : QWidget(parent), progress_(std::move(progress)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(static_cast<int>(padding), static_cast<int>(padding), static_cast<int>(padding),
                               static_cast<int>(padding));
    column->setSpacing(static_cast<int>(spacing));

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    title_ = new TarviloLabel(title(khatamCount), TarviloTextStyle::bodyStrong, TarviloColorToken::text, this);
    title_->setWordWrap(false);
    summary_ = new TarviloLabel(summary(progress_), TarviloTextStyle::caption, TarviloColorToken::textMuted, this);
    summary_->setWordWrap(false);
    header->addWidget(title_, 0, Qt::AlignBaseline);
    // The stretch takes the free width, keeping the title at the leading edge and the summary at
    // the trailing one.
    header->addStretch(1);
    header->addWidget(summary_, 0, Qt::AlignBaseline);
    column->addLayout(header);

    // Passes the member, because the parameter progress has been moved from. The view is handed
    // over as parent and also as the card that holds the cells' focus rings.
    grid_ = new KhatamGrid(progress_, onSelect, this);
    column->addWidget(grid_);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(16);
    // The swatches and texts come from look() and label(), as the cells' do, so the legend follows
    // a change of colours or wording by itself.
    for (const State state : {State::done, State::inProgress, State::notStarted}) {
        auto* item = new QHBoxLayout;
        item->setSpacing(8);
        item->addWidget(new LegendSwatch(look(state), this), 0, Qt::AlignVCenter);
        item->addWidget(new TarviloLabel(label(state), TarviloTextStyle::caption, TarviloColorToken::textMuted, this),
                        0, Qt::AlignVCenter);
        legend->addLayout(item);
    }
    legend->addStretch(1);
    column->addLayout(legend);

    // Decided once, here: for an incomplete khatam startNext_ stays null and startNextButton()
    // returns null.
    if (progress_.isComplete()) {
        startNext_ = new LibraryTextButton(qtTrId("khatam.next"), TarviloTextStyle::label,
                                           TarviloColorToken::sageInk, this);
        connect(startNext_, &QAbstractButton::clicked, this, [onStartNext] {
            if (onStartNext) {
                onStartNext();
            }
        });
        column->addWidget(startNext_, 0, Qt::AlignLeading);
    }
}

void KhatamMapView::showRefusedCount(std::function<void()> onRestart) {
    // A second call leaves the first message in place and drops its own onRestart, so the first
    // callback stays connected.
    if (refused_ != nullptr) {
        return;
    }
    // The cast relies on the constructor having installed a QVBoxLayout; another kind of layout
    // there would break it. New rows go to the end, below the next-khatam button if there is one.
    auto* column = static_cast<QVBoxLayout*>(layout());
    refused_ = new TarviloLabel(qtTrId("khatam.countUnreadable"), TarviloTextStyle::caption,
                                TarviloColorToken::ribbon, this);
    refused_->setWordWrap(true);
    column->addWidget(refused_);
    restart_ = new LibraryTextButton(qtTrId("khatam.countRestart"), TarviloTextStyle::label,
                                     TarviloColorToken::sageInk, this);
    connect(restart_, &QAbstractButton::clicked, this, [onRestart = std::move(onRestart)] {
        if (onRestart) {
            onRestart();
        }
    });
    column->addWidget(restart_, 0, Qt::AlignLeading);
}

std::vector<QWidget*> KhatamMapView::cellButtons() const {
    // The member is typed QWidget because KhatamGrid is local to this source; the constructor
    // stores nothing else in it, which the cast depends on.
    return static_cast<KhatamGrid*>(grid_)->cells();
}

void KhatamMapView::paintEvent(QPaintEvent*) {
    const TarviloTheme theme = TarviloTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TarviloShapePainter::fill(painter, QRectF(rect()), cornerRadius, theme.color(TarviloColorToken::paperRaised));
    TarviloShapePainter::strokeInside(painter, QRectF(rect()), cornerRadius, theme.color(TarviloColorToken::border),
                                      1);
}

} // namespace tarvilo
