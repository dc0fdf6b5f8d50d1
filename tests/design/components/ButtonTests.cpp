/*
 * Checks a wide pill-shaped text button and a small icon button with a fixed frame. For both, a
 * static scene function turns the theme and the enabled and pressed flags into colours, opacity
 * and rectangles, so the looks are tested without a widget. Live widgets are then checked for
 * size, accessible name and clicks. The two differ in where a click counts: the pill leaves out
 * the corners it rounds off, the icon button takes its whole frame.
 */
#include "design/components/TarviloButton.h"
#include "design/components/TarviloIconButton.h"
#include "support/RenderOutput.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

TEST(TarviloButtonTest, ColoursEachKindFromTheTheme) {
    struct Case {
        TarviloButtonKind kind;
        TarviloTheme theme;
        std::uint32_t fill, text;
        std::optional<std::uint32_t> border;
    };
    const Case cases[] = {
        {TarviloButtonKind::primary, TarviloTheme::light, 0xFCD53B, 0x1C1A16, std::nullopt},
        {TarviloButtonKind::primary, TarviloTheme::dark, 0xFCD53B, 0x1C1A16, std::nullopt},
        {TarviloButtonKind::secondary, TarviloTheme::light, 0xFFFDF6, 0x1C1A16, 0xE2D9C4},
        {TarviloButtonKind::secondary, TarviloTheme::dark, 0x222524, 0xE8E4DA, 0x2E3230},
        {TarviloButtonKind::brand, TarviloTheme::sepia, 0x5E7B64, 0xF6F3EA, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto scene = TarviloButton::scene({300, 52}, c.kind, c.theme, true, false);
        EXPECT_EQ(rgb(scene.fill), c.fill);
        EXPECT_EQ(rgb(scene.text), c.text);
        EXPECT_EQ(scene.border.has_value(), c.border.has_value());
        // Both sides must hold a value before either is read, since reading an empty optional is
        // undefined. The check above already reports a border that only one side has.
        if (scene.border && c.border) {
            EXPECT_EQ(rgb(*scene.border), *c.border);
        }
        EXPECT_EQ(scene.shape, QRectF(0, 0, 300, 52));
        // Half of the 52 px height, which makes the ends full half circles. The label keeps 24 px
        // free on both sides, so 300 - 48 = 252 remain.
        EXPECT_EQ(scene.cornerRadius, 26);
        EXPECT_EQ(scene.label, QRectF(24, 0, 252, 52));
    }
}

TEST(TarviloButtonTest, DisabledWinsOverPressed) {
    struct Case {
        bool enabled, pressed;
        qreal opacity;
    };
    // Pressed matters only while the button is enabled. The two effects do not multiply: disabled
    // and pressed stays at 0.5 and does not become 0.425.
    const Case cases[] = {{true, false, 1}, {true, true, 0.85}, {false, false, 0.5}, {false, true, 0.5}};
    for (const Case& c : cases) {
        EXPECT_EQ(TarviloButton::scene({200, 52}, TarviloButtonKind::brand, TarviloTheme::light, c.enabled,
                                       c.pressed)
                      .opacity,
                  c.opacity);
    }
}

TEST(TarviloButtonTest, StretchesToItsContainerAndStays52High) {
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* button = new TarviloButton(QStringLiteral("Unduh"), TarviloButtonKind::primary);
    column->addWidget(button);
    // The stretch takes up the rest of the 200 px height, so the column has no reason to make the
    // button taller.
    column->addStretch();
    host.resize(480, 200);
    host.show();
    column->activate();
    EXPECT_EQ(button->width(), 480);
    EXPECT_EQ(button->height(), 52);
    EXPECT_EQ(button->sizeHint().height(), 52);
    // 48 is the padding alone, twice 24, so anything above it is room for the title.
    EXPECT_GT(button->sizeHint().width(), 48);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
              QStringLiteral("Unduh"));
}

TEST(TarviloButtonTest, ClicksOnlyWhileEnabled) {
    TarviloButton button(QStringLiteral("Lanjut"), TarviloButtonKind::secondary);
    button.resize(300, 52);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(150, 26));
    EXPECT_EQ(clicks.count(), 1);
    // The corner circle has its centre at (26, 26) and a radius of 26. The point (1, 1) is about
    // 35 away from that centre, so it is inside the widget's rectangle but outside the pill, and
    // the count stays at 1.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1)) /* outside the pill's corner */;
    EXPECT_EQ(clicks.count(), 1);
    button.setEnabled(false);
    EXPECT_EQ(button.scene().opacity, 0.5);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(150, 26));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(TarviloIconButtonTest, IsAFixedFrameWithAPressedFill) {
    TarviloIconButton button(QStringLiteral("plus"), QStringLiteral("Perbesar teks"));
    EXPECT_EQ(button.sizeHint(), QSize(36, 32));
    // The size is right straight after construction, before any layout or show.
    EXPECT_EQ(button.size(), QSize(36, 32));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name),
              QStringLiteral("Perbesar teks"));

    struct Case {
        TarviloTheme theme;
        std::uint32_t pressedFill;
    };
    const Case cases[] = {
        {TarviloTheme::light, 0xEDE5D3}, {TarviloTheme::sepia, 0xE6D9BC}, {TarviloTheme::dark, 0x262A28}};
    for (const Case& c : cases) {
        // The flags are enabled, then pressed. Only the pressed state brings a fill; at rest the
        // optional is empty.
        const auto pressed = TarviloIconButton::scene(c.theme, true, true);
        ASSERT_TRUE(pressed.fill.has_value());
        EXPECT_EQ(rgb(*pressed.fill), c.pressedFill);
        EXPECT_EQ(pressed.opacity, 1);
        EXPECT_FALSE(TarviloIconButton::scene(c.theme, true, false).fill.has_value());
        // As with the pill, a disabled button is at half opacity even when pressed.
        EXPECT_EQ(TarviloIconButton::scene(c.theme, false, true).opacity, 0.5);
        EXPECT_EQ(pressed.symbolColor, c.theme.color(TarviloColorToken::textMuted));
    }
    const auto scene = TarviloIconButton::scene(TarviloTheme::light, true, false);
    EXPECT_EQ(scene.frame, QRectF(0, 0, 36, 32));
    EXPECT_EQ(scene.cornerRadius, 6);
    EXPECT_EQ(scene.symbol.center(), scene.frame.center());
}

TEST(TarviloIconButtonTest, ClicksAnywhereInTheFrameWhileEnabled) {
    TarviloIconButton button(QStringLiteral("minus"), QStringLiteral("Perkecil teks"));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    // Two opposite corners and the middle. With a corner radius of 6, the point (1, 1) lies
    // outside the rounded fill, about 7 from the corner's centre, yet it has to count as a click.
    for (const QPoint point : {QPoint(1, 1), QPoint(34, 30), QPoint(18, 16)}) {
        QTest::mouseClick(&button, Qt::LeftButton, {}, point);
    }
    EXPECT_EQ(clicks.count(), 3);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(18, 16));
    EXPECT_EQ(clicks.count(), 3);
}

} // namespace
