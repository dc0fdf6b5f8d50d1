#pragma once

#include "platform/Clipboard.h"

namespace tarvilo {

/// The application's QClipboard in its Clipboard mode, with a text/plain payload only.
class QtClipboard : public Clipboard {
public:
    /// Qt reports no failed set: the text counts as set once handed over.
    bool setText(const QString& text) override;
    QString text() const override;
};

} // namespace tarvilo
