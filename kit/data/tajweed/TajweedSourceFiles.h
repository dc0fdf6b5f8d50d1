#pragma once

#include "data/storage/ReadableFile.h"

#include <QString>

namespace tarvilo {

/// The two tajweed files of a QUL export folder: the word markup the importer reads and the colour font the
/// data location installs. The paths are set whether or not the files exist.
struct TajweedSourceFiles {
    static inline const QString wordsPath = QStringLiteral("tajweed-qpc-hafs-wbw/qpc-hafs-tajweed.json");
    static inline const QString fontPath = QStringLiteral("font-qpc-hafs/UthmanicHafs_V22.ttf");

    QString words;
    QString font;

    TajweedSourceFiles(QString words, QString font) : words(std::move(words)), font(std::move(font)) {}
    explicit TajweedSourceFiles(const QString& directory);

    bool hasWords() const { return isReadableFile(words); }
    bool hasFont() const { return isReadableFile(font); }

    bool operator==(const TajweedSourceFiles&) const = default;
};

} // namespace tarvilo
