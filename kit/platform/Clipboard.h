#pragma once

#include <QString>

namespace tarvilo {

/// The system clipboard, plain text only. Used on the GUI thread.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    /// Replaces the clipboard's content with `text` as plain text; true when it was set.
    virtual bool setText(const QString& text) = 0;
    /// The clipboard's plain text; empty when it holds none.
    virtual QString text() const = 0;
};

} // namespace tarvilo
