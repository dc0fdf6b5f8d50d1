/*
 * Joins a folder with the two fixed relative paths through the two-path constructor.
 */
#include "data/tajweed/TajweedSourceFiles.h"

#include <QDir>

namespace tarvilo {

TajweedSourceFiles::TajweedSourceFiles(const QString& directory)
    : TajweedSourceFiles(QDir(directory).filePath(wordsPath), QDir(directory).filePath(fontPath)) {}

} // namespace tarvilo
