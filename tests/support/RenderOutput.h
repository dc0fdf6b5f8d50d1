#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

class QWidget;

namespace tarvilo::test {

/// Renders `widget` at its current size (it need not be shown) onto a background of `background`.
QImage renderWidget(QWidget& widget, const QColor& background);

/// Writes `image` as "renders/<name>.png" next to the test executable (in the build tree) so a person can
/// look at it; returns the path, or an empty string when it could not be written.
QString writeRender(const QImage& image, const QString& name);

/// The smallest rectangle holding every pixel of `image` that differs from `background`; empty when none.
QRect inkBounds(const QImage& image, const QColor& background);

/// The red, green and blue of `color` as 0xRRGGBB, without its alpha.
std::uint32_t rgb(const QColor& color);

} // namespace tarvilo::test
