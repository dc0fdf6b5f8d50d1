#pragma once

#include <QTextLayout>

namespace tarvilo {

/// Lays `layout` out as one unwrapped line in design metrics, as words of the page are measured and drawn.
/// The returned line is invalid when the text produced none.
QTextLine layOutSingleLine(QTextLayout& layout);

} // namespace tarvilo
