/*
 * Runs a modal sheet through its life over a window: Escape and a close event call the owner's
 * callback and leave the sheet open, a theme change on the window recolours it, and dismiss()
 * hides it and leads to its deletion.
 */
#include "design/TarviloTheme.h"
#include "design/components/TarviloSheet.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

TEST(TarviloSheetTest, EscapeAndTheWindowsCloseReachTheOwnerAndCloseNothing) {
    QWidget window;
    TarviloTheme::set(window, TarviloTheme::dark);
    window.resize(1000, 700);
    window.show();
    int closes = 0;
    QPointer<TarviloSheet> sheet = new TarviloSheet(&window, QSize(880, 560), [&closes] { ++closes; });
    auto* field = new QLineEdit;
    sheet->setContent(field);
    sheet->open();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->size(), QSize(880, 560));
    EXPECT_EQ(sheet->parentWidget(), &window);
    EXPECT_EQ(sheet->palette().color(QPalette::Window), TarviloTheme::dark.color(TarviloColorToken::paper));

    // The key goes to the field inside, so the sheet has to get Escape even while its content is
    // being edited.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(sheet->isVisible());

    QCloseEvent close;
    QCoreApplication::sendEvent(sheet, &close);
    EXPECT_EQ(closes, 2);
    // A QCloseEvent starts out accepted, so the refusal must come from the sheet.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(sheet->isVisible());

    // The window's theme reaches the sheet when it changes.
    TarviloTheme::set(window, TarviloTheme::sepia);
    EXPECT_EQ(sheet->palette().color(QPalette::Window), TarviloTheme::sepia.color(TarviloColorToken::paper));

    // The owner takes it away; nothing calls it afterwards.
    sheet->dismiss();
    EXPECT_FALSE(sheet->isVisible());
    // No event loop runs here, so the deferred deletion is delivered by hand before the QPointer
    // can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
    EXPECT_EQ(closes, 2);
}
