#include "reader/focus/FocusShortcut.h"

namespace tarvilo {

const QSet<QString>& FocusShortcut::characters() {
    static const QSet<QString> set{QStringLiteral("f"), QStringLiteral("F"), QString(QChar(0x0628))};
    return set;
}

bool FocusShortcut::matches(const QString& text) {
    // Every member is a single character, so equality with one of them is exactly "one character that is
    // in the set".
    return characters().contains(text);
}

bool FocusShortcut::matches(const QString& text, Qt::KeyboardModifiers modifiers) {
    return !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && matches(text);
}

} // namespace tarvilo
