/*
 * Probes a folder for each file that TafsirResource names and keeps the paths that were found.
 */
#include "data/tafsir/TafsirSourceFiles.h"

#include "data/storage/ReadableFile.h"
#include "data/tafsir/TafsirResource.h"

namespace tarvilo {

TafsirSourceFiles::TafsirSourceFiles(const QString& directory) {
    for (const TafsirResource::KnownTafsir& known : TafsirResource::knownTafsirs()) {
        // A tafsir without its file is left out, while the three files below become empty
        // optionals.
        if (std::optional<QString> path = readableFileIn(directory, known.relativePath)) {
            tafsirs.push_back({known.info, *path});
        }
    }
    similarAyah = readableFileIn(directory, TafsirResource::similarAyahPath);
    topics = readableFileIn(directory, TafsirResource::topicsPath);
    themes = readableFileIn(directory, TafsirResource::themesPath);
}

} // namespace tarvilo
