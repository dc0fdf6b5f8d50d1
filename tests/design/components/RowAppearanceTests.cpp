/*
 * Scrolls an area over ten stacked rows and keeps a history of what RowAppearance tells each row.
 * Comparing whole histories catches a repeated or missing report, which the last state alone would
 * hide. The steps build on each other: show the area, scroll away, scroll back, delete a row, then
 * hide the area.
 */
#include "design/components/RowAppearance.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarvilo;

TEST(RowAppearanceTest, TellsRowsWhenTheyComeIntoViewAndLeaveIt) {
    QScrollArea area;
    area.setFrameShape(QFrame::NoFrame);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    std::vector<QWidget*> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(new QWidget);
        rows.back()->setFixedHeight(100);
        column->addWidget(rows.back());
    }
    area.setWidget(content);
    // A 250-pixel view over 100-pixel rows covers rows 0 and 1 and half of row 2, so row 2 hears
    // true while row 3 hears nothing.
    area.resize(300, 250);

    auto* appearance = new RowAppearance(area);
    std::vector<std::vector<bool>> heard(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        appearance->watch(*rows[i], [&heard, i](bool shown) { heard[i].push_back(shown); });
    }
    EXPECT_TRUE(heard[0].empty()) << "nothing shows before the area does";

    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    QTRY_COMPARE(heard[2], std::vector<bool>{true});
    EXPECT_EQ(heard[0], std::vector<bool>{true});
    EXPECT_TRUE(heard[3].empty());

    // The content is 1000 pixels high, so 500 is within the scroll range of 750 and the view
    // covers rows 5, 6 and half of 7.
    area.verticalScrollBar()->setValue(500);
    EXPECT_EQ(heard[0], (std::vector<bool>{true, false}));
    EXPECT_EQ(heard[5], std::vector<bool>{true});
    EXPECT_FALSE(appearance->isShown(*rows[0]));
    EXPECT_TRUE(appearance->isShown(*rows[6]));

    area.verticalScrollBar()->setValue(0);
    EXPECT_EQ(heard[0], (std::vector<bool>{true, false, true}));
    EXPECT_EQ(heard[5], (std::vector<bool>{true, false}));

    // A deleted row is forgotten; hiding the area tells the rows in view.
    EXPECT_EQ(heard[1], (std::vector<bool>{true, false, true}));
    delete rows[1];
    area.hide();
    QTRY_COMPARE(heard[0], (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(heard[1], (std::vector<bool>{true, false, true})) << "a deleted row hears nothing";
}
