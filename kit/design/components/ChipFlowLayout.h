#pragma once

#include <QLayout>
#include <QPointF>
#include <QSizeF>
#include <limits>
#include <vector>

namespace tarvilo {

/// Chips side by side in rows at their preferred sizes, a new row starting when the next chip would pass
/// the width; `spacing` separates the chips of a row and the rows. Every row takes at least one chip, so a
/// chip wider than the width stands alone and overflows. Chips are never shrunk, all chips of a row share
/// its top edge, and nothing is cached: each pass measures every chip again.
///
/// Under a right-to-left layout direction each row is mirrored: the first chip of a row sits at the right
/// edge.
class ChipFlowLayout : public QLayout {
    Q_OBJECT
public:
    struct Arrangement {
        /// The widest row by the rows' heights plus one spacing between rows; (0, 0) without chips.
        QSizeF size{0, 0};
        /// The top-left corner of each chip, left to right, relative to the top-left of the bounds.
        std::vector<QPointF> origins;

        bool operator==(const Arrangement&) const = default;
    };

    static constexpr qreal openWidth = std::numeric_limits<qreal>::infinity();

    /// The arrangement of chips of `sizes`, in order, in `width` (`openWidth`: one row). A chip whose right
    /// edge lands exactly on the width stays in its row.
    static Arrangement arrange(qreal width, const std::vector<QSizeF>& sizes, qreal spacing);
    /// `arrangement`'s origins as placed in a row of `width` running right to left.
    static std::vector<QPointF> mirrored(const Arrangement& arrangement, const std::vector<QSizeF>& sizes,
                                         qreal width);

    explicit ChipFlowLayout(qreal spacing, QWidget* parent = nullptr);
    ~ChipFlowLayout() override;

    qreal chipSpacing() const { return spacing_; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    /// The arrangement in one row.
    QSize sizeHint() const override;
    /// The widest chip.
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<QSizeF> chipSizes() const;

    qreal spacing_;
    QList<QLayoutItem*> items_;
};

} // namespace tarvilo
