#pragma once

#include <QSet>
#include <QString>
#include <Qt>

namespace tarvilo {

/// The one-character keyboard shortcut that toggles focus mode: "f", "F" or the Arabic letter beh.
class FocusShortcut {
public:
    FocusShortcut() = delete;

    /// "f", "F" and U+0628.
    static const QSet<QString>& characters();
    /// True when the typed text is exactly one of the characters (so never for an empty text, a longer
    /// one, or a letter followed by a combining mark).
    static bool matches(const QString& text);
    /// A key press toggles focus mode when its text matches and it holds none of Control, Alt and Meta
    /// (Shift is allowed: it gives "F").
    static bool matches(const QString& text, Qt::KeyboardModifiers modifiers);
};

} // namespace tarvilo
