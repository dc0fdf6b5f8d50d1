#pragma once

#include "design/poster/PosterGlyphs.h"
#include "design/poster/PosterModel.h"

#include <QByteArray>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tarvilo {

class FileChooser;

/// Turns poster pages into PNG images and hands them to the platform: files through the save or folder
/// panel, and the sharing menu at the share button. Keeps no state. GUI thread only.
class PosterExporter {
public:
    /// What a save came to.
    enum class SaveResult { written, cancelled, failed };

    /// Each page painted on its format's full canvas at twice its size and encoded as PNG; none when there
    /// are no pages or any page fails.
    static std::optional<std::vector<QByteArray>> pngPages(const std::vector<PosterModel>& pages,
                                                           const PosterGlyphs& glyphs);
    /// The images that decode, in order (callers compare the counts).
    static std::vector<QImage> images(const std::vector<QByteArray>& pngs);
    /// One image: the save panel preset to "<baseName>.png". Several: a folder, written "<baseName>-<n>.png"
    /// from 1 in order, stopping at the first failed write (files written before it stay). Every write
    /// replaces its file atomically.
    static SaveResult save(const std::vector<QByteArray>& pngs, const QString& baseName, FileChooser& chooser);
    /// Writes `png` to `path` atomically; false when any step fails.
    static bool write(const QByteArray& png, const QString& path);
    /// The sharing menu under `anchor`, offering to save and to copy; false, showing nothing, when an image
    /// does not decode or there is no anchor. What the user picks is not awaited. The menu deletes itself
    /// when it closes; `shown` receives it.
    static bool share(const std::vector<QByteArray>& pngs, QWidget* anchor, std::function<void()> onSave,
                      std::function<void()> onCopy, QPointer<QMenu>* shown = nullptr);
};

} // namespace tarvilo
