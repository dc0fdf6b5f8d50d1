#pragma once

class QWidget;

namespace tarvilo {

/// How the search panel presents itself to assistive technologies beyond Qt's defaults: the dialog and the
/// scope row as named containers, the scope buttons as buttons that report the selected state, the result
/// list as a list of rows, and the purely decorative parts (the backdrop, the magnifying glass, the key-cap
/// hint) hidden.
struct SearchAccessibility {
    /// Installs the interfaces (once per process; every search widget calls it when made).
    static void install();

    /// Marks `widget` as a dialog, respectively a grouping, for assistive technologies.
    static void markDialog(QWidget& widget);
    static void markGrouping(QWidget& widget);
    /// Hides `widget` (and what it holds) from assistive technologies. The marks are read when the widget's
    /// accessible face is made, so they go on before anything (a text, a name) announces the widget.
    static void markDecoration(QWidget& widget);
};

} // namespace tarvilo
