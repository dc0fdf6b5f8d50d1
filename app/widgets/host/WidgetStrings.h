#pragma once

#include "reader/widget/WidgetLabels.h"

namespace tarvilo {

/// The widgets' localized texts, from this program's catalogue.
namespace WidgetStrings {

/// A fresh record; when the application group's container does not resolve, every empty text reads
/// "widget.unavailable".
WidgetLabels labels();
/// The same with the container's state given.
WidgetLabels labels(bool containerResolves);

} // namespace WidgetStrings

} // namespace tarvilo
