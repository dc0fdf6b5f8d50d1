#pragma once

#include "reader/widget/WidgetSnapshot.h"

#include <QString>
#include <optional>

namespace tarvilo {

/// The widget snapshot's file in the application group's container, read by the widget host and written by
/// the application.
struct WidgetSnapshotFile {
    /// "widget-snapshot.json".
    static const QString fileName;
    /// Files larger than this are no snapshot.
    static constexpr qint64 maximumSize = 1024 * 1024;

    /// The file's path.
    QString url;

    /// The file "widget-snapshot.json" in `directory`.
    static WidgetSnapshotFile inDirectory(const QString& directory);

    /// The snapshot the file holds; none when it is missing, unreadable, larger than `maximumSize` or does
    /// not decode. Never throws.
    std::optional<WidgetSnapshot> read() const noexcept;

    /// Writes the snapshot's bytes, creating missing folders, atomically (a reader sees the old or the new
    /// document); true when written, false when the file already held exactly these bytes (then it is left
    /// untouched). Throws WidgetSnapshotFileError when the folder or the file cannot be written.
    bool write(const WidgetSnapshot& snapshot) const;

    bool operator==(const WidgetSnapshotFile&) const = default;
};

/// A failed snapshot write; the previous file stays as it was.
struct WidgetSnapshotFileError : std::exception {
    enum class Kind { folder, write };
    Kind kind;
    QString message;

    WidgetSnapshotFileError(Kind kind, QString message) : kind(kind), message(std::move(message)) {}
    const char* what() const noexcept override;

private:
    mutable QByteArray what_;
};

} // namespace tarvilo
