#pragma once

#include "host/SnapshotEntry.h"
#include "reader/widget/WidgetFamily.h"
#include "reader/widget/WidgetKind.h"

class QWidget;

namespace tarvilo {

/// The content a widget draws for an entry, with this program's texts and page fonts.
namespace WidgetContent {

QWidget* make(WidgetKind kind, WidgetFamily family, const SnapshotEntry& entry, QWidget* parent);

} // namespace WidgetContent

} // namespace tarvilo
