/*
 * Works out a widget's size, colours, content area and link from its arguments alone, without
 * drawing. The theme is resolved first because the background token gets its colour from it.
 */
#include "host/WidgetFrameScene.h"

#include "host/TarviloWidgetsBundle.h"
#include "reader/widget/WidgetTheme.h"

namespace tarvilo {

WidgetFrameScene WidgetFrameScene::make(WidgetKind kind, WidgetFamily family, const SnapshotEntry& entry,
                                        bool prefersDark) {
    WidgetFrameScene scene;
    scene.size = family.size().toSize();
    scene.theme = WidgetTheme::resolve(entry.snapshot ? entry.snapshot->theme : std::nullopt,
                                       prefersDark ? TarviloColorScheme::dark : TarviloColorScheme::light);
    scene.background = scene.theme.color(TarviloWidgetsBundle::widget(kind).surface);
    // The inset comes off both sides: a 100 by 100 widget leaves a 76 by 76 area starting at (12,
    // 12).
    scene.content = QRect(QPoint(0, 0), scene.size).adjusted(inset, inset, -inset, -inset);
    switch (kind) {
    case WidgetKind::continueReading:
    case WidgetKind::khatam:
        // The khatam widget also depends on the last-read position here, so khatam progress
        // without one gives no link.
        if (entry.snapshot && entry.snapshot->lastRead) {
            scene.link = WidgetLink::continueReading();
        }
        break;
    case WidgetKind::dailyAyah:
        if (const std::optional<WidgetSnapshot::DailyAyah> ayah = entry.dailyAyah()) {
            scene.link = WidgetLink::ayah(ayah->surah, ayah->ayah);
        }
        break;
    }
    return scene;
}

} // namespace tarvilo
