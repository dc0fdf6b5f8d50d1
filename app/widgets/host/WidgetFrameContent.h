#pragma once

#include "host/SnapshotEntry.h"
#include "reader/widget/WidgetContent.h"

namespace tarvilo {

/// What a widget of this host draws for an entry: this program's texts (unavailable ones when the
/// application group's container does not resolve), the built-in edition's page fonts, and the interface's
/// direction and locale.
namespace WidgetFrameContent {

WidgetContent make(WidgetKind kind, WidgetFamily family, const SnapshotEntry& entry, TarviloColorScheme colorScheme);

/// Whether the application group's container resolves for this program.
bool containerResolves();

} // namespace WidgetFrameContent

} // namespace tarvilo
