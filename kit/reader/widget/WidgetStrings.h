#pragma once

#include "reader/widget/WidgetKind.h"
#include "reader/widget/WidgetLabels.h"

#include <QString>

namespace tarvilo {

/// The desktop widgets' texts from the "widget." catalogue keys, looked up in the current translation.
namespace WidgetStrings {

/// A fresh record of the widgets' texts. When the snapshot's container cannot be found (`unavailable`), the
/// three empty texts say that the widgets are unavailable; the titles stay. The formatting functions look
/// their key up on every call and fill the placeholders in one pass, so a surah name holding "%1" stays as
/// it is.
WidgetLabels labels(bool unavailable = false);

/// The widget's name, as the menu that adds widgets lists it.
QString displayName(WidgetKind kind);
/// What the widget shows, one sentence.
QString description(WidgetKind kind);

} // namespace WidgetStrings

} // namespace tarvilo
