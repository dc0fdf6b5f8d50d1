/*
 * Gathers all a widget needs to draw into one value: the snapshot and day from the entry, the rest
 * from this program's current settings. Nothing is cached here, so a container that appears later
 * is noticed the next time content is made.
 */
#include "host/WidgetFrameContent.h"

#include "host/WidgetQuranFonts.h"
#include "reader/widget/TarviloAppGroup.h"
#include "reader/widget/WidgetStrings.h"

#include <QGuiApplication>

namespace tarvilo::WidgetFrameContent {

bool containerResolves() {
    return TarviloAppGroup::containerDirectory(TarviloAppGroup::mainBundle(), TarviloAppGroup::entitledGroups(),
                                               TarviloAppGroup::dataFolder())
        .has_value();
}

WidgetContent make(WidgetKind kind, WidgetFamily family, const SnapshotEntry& entry, TarviloColorScheme colorScheme) {
    WidgetContent content;
    content.kind = kind;
    content.family = family;
    content.snapshot = entry.snapshot;
    content.day = entry.day;
    content.colorScheme = colorScheme;
    content.fonts = WidgetQuranFonts::registry();
    // The flag is the negated check: true asks for the texts of an unreachable container.
    content.labels = WidgetStrings::labels(!containerResolves());
    content.layoutDirection = QGuiApplication::layoutDirection();
    content.locale = QLocale();
    return content;
}

} // namespace tarvilo::WidgetFrameContent
