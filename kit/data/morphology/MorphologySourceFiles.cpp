/*
 * Builds the three database paths under an export folder and tells which can be read at the moment
 * of the call.
 */
#include "data/morphology/MorphologySourceFiles.h"

#include "data/storage/ReadableFile.h"

#include <QDir>

namespace tarvilo {

// filePath only joins text, so a relative directory gives relative paths.
MorphologySourceFiles::MorphologySourceFiles(const QString& directory)
    : MorphologySourceFiles(QDir(directory).filePath(rootPath), QDir(directory).filePath(lemmaPath),
                            QDir(directory).filePath(stemPath)) {}

std::vector<QString> MorphologySourceFiles::readable() const {
    std::vector<QString> files;
    for (const QString* path : {&root, &lemma, &stem}) {
        if (isReadableFile(*path)) {
            files.push_back(*path);
        }
    }
    return files;
}

} // namespace tarvilo
