#pragma once

class QAbstractButton;
class QWidget;

namespace tarvilo {

/// How the design's widgets present themselves to assistive technologies beyond Qt's defaults: option
/// cards and surah rows as selectable buttons, the ayah menu bar as a tool bar, dividers and patterns as
/// hidden decoration.
struct TarviloAccessibility {
    /// Installs the accessible interfaces of the design's widgets (once per process; every such widget
    /// calls it when made).
    static void install();

    /// Sets the selected state of `button` and tells assistive technologies when it changed; a button given
    /// a selected state presents itself as a selectable button.
    static void setSelected(QAbstractButton& button, bool selected);
    static bool isSelected(const QWidget& widget);
};

} // namespace tarvilo
