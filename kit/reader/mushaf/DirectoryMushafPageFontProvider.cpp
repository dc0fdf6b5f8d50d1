/*
 * Maps a page number to a font file path in one folder, checking the disk on each call; a
 * directory of that name does not count.
 */
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"

#include <QDir>
#include <QFileInfo>

namespace tarvilo {

std::optional<QString> DirectoryMushafPageFontProvider::fontURL(qint64 page) const {
    const QString path = QDir(directory).filePath(fileName(page));
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    return path;
}

QString DirectoryMushafPageFontProvider::fileName(qint64 page) {
    return QStringLiteral("p%1.ttf").arg(page);
}

} // namespace tarvilo
