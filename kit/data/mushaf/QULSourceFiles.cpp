/*
 * Builds the paths of one edition's export files from a folder, and lists them under their role
 * keys for callers that walk them all.
 */
#include "data/mushaf/QULSourceFiles.h"

#include <QDir>

namespace tarvilo {

// The seven arguments are all strings, so the compiler cannot notice two in the wrong order: they
// must follow the parameters of the constructor below.
QULSourceFiles::QULSourceFiles(const QString& directory, MushafLayoutEdition edition)
    : QULSourceFiles(QDir(directory).filePath(edition.layoutPath()),
                     QDir(directory).filePath(edition.glyphCodesPath()),
                     QDir(directory).filePath(uthmaniPath), QDir(directory).filePath(ayahMetadataPath),
                     QDir(directory).filePath(juzMetadataPath), QDir(directory).filePath(hizbMetadataPath),
                     QDir(directory).filePath(surahNamesPath)) {}

QULSourceFiles::QULSourceFiles(QString layoutDatabase, QString glyphCodes, QString uthmani,
                               QString ayahMetadata, QString juzMetadata, QString hizbMetadata,
                               QString surahNames)
    : layoutDatabase_(std::move(layoutDatabase)), glyphCodes_(std::move(glyphCodes)),
      uthmani_(std::move(uthmani)), ayahMetadata_(std::move(ayahMetadata)),
      juzMetadata_(std::move(juzMetadata)), hizbMetadata_(std::move(hizbMetadata)),
      surahNames_(std::move(surahNames)) {}

// The pairs hold their own strings, so the result stays valid when the object was a temporary, as
// in the loop of QULSourceAllowlist::usedFiles.
std::vector<std::pair<QString, QString>> QULSourceFiles::roles() const {
    return {
        {layoutKey, layoutDatabase_},     {glyphCodesKey, glyphCodes_},   {uthmaniKey, uthmani_},
        {ayahMetadataKey, ayahMetadata_}, {juzMetadataKey, juzMetadata_}, {hizbMetadataKey, hizbMetadata_},
        {surahNamesKey, surahNames_},
    };
}

} // namespace tarvilo
