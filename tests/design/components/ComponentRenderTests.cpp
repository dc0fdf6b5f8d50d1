/*
 * Draws sample groups of the design components to images, once per theme from left to right and
 * once in the light theme from right to left. A table pairs each group's name with a function that
 * fills a column; renderComponent gives that function a fresh themed surface, sizes it, writes the
 * image and checks where ink landed. The checks catch blank or overflowing output, while the finer
 * look is left to the written images.
 */
#include "design/TarviloSurface.h"
#include "design/TarviloTheme.h"
#include "design/components/ArabicTextBlock.h"
#include "design/components/AyahMenuBar.h"
#include "design/components/FootnoteDivider.h"
#include "design/components/FootnoteMarkers.h"
#include "design/components/OptionCard.h"
#include "design/components/RefBadge.h"
#include "design/components/SurahItem.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloIconButton.h"
#include "support/RenderOutput.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// A translation line with footnote markers, drawn as the reader's rows will draw it.
class FootnoteSample : public QWidget {
public:
    // A plain widget without a layout has no size hint of its own, so without this minimum the
    // column could give it no height.
    explicit FootnoteSample(QWidget* parent = nullptr) : QWidget(parent) { setMinimumHeight(60); }

protected:
    void paintEvent(QPaintEvent*) override {
        // The markers lose their brackets here, and the returned formats index into the shortened
        // text. Text and formats must therefore be passed on together, and the scale of 1.2 must
        // match the one used for the block's base format below.
        const auto attributed =
            FootnoteMarkers::attributed(QStringLiteral("Segala puji bagi Allah[1], Tuhan seluruh alam[2 a]. "
                                                       "Kursi-Nya96) meliputi langit."),
                                        TarviloTextStyle::body, 1.2);
        TarviloTextBlock block(attributed.text, TarviloTextStyle(TarviloTextStyle::body).longTextFormat(1.2),
                               Qt::AlignLeading, Qt::LeftToRight, attributed.formats);
        // Lines are broken at the current width on every paint, so the text wraps anew after a
        // resize. This has to come before draw.
        block.layout(width());
        QPainter painter(this);
        // The colour is looked up through the widget, so the sample takes the theme that
        // renderComponent sets on the surface around it.
        block.draw(painter, QPointF(0, 12), TarviloTheme::of(this).color(TarviloColorToken::text));
    }
};

// The name ends up in the image's file name, so two entries must not share one. The build function
// adds its widgets to the column it is given, and the surface that owns the column then owns them.
struct Component {
    const char* name;
    std::function<void(QVBoxLayout&)> build;
};

// Puts widgets side by side in a new container, which becomes their parent. The container itself
// has no parent until the caller adds it to a column.
QWidget* row(std::initializer_list<QWidget*> widgets) {
    auto* container = new QWidget;
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    // The stretch takes the spare width, so the widgets stay together at the leading edge instead
    // of being spread over the row.
    layout->addStretch();
    return container;
}

// Each build function runs again for every render and creates new widgets, since the earlier ones
// are destroyed with their surface.
const Component kComponents[] = {
    {"buttons",
     [](QVBoxLayout& column) {
         column.addWidget(new TarviloButton(QStringLiteral("Mulai membaca"), TarviloButtonKind::primary));
         column.addWidget(new TarviloButton(QStringLiteral("Nanti saja"), TarviloButtonKind::secondary));
         column.addWidget(new TarviloButton(QStringLiteral("Unduh mushaf"), TarviloButtonKind::brand));
         auto* disabled = new TarviloButton(QStringLiteral("Tidak tersedia"), TarviloButtonKind::primary);
         disabled->setEnabled(false);
         column.addWidget(disabled);
     }},
    {"icon-buttons",
     [](QVBoxLayout& column) {
         QWidget* icons[] = {
             new TarviloIconButton(QStringLiteral("textformat.size.smaller"), QStringLiteral("Perkecil")),
             new TarviloIconButton(QStringLiteral("textformat.size.larger"), QStringLiteral("Perbesar")),
             new TarviloIconButton(QStringLiteral("minus"), QStringLiteral("Kurangi")),
             new TarviloIconButton(QStringLiteral("plus"), QStringLiteral("Tambah")),
             new TarviloIconButton(QStringLiteral("chevron.left"), QStringLiteral("Sebelumnya")),
             new TarviloIconButton(QStringLiteral("chevron.right"), QStringLiteral("Berikutnya")),
             new TarviloIconButton(QStringLiteral("xmark"), QStringLiteral("Tutup")),
             new TarviloIconButton(QStringLiteral("arrow.up.left.and.arrow.down.right"),
                                   QStringLiteral("Lebarkan")),
         };
         // Index 3 is the plus button, so this depends on the order of the array above.
         icons[3]->setEnabled(false);
         // An array does not convert to an initializer list, so the elements are spelled out. A
         // button added above must be added here too, or it is neither drawn nor owned by
         // anything.
         column.addWidget(
             row({icons[0], icons[1], icons[2], icons[3], icons[4], icons[5], icons[6], icons[7]}));
     }},
    {"option-cards",
     [](QVBoxLayout& column) {
         column.addWidget(new OptionCard(QStringLiteral("Kertas"),
                                         QStringLiteral("Terang seperti kertas mushaf"), true,
                                         OptionCard::Style::wide));
         // A card without a subtitle, to be seen next to the one above that has it.
         column.addWidget(
             new OptionCard(QStringLiteral("Malam"), std::nullopt, false, OptionCard::Style::wide));
         auto* compactA = new OptionCard(QStringLiteral("Halaman"), QStringLiteral("Mushaf"), true,
                                         OptionCard::Style::compact);
         auto* compactB = new OptionCard(QStringLiteral("Ayat demi ayat dengan terjemahan"), std::nullopt,
                                         false, OptionCard::Style::compact);
         // Selected and disabled at once, so the image shows how the two states combine.
         auto* disabled = new OptionCard(QStringLiteral("IndoPak"), QStringLiteral("Belum diunduh"), true,
                                         OptionCard::Style::compact);
         disabled->setEnabled(false);
         auto* grid = new QWidget;
         auto* cells = new QHBoxLayout(grid);
         cells->setContentsMargins(0, 0, 0, 0);
         cells->setSpacing(12);
         for (QWidget* card : {static_cast<QWidget*>(compactA), static_cast<QWidget*>(compactB),
                               static_cast<QWidget*>(disabled)}) {
             // Equal stretch gives the three cards the same width. Top alignment lets each keep
             // its own height, so a card with a long title does not stretch its neighbours.
             cells->addWidget(card, 1, Qt::AlignTop);
         }
         column.addWidget(grid);
     }},
    {"ref-badges",
     [](QVBoxLayout& column) {
         column.addWidget(row({new RefBadge(QStringLiteral("Al-Fatihah"), {1, 7}),
                               new RefBadge(QStringLiteral("Yasin"), RefBadge::AyahRange::single(9))}));
     }},
    {"surah-items",
     [](QVBoxLayout& column) {
         column.addWidget(new SurahItem(1, QStringLiteral("Al-Fatihah"), QStringLiteral("Makkiyah · 7 ayat"),
                                        QStringLiteral("الفاتحة"), true));
         column.addWidget(new SurahItem(2, QStringLiteral("Al-Baqarah"),
                                        QStringLiteral("Madaniyah · 286 ayat"), QStringLiteral("البقرة"),
                                        false));
         column.addWidget(new SurahItem(114, QStringLiteral("An-Nas"), QStringLiteral("Makkiyah · 6 ayat"),
                                        QStringLiteral("الناس"), false));
     }},
    {"footnotes",
     [](QVBoxLayout& column) {
         column.addWidget(new FootnoteSample);
         column.addWidget(new FootnoteDivider);
     }},
    {"arabic-text",
     [](QVBoxLayout& column) {
         column.addWidget(new ArabicTextBlock(QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ"),
                                              TarviloTextStyle::quranLabel, true));
         column.addWidget(
             new ArabicTextBlock(QStringLiteral("الحمد لله"), TarviloTextStyle::quranLabel, false));
     }},
    {"ayah-menu-bar",
     [](QVBoxLayout& column) {
         std::vector<AyahMenuBar::Item> items{
             {QStringLiteral("play"), QStringLiteral("Putar"), true, true, nullptr},
             {QStringLiteral("copy"), QStringLiteral("Salin"), true, false, nullptr},
             {QStringLiteral("note"), QStringLiteral("Catatan"), false, false, nullptr},
         };
         // The alignment keeps the bar at its preferred width; without it the column would stretch
         // the bar across.
         column.addWidget(new AyahMenuBar(QStringLiteral("QS. Al-Baqarah: 255"), std::move(items),
                                          QStringLiteral("Menu ayat"), QStringLiteral("Tutup"), nullptr),
                          0, Qt::AlignLeft);
     }},
};

/// Renders `component` on the paper of `theme` and checks that it draws, inside its margins.
void renderComponent(const Component& component, TarviloThemeID theme, Qt::LayoutDirection direction,
                     const QString& name) {
    TarviloSurface surface(TarviloColorToken::paper);
    surface.setLayoutDirection(direction);
    // The theme and direction are set before the components are built, so they are in place when
    // the children join the surface.
    TarviloTheme::set(surface, TarviloTheme(theme));
    auto* column = new QVBoxLayout(&surface);
    // Room for the menu bar's shadow on every side.
    column->setContentsMargins(64, 64, 64, 64);
    column->setSpacing(12);
    component.build(*column);
    // With margins of 64 on both sides, the components get 540 - 128 = 412 of width.
    surface.setFixedWidth(540);
    surface.show();
    // Text wraps, so the height is known only once the width is fixed. The first activation brings
    // the layout up to date, the column then gives its height at 540, and the second activation
    // places the children at once instead of waiting for the event loop.
    column->activate();
    surface.resize(540, column->totalHeightForWidth(540));
    column->activate();
    // The same colour backs the render and the ink search, so the bare surface does not count as
    // ink.
    const QColor paper = TarviloTheme(theme).color(TarviloColorToken::paper);
    const QImage image = test::renderWidget(surface, paper);
    // An empty return value fails the test, so the image must really have been written.
    EXPECT_FALSE(test::writeRender(image, QStringLiteral("design/components/") + name).isEmpty());
    const QRect ink = test::inkBounds(image, paper);
    EXPECT_FALSE(ink.isEmpty()) << name.toStdString();
    // Ink may not touch the outer 4 pixels: in an image 540 wide it has to stay within columns 4
    // to 535. Anything closer to the edge suggests that a component or its shadow ran out through
    // the margin.
    EXPECT_TRUE(QRect(4, 4, image.width() - 8, image.height() - 8).contains(ink))
        << name.toStdString() << " draws inside its margins";
}

TEST(ComponentRenderTest, RendersEachComponentInEachTheme) {
    for (const Component& component : kComponents) {
        for (const TarviloThemeID id : TarviloThemeID::allCases()) {
            // The theme's raw value keeps the images of one component apart.
            renderComponent(component, id, Qt::LeftToRight,
                            QStringLiteral("%1-%2").arg(QLatin1String(component.name), id.rawValue()));
        }
    }
}

TEST(ComponentRenderTest, RendersEachComponentRightToLeft) {
    for (const Component& component : kComponents) {
        // The suffix stands where the other test puts the theme, so these images get names of
        // their own.
        renderComponent(component, TarviloThemeID::light, Qt::RightToLeft,
                        QStringLiteral("%1-rtl").arg(QLatin1String(component.name)));
    }
}

} // namespace
