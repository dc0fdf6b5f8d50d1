/*
 * Renders poster pages to PNG bytes and passes those bytes on to files or to a menu. pngPages
 * comes first, and its result is the input of save, share and images; the last decodes the bytes
 * again, which lets a caller check them before handing them out.
 */
#include "share/PosterExporter.h"

#include "design/poster/PosterMetrics.h"
#include "design/poster/PosterView.h"
#include "platform/FileChooser.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>

namespace tarvilo {

std::optional<std::vector<QByteArray>> PosterExporter::pngPages(const std::vector<PosterModel>& pages,
                                                                const PosterGlyphs& glyphs) {
    if (pages.empty()) {
        return std::nullopt;
    }
    std::vector<QByteArray> pngs;
    for (const PosterModel& page : pages) {
        QImage image(page.format.exportPixelSize(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            return std::nullopt;
        }
        // Lets the view paint in logical units while the image has the full export pixels. It has
        // to be set before the painter starts.
        image.setDevicePixelRatio(PosterMetrics::exportScale);
        // A new QImage holds uninitialised memory, so whatever the painting leaves uncovered must
        // be cleared first.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is encoded.
            QPainter painter(&image);
            PosterView::paint(painter, PosterView::layout(page, PosterRenderMode::fixed, glyphs), glyphs);
        }
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly)) {
            return std::nullopt;
        }
        // The format is named because a buffer has no file name to tell it from.
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image)) {
            return std::nullopt;
        }
        pngs.push_back(std::move(png));
    }
    return pngs;
}

std::vector<QImage> PosterExporter::images(const std::vector<QByteArray>& pngs) {
    std::vector<QImage> decoded;
    for (const QByteArray& png : pngs) {
        QImage image;
        if (image.loadFromData(png)) {
            decoded.push_back(std::move(image));
        }
    }
    return decoded;
}

bool PosterExporter::write(const QByteArray& png, const QString& path) {
    QSaveFile file(path);
    // Stops at the first failure, a short write included. Without commit, QSaveFile drops its
    // temporary file and a file already at the path stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.commit();
}

PosterExporter::SaveResult PosterExporter::save(const std::vector<QByteArray>& pngs, const QString& baseName,
                                                FileChooser& chooser) {
    if (pngs.empty()) {
        return SaveResult::failed;
    }
    if (pngs.size() == 1) {
        const std::optional<QString> path = chooser.chooseSaveFile(baseName + QStringLiteral(".png"));
        // No path and an empty path both count as cancelling.
        if (!path || path->isEmpty()) {
            return SaveResult::cancelled;
        }
        return write(pngs.front(), *path) ? SaveResult::written : SaveResult::failed;
    }
    const std::optional<QString> folder =
        chooser.chooseFolder(qtTrId("poster.save.folder.message"), qtTrId("poster.save.folder.prompt"));
    if (!folder || folder->isEmpty()) {
        return SaveResult::cancelled;
    }
    const QDir dir(*folder);
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        // i starts at 0 and the file names at 1: two pages with the base name "QS-An-Nas-3" become
        // "QS-An-Nas-3-1.png" and "QS-An-Nas-3-2.png".
        if (!write(pngs[i], dir.filePath(QStringLiteral("%1-%2.png").arg(baseName).arg(i + 1)))) {
            return SaveResult::failed;
        }
    }
    return SaveResult::written;
}

bool PosterExporter::share(const std::vector<QByteArray>& pngs, QWidget* anchor, std::function<void()> onSave,
                           std::function<void()> onCopy, QPointer<QMenu>* shown) {
    // images leaves out what does not decode, so a smaller count means at least one bad image.
    if (!anchor || pngs.empty() || images(pngs).size() < pngs.size()) {
        return false;
    }
    auto* menu = new QMenu(anchor);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(qtTrId("poster.share"));
    QAction* save = menu->addAction(qtTrId("poster.share.save"));
    // With the anchor as context, the connection ends when the anchor is destroyed, and the
    // callback can no longer run.
    QObject::connect(save, &QAction::triggered, anchor, [onSave = std::move(onSave)] { onSave(); });
    QAction* copy = menu->addAction(qtTrId("poster.share.copy"));
    QObject::connect(copy, &QAction::triggered, anchor, [onCopy = std::move(onCopy)] { onCopy(); });
    // popup returns at once, so the result true says only that the menu was opened.
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
    if (shown) {
        *shown = menu;
    }
    return true;
}

} // namespace tarvilo
