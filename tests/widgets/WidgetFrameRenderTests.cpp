/*
 * Renders widget frames for the combinations of kind, family and look, and checks size, theme and
 * pixels. Each round builds a new frame, gives it an entry and the desktop's darkness, draws it to
 * an image and saves that under a name made of the three parts. The same content is then drawn by
 * a bare content view and compared pixel by pixel.
 */
#include "host/WidgetFrame.h"
#include "host/WidgetFrameContent.h"
#include "reader/widget/WidgetContentView.h"
#include "support/RenderOutput.h"
#include "widgets/SnapshotFixtures.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

/// Every widget's frame in each of its sizes, in the light and dark desktop appearance and under a sepia
/// snapshot, with and without a snapshot; written as PNGs to look at.
TEST(WidgetFrameRenderTest, FramesDrawTheirContentEdgeToEdgeInEveryLook) {
    const QDate today(2024, 5, 20);
    WidgetSnapshot sepia = snapshotCovering(today, {0});
    sepia.theme = ReadingTheme::sepia;
    struct Look {
        const char* name;
        std::optional<WidgetSnapshot> snapshot;
        bool desktopDark;
        TarviloTheme theme;
    };
    // The sepia look is paired with a dark desktop, so it passes only if the snapshot's theme wins
    // over the desktop's appearance; without a snapshot the desktop decides.
    const Look looks[] = {
        {"light", snapshotCovering(today, {0}), false, TarviloTheme::light},
        {"dark", snapshotCovering(today, {0}), true, TarviloTheme::dark},
        {"sepia", sepia, true, TarviloTheme::sepia},
        {"empty", std::nullopt, false, TarviloTheme::light},
    };
    const SnapshotEntry base{QDateTime(today, QTime(9, 0)), QStringLiteral("2024-05-20"), std::nullopt};
    for (const WidgetKind kind : WidgetKind::allCases()) {
        for (const WidgetFamily family : kind.families()) {
            for (const Look& look : looks) {
                // Section -1 is the part after the last dot, so a raw value "a.b.c" puts "c" into
                // the file name.
                const QString name = QStringLiteral("widget-frame-%1-%2-%3")
                                         .arg(kind.rawValue().section(QLatin1Char('.'), -1), family.rawValue(),
                                              QLatin1String(look.name));
                SCOPED_TRACE(name.toStdString());
                WidgetFrame frame(kind, family, {}, WidgetFrameContent::make);
                SnapshotEntry entry = base;
                entry.snapshot = look.snapshot;
                frame.setEntry(entry, look.desktopDark);
                EXPECT_EQ(frame.size(), family.size().toSize());
                EXPECT_EQ(frame.content().theme(), look.theme);

                const QImage image = renderWidget(frame, Qt::magenta);
                EXPECT_FALSE(writeRender(image, name).isEmpty());
                const QColor surface = look.theme.color(frame.content().surface());
                // Opposite corners touch all four edges, so a margin or rounded corner there would
                // show as another colour than the surface.
                for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)}) {
                    EXPECT_EQ(image.pixelColor(corner), surface);
                }
                // The frame adds nothing to what the content view draws at the widget's size.
                WidgetContentView alone(frame.content());
                // The view has to match the frame's size first, as images of different sizes
                // compare unequal.
                alone.resize(frame.size());
                EXPECT_EQ(renderWidget(alone, Qt::magenta), image);
            }
        }
    }
}

} // namespace
