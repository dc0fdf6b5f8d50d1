/*
 * Covers the flow layout at two levels: the plain arithmetic of arrange, which needs no widgets,
 * and then a real layout that reports heights and moves child widgets. Both tests pass a gap of 8,
 * used between chips and between rows, so the numbers of the first explain those of the second.
 */
#include "design/components/ChipFlowLayout.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

std::vector<QSizeF> chips(std::initializer_list<QSizeF> sizes) {
    return sizes;
}

} // namespace

TEST(ChipFlowLayoutTest, ArrangesChipsInRowsThatWrapBeforeTheWidth) {
    struct Case {
        const char* name;
        qreal width;
        std::vector<QSizeF> sizes;
        // The total size comes first, then the top left corner of each chip in input order.
        ChipFlowLayout::Arrangement arrangement;
    };
    // With 40 wide chips, the second runs from 40 + 8 = 48 to 88. A third would run from 96 to
    // 136, past 100, so it starts a row at 20 + 8 = 28.
    const Case cases[] = {
        {"the third chip would end at 136: second row", 100,
         chips({{40, 20}, {40, 20}, {40, 20}}),
         {{88, 48}, {{0, 0}, {48, 0}, {0, 28}}}},
        {"a right edge exactly on the width stays", 88, chips({{40, 20}, {40, 20}}), {{88, 20}, {{0, 0}, {48, 0}}}},
        {"an open width keeps one row", ChipFlowLayout::openWidth, chips({{40, 20}, {30, 20}, {50, 20}}),
         {{136, 20}, {{0, 0}, {48, 0}, {86, 0}}}},
        {"a chip wider than the width sits alone and overflows", 100, chips({{150, 20}, {30, 20}}),
         {{150, 48}, {{0, 0}, {0, 28}}}},
        {"no chips", 100, {}, {{0, 0}, {}}},
        {"chips of a row share its top; the row is as high as its tallest", 200, chips({{20, 20}, {20, 28}}),
         {{48, 28}, {{0, 0}, {28, 0}}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ChipFlowLayout::arrange(test.width, test.sizes, 8), test.arrangement);
    }
}

TEST(ChipFlowLayoutTest, PlacesWidgetsAtTheirPreferredSizesMirroredRightToLeft) {
    // A fixed size hint keeps the expected rectangles independent of fonts and style.
    struct Chip : QWidget {
        QSize hint;
        explicit Chip(QSize size, QWidget* parent) : QWidget(parent), hint(size) {}
        QSize sizeHint() const override { return hint; }
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        QWidget box;
        box.setLayoutDirection(direction);
        auto* layout = new ChipFlowLayout(8, &box);
        std::vector<Chip*> items;
        for (const int width : {40, 40, 40}) {
            items.push_back(new Chip(QSize(width, 20), &box));
            layout->addWidget(items.back());
        }
        EXPECT_TRUE(layout->hasHeightForWidth());
        EXPECT_EQ(layout->heightForWidth(100), 48);
        EXPECT_EQ(layout->heightForWidth(200), 20);
        // The preferred size is one unwrapped row: 3 * 40 + 2 * 8 = 136.
        EXPECT_EQ(layout->sizeHint(), QSize(136, 20));
        layout->setGeometry(QRect(0, 0, 100, 48));
        // Mirroring turns x into 100 - x - 40, so 0 becomes 60 and 48 becomes 12, while rows keep
        // their y.
        const std::vector<QRect> expected =
            direction == Qt::LeftToRight
                ? std::vector<QRect>{{0, 0, 40, 20}, {48, 0, 40, 20}, {0, 28, 40, 20}}
                : std::vector<QRect>{{60, 0, 40, 20}, {12, 0, 40, 20}, {60, 28, 40, 20}};
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->geometry(), expected[i]) << "chip " << i;
        }
    }
}
