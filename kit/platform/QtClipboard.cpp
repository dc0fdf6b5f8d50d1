/*
 * Puts text or poster pages on the system clipboard and reads them back. One page travels as image
 * data alone; several are also written as PNG files to the image folder, and their URLs go along
 * with the first page. images() prefers those files over the image data. The files stay after the
 * copy, since the clipboard only names them, until the next copy of several pages clears the
 * folder.
 */
#include "platform/QtClipboard.h"

#include "data/storage/SafeRemoval.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace tarvilo {

namespace {

const QString pngType = QStringLiteral("image/png");

/// Makes the poster folder hold no earlier poster pages: the PNG files it wrote before go, and nothing else.
/// A link in the folder's place goes as a link, without anything it names; a file there is refused.
bool clearPosterFolder(const QString& folder) {
    if (QFileInfo(folder).isSymLink()) {
        return SafeRemoval::remove(folder);
    }
    return SafeRemoval::removeEntries(folder, [](const QString& name) {
        return name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    });
}

} // namespace

QString QtClipboard::defaultImageFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/posters");
}

QtClipboard::QtClipboard(QString imageFolder) : imageFolder_(std::move(imageFolder)) {}

bool QtClipboard::setText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        return false;
    }
    // The clipboard takes ownership of the data object, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(text);
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return true;
}

QString QtClipboard::text() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text(QClipboard::Clipboard) : QString();
}

bool QtClipboard::setImages(const std::vector<QByteArray>& pngs, const QString& baseName) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || pngs.empty()) {
        return false;
    }
    // Decoding comes before the folder is cleared, so an unreadable first page leaves the earlier
    // files in place. Later pages are written as given, without decoding.
    const QImage first = QImage::fromData(pngs.front(), "PNG");
    if (first.isNull()) {
        return false;
    }
    QList<QUrl> urls;
    if (pngs.size() > 1) {
        const QDir folder(imageFolder_);
        if (!clearPosterFolder(imageFolder_)) {
            return false;
        }
        // The folder may be absent, on first use or because a link in its place was just removed.
        if (!QDir().mkpath(imageFolder_)) {
            return false;
        }
        for (std::size_t i = 0; i < pngs.size(); ++i) {
            // Pages count from 1: two pages with the base name "poster" become "poster-1.png" and
            // "poster-2.png".
            const QString path = folder.filePath(QStringLiteral("%1-%2.png").arg(baseName).arg(i + 1));
            QSaveFile file(path);
            // QSaveFile puts the file in place only on commit, so a failed write leaves no partial
            // page under the final name. The clipboard is still untouched at this point.
            if (!file.open(QIODevice::WriteOnly) || file.write(pngs[i]) != pngs[i].size() || !file.commit()) {
                return false;
            }
            urls.append(QUrl::fromLocalFile(path));
        }
    }
    auto* data = new QMimeData;
    // The original bytes are stored beside the decoded image, so that the check below and images()
    // can get exactly these bytes back.
    data->setData(pngType, pngs.front());
    data->setImageData(first);
    if (!urls.isEmpty()) {
        data->setUrls(urls);
    }
    clipboard->setMimeData(data, QClipboard::Clipboard);
    // The answer: the clipboard reports the data back.
    const QMimeData* held = clipboard->mimeData(QClipboard::Clipboard);
    // For a single page the URL list is empty, and the clipboard must then report no URLs either.
    return held && held->data(pngType) == pngs.front() && held->urls() == urls;
}

std::vector<QByteArray> QtClipboard::images() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* held = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!held) {
        return {};
    }
    std::vector<QByteArray> images;
    // URLs win because the image data holds only the first of several pages. Remote or unreadable
    // URLs are skipped, so the result can be shorter than the list, or empty.
    if (held->hasUrls()) {
        for (const QUrl& url : held->urls()) {
            QFile file(url.toLocalFile());
            if (url.isLocalFile() && file.open(QIODevice::ReadOnly)) {
                images.push_back(file.readAll());
            }
        }
        return images;
    }
    if (held->hasFormat(pngType)) {
        images.push_back(held->data(pngType));
    }
    return images;
}

} // namespace tarvilo
