#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace tarvilo {

/// The system clipboard: plain text, or images as PNG data. Used on the GUI thread.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    /// Replaces the clipboard's content with `text` as plain text; true when it was set.
    virtual bool setText(const QString& text) = 0;
    /// The clipboard's plain text; empty when it holds none.
    virtual QString text() const = 0;

    /// Replaces the clipboard's content with the PNG images `pngs`, in order (files named after `baseName`
    /// where the platform needs files); true only when the clipboard then holds them all.
    virtual bool setImages(const std::vector<QByteArray>& pngs, const QString& baseName) = 0;
    /// The PNG images the clipboard holds, in order; empty when it holds none.
    virtual std::vector<QByteArray> images() const = 0;
};

} // namespace tarvilo
