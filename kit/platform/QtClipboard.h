#pragma once

#include "platform/Clipboard.h"

namespace tarvilo {

/// The application's QClipboard in its Clipboard mode. Text goes as text/plain. One image goes as
/// image/png; several, which a Linux clipboard cannot hold as images, are written as files into the poster
/// folder and go as a text/uri-list of them, with the first image as image/png. Each such copy first removes
/// the PNG files of the one before and nothing else; a link in the poster folder's place is removed as a
/// link, and no link is ever followed to remove what it names.
class QtClipboard : public Clipboard {
public:
    /// The cache location's "posters" folder.
    static QString defaultImageFolder();

    explicit QtClipboard(QString imageFolder = defaultImageFolder());

    /// Qt reports no failed set: the text counts as set once handed over.
    bool setText(const QString& text) override;
    QString text() const override;
    /// False, leaving the clipboard as it was, when there are no images or a file cannot be written; false
    /// as well when the clipboard does not report the data back afterwards.
    bool setImages(const std::vector<QByteArray>& pngs, const QString& baseName) override;
    std::vector<QByteArray> images() const override;

private:
    QString imageFolder_;
};

} // namespace tarvilo
