#pragma once

#include "design/TarviloTheme.h"
#include "reader/library/KhatamProgress.h"

#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace tarvilo {

class LibraryTextButton;

/// The card of the khatam in progress: which khatam it is, how many juz are done, a grid with one cell per
/// juz in the colours of its reading state, a legend of the three states and, once every juz is done, the
/// button that starts the next khatam. It decides nothing: pressing a cell calls `onSelect` with its juz
/// (whatever its state), the button calls `onStartNext`.
class KhatamMapView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal padding = 16;
    static constexpr qreal spacing = 12;
    static constexpr qreal cellMinimumWidth = 28;
    static constexpr qreal cellHeight = 28;
    static constexpr qreal gridSpacing = 4;
    static constexpr qreal cornerRadius = 16;
    static constexpr qreal cellCornerRadius = 6;

    /// How one reading state looks.
    struct Look {
        TarviloColorToken fill;
        TarviloColorToken stroke;
        /// The check mark is drawn instead of the juz number.
        bool showsCheckmark = false;
        TarviloColorToken content;
        const char* legendKey = nullptr;
    };
    static Look look(KhatamProgress::State state);
    /// The state's legend text.
    static QString label(KhatamProgress::State state);

    struct Cell {
        KhatamProgress::Juz juz;
        QRectF frame;
        /// The juz number; empty when the check mark is drawn.
        QString text;
        Look look;
        QString toolTip;
        QString accessibleName;
    };

    /// As many columns as fit at 28 or more with 4 between them: ⌊(width + 4) / 32⌋, at least 1.
    static int columns(qreal width);
    /// The cells of `progress`, in order, in a grid `width` wide: the columns share the width equally,
    /// rows 28 high and 4 apart.
    static std::vector<Cell> grid(const KhatamProgress& progress, qreal width);
    /// The height of the grid of `count` cells in `width`.
    static qreal gridHeight(int count, qreal width);
    /// "khatam.title" with `khatamCount` + 1.
    static QString title(qint64 khatamCount);
    /// "khatam.summary" with the done juz and all juz.
    static QString summary(const KhatamProgress& progress);

    KhatamMapView(KhatamProgress progress, qint64 khatamCount,
                  std::function<void(const KhatamProgress::Juz&)> onSelect, std::function<void()> onStartNext,
                  QWidget* parent = nullptr);

    const KhatamProgress& progress() const { return progress_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* summaryLabel() const { return summary_; }
    /// The cell buttons in juz order.
    std::vector<QWidget*> cellButtons() const;
    /// Null unless every juz is done.
    LibraryTextButton* startNextButton() const { return startNext_; }

    /// Says below the button that the khatam could not be recorded because the library's count no longer
    /// reads ("khatam.countUnreadable"), with a button that counts again from zero ("khatam.countRestart"),
    /// which calls `onRestart`. Once only.
    void showRefusedCount(std::function<void()> onRestart);
    /// Null until `showRefusedCount`.
    QLabel* refusedLabel() const { return refused_; }
    LibraryTextButton* restartButton() const { return restart_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KhatamProgress progress_;
    QLabel* title_ = nullptr;
    QLabel* summary_ = nullptr;
    QWidget* grid_ = nullptr;
    LibraryTextButton* startNext_ = nullptr;
    QLabel* refused_ = nullptr;
    LibraryTextButton* restart_ = nullptr;
};

} // namespace tarvilo
