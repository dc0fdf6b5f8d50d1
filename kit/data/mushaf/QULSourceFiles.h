#pragma once

#include "data/mushaf/MushafLayoutEdition.h"

#include <QString>
#include <utility>
#include <vector>

namespace tarvilo {

/// The seven files of one edition's QUL export, under fixed role keys: the edition's layout database and
/// glyph codes, and the five files every edition shares. Only names locations; nothing on disk is touched.
class QULSourceFiles {
public:
    static inline const QString layoutKey = QStringLiteral("layout");
    static inline const QString glyphCodesKey = QStringLiteral("glyph_codes");
    static inline const QString uthmaniKey = QStringLiteral("uthmani");
    static inline const QString ayahMetadataKey = QStringLiteral("ayah_metadata");
    static inline const QString juzMetadataKey = QStringLiteral("juz_metadata");
    static inline const QString hizbMetadataKey = QStringLiteral("hizb_metadata");
    static inline const QString surahNamesKey = QStringLiteral("surah_names");

    /// Paths of the shared files relative to an export folder.
    static inline const QString uthmaniPath = QStringLiteral("uthmani-wbw/uthmani.json");
    static inline const QString ayahMetadataPath = QStringLiteral("meta-ayah/quran-metadata-ayah.json");
    static inline const QString juzMetadataPath = QStringLiteral("meta-juz/quran-metadata-juz.json");
    static inline const QString hizbMetadataPath = QStringLiteral("meta-hizb/quran-metadata-hizb.json");
    static inline const QString surahNamesPath =
        QStringLiteral("meta-surah-names/quran-metadata-surah-name.json");

    /// The seven files of `edition` inside the export folder `directory` (which need not exist): each
    /// relative path appended to the folder as written.
    QULSourceFiles(const QString& directory, MushafLayoutEdition edition);

    /// Member-wise, for files that are not laid out as an export folder.
    QULSourceFiles(QString layoutDatabase, QString glyphCodes, QString uthmani, QString ayahMetadata,
                   QString juzMetadata, QString hizbMetadata, QString surahNames);

    const QString& layoutDatabase() const { return layoutDatabase_; }
    const QString& glyphCodes() const { return glyphCodes_; }
    const QString& uthmani() const { return uthmani_; }
    const QString& ayahMetadata() const { return ayahMetadata_; }
    const QString& juzMetadata() const { return juzMetadata_; }
    const QString& hizbMetadata() const { return hizbMetadata_; }
    const QString& surahNames() const { return surahNames_; }

    /// The seven (role key, path) pairs in the fixed order "layout", "glyph_codes", "uthmani",
    /// "ayah_metadata", "juz_metadata", "hizb_metadata", "surah_names". Importers hash and record the files
    /// in this order, and the installer reports missing files in it.
    std::vector<std::pair<QString, QString>> roles() const;

private:
    QString layoutDatabase_;
    QString glyphCodes_;
    QString uthmani_;
    QString ayahMetadata_;
    QString juzMetadata_;
    QString hizbMetadata_;
    QString surahNames_;
};

} // namespace tarvilo
