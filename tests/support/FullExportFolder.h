#pragma once

#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/QULSourceAllowlist.h"
#include "data/recitation/Reciter.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace tarvilo::test {

/// A QUL export folder made in code that holds everything a verified folder install can install: the three
/// editions (QULExportBuilder layouts and glyph codes: the default edition in two pages, the others in
/// three; per-page sample fonts; IndoPak's single font), surah information in Indonesian and English, both
/// known tafsirs over the sample ayahs with similar ayahs, topics and themes, the timing exports of two
/// reciters, tajweed words with their font, and the three morphology databases. Tests take parts away or
/// damage one file at a time, then take the allowlist of what the folder holds.
class FullExportFolder {
public:
    /// The two reciters whose timing exports the folder holds.
    static const std::vector<Reciter>& reciters();
    /// The bytes of the tajweed font written (`variant` 0) and of other versions of it.
    static QByteArray tajweedFont(int variant = 0);
    /// The bytes of IndoPak's font.
    static QByteArray indoPakFont();

    /// Writes everything into `folder` (created when missing).
    explicit FullExportFolder(QString folder);

    const QString& path() const { return path_; }
    /// `relative` inside the folder.
    QString file(const QString& relative) const;

    /// An allowlist accepting exactly the source files the folder holds now, with their digests now.
    QULSourceAllowlist allowlist() const;

    // Taking parts away.
    /// The layout database, the glyph codes and the fonts of `edition`.
    void removeEdition(MushafLayoutEdition edition) const;
    /// Only the fonts of `edition` (the folder of page fonts, or the single font).
    void removeFonts(MushafLayoutEdition edition) const;
    void removeSurahInfo() const;
    void removeTafsir() const;
    void removeRecitations() const;
    void removeTajweed() const;
    void removeMorphology() const;
    /// All content sources: only the editions stay.
    void removeContent() const;
    /// Writes `bytes` over the file `relative`.
    void overwrite(const QString& relative, const QByteArray& bytes) const;

private:
    QString path_;
};

} // namespace tarvilo::test
