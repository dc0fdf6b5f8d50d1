/*
 * Builds a complete sample export on disk at construction, then lets tests delete or overwrite
 * parts of it. The tafsir ayahs are taken from the sample words of QULExportBuilder, which also
 * writes the editions. The object holds only the path: the real state is the files, which is why
 * the removing methods can be const. Because allowlist digests the files as they are when it is
 * called, the order of damage and allowlist decides what a test checks. Nothing here deletes the
 * folder at the end, so that is left to its owner.
 */
#include "support/FullExportFolder.h"

#include "data/morphology/MorphologySourceFiles.h"
#include "data/mushaf/QULSourceFiles.h"
#include "data/surahinfo/SurahInfoSourceFiles.h"
#include "data/tafsir/TafsirResource.h"
#include "data/tajweed/TajweedSourceFiles.h"
#include "support/ContentExportBuilder.h"
#include "support/EditionExportFixtures.h"
#include "support/MorphologyExportBuilder.h"
#include "support/MushafDataFixtures.h"
#include "support/QULExportBuilder.h"
#include "support/RecitationExportBuilder.h"
#include "support/TajweedFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <set>

namespace tarvilo::test {

namespace {

// The set merges the words of one ayah: three words of 1:1 give one entry.
std::set<AyahLocation> sampleAyahs() {
    std::set<AyahLocation> ayahs;
    for (const QULExportBuilder::Word& word : QULExportBuilder::words()) {
        ayahs.insert({word.surah, word.ayah});
    }
    return ayahs;
}

void writeEdition(const QString& folder, MushafLayoutEdition edition) {
    const QULExportBuilder::Layout layout = QULExportBuilder::layoutOf(edition);
    QULExportBuilder::write(QULSourceFiles(folder, edition), layout);
    // Kept in a local variable because `single` below points into it.
    const MushafLayoutEdition::FontSource source = edition.fontSource();
    if (const auto* single = std::get_if<MushafLayoutEdition::SingleFont>(&source)) {
        writeTestFile(QDir(folder).filePath(single->path), FullExportFolder::indoPakFont());
        return;
    }
    // Pages come from the layout's lines, and the set keeps each page once: lines on pages 1, 1
    // and 2 lead to p1.ttf and p2.ttf. A page without lines gets no font.
    std::set<qint64> pages;
    for (const QULExportBuilder::Line& line : QULExportBuilder::lines(layout)) {
        pages.insert(line.page);
    }
    const QString fonts = QDir(folder).filePath(std::get<MushafLayoutEdition::PerPageFont>(source).folder);
    // Lets the fonts of one page number differ between editions: page 2 is made with variant 0 for
    // madinah1405 and with variant 1 for another per-page edition.
    const int variant = edition == MushafLayoutEdition::madinah1405 ? 0 : 1;
    for (const qint64 page : pages) {
        writeTestFile(QDir(fonts).filePath(QStringLiteral("p%1.ttf").arg(page)),
                      samplePageFont(page, variant));
    }
}

void writeTafsir(const QString& folder) {
    const std::set<AyahLocation> ayahs = sampleAyahs();
    const auto& known = TafsirResource::knownTafsirs();
    for (std::size_t index = 0; index < known.size(); ++index) {
        ContentExportBuilder::writeTafsir(
            QDir(folder).filePath(known[index].relativePath),
            ContentExportBuilder::tafsir(ayahs, index == 0 ? QString() : u"<p>"_qs));
    }
    // One source ayah with two matches, one with a nested pair and one with an empty array, puts
    // both forms into the export.
    QJsonObject similar;
    similar.insert(u"1:7"_qs,
                   QJsonArray{ContentExportBuilder::similarMatch(u"2:1"_qs, 3, QJsonArray{QJsonArray{1, 2}}),
                              ContentExportBuilder::similarMatch(u"2:2"_qs, 5, QJsonArray{})});
    ContentExportBuilder::writeJson(QDir(folder).filePath(TafsirResource::similarAyahPath), similar);
    ContentExportBuilder::writeTopics(QDir(folder).filePath(TafsirResource::topicsPath),
                                      {{qint64(1), u"Prayer"_qs, u""_qs, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, qint64(1), qint64(0), u"1:1, 2:3"_qs, u""_qs}});
    ContentExportBuilder::writeThemes(QDir(folder).filePath(TafsirResource::themesPath),
                                      {{u"Opening"_qs, qint64(1), qint64(1), qint64(7), u"k"_qs, qint64(7)}});
}

void removeFile(const QString& path) {
    // A missing file only makes QFile::remove return false, which is ignored, so a part can be
    // removed twice.
    QFile::remove(path);
}

} // namespace

const std::vector<Reciter>& FullExportFolder::reciters() {
    // The constructor and removeRecitations both go through this list, so the folders written are
    // also the ones removed. It is built once, and the reference stays valid until the program
    // ends.
    static const std::vector<Reciter> two{Reciter::qariAMurattal(), Reciter::qariBMurattal()};
    return two;
}

QByteArray FullExportFolder::tajweedFont(int variant) {
    // Both the number and the length depend on the variant: 0 gives 20 + 1 + 64 = 85 bytes, 1
    // gives 86.
    return QByteArray("sample tajweed font ") + QByteArray::number(variant) + QByteArray(64 + variant, 't');
}

QByteArray FullExportFolder::indoPakFont() {
    return QByteArrayLiteral("sample indopak font");
}

FullExportFolder::FullExportFolder(QString folder) : path_(std::move(folder)) {
    // mkpath also creates missing parents and accepts a folder that already exists; files already
    // in it are not cleared first.
    QDir().mkpath(path_);
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        writeEdition(path_, edition);
    }
    ContentExportBuilder::writeJson(file(SurahInfoSourceFiles::indonesianPath),
                                    ContentExportBuilder::surahInfo(2, u"id"_qs));
    ContentExportBuilder::writeJson(file(SurahInfoSourceFiles::englishPath),
                                    ContentExportBuilder::surahInfo(2, u"en"_qs));
    writeTafsir(path_);
    for (const Reciter& reciter : reciters()) {
        RecitationExportBuilder::sample(reciter).write(path_, reciter);
    }
    TajweedExportBuilder()
        .word(u"1:1:1"_qs, u"<rule class=ham_wasl>ٱ</rule>ل"_qs)
        .word(u"1:2:1"_qs, u"<rule class=ghunnah>نّ</rule>ا"_qs)
        .write(path_);
    writeTestFile(file(TajweedSourceFiles::fontPath), tajweedFont());
    MorphologyExportBuilder::sample().write(MorphologySourceFiles(path_));
}

QString FullExportFolder::file(const QString& relative) const {
    // QDir::filePath returns an absolute path unchanged, so an absolute argument would lead out of
    // this folder.
    return QDir(path_).filePath(relative);
}

QULSourceAllowlist FullExportFolder::allowlist() const {
    std::map<QString, QString> files;
    // Damage done before this call is accepted: overwrite, then allowlist, yields the digest of
    // the new bytes. In the other order the list keeps the old digest and the changed file no
    // longer matches it.
    for (const QString& relative : QULSourceAllowlist::usedFiles(path_)) {
        files[relative] = QULSourceAllowlist::md5(file(relative));
    }
    return QULSourceAllowlist(std::move(files));
}

void FullExportFolder::removeEdition(MushafLayoutEdition edition) const {
    removeFile(file(edition.layoutPath()));
    removeFile(file(edition.glyphCodesPath()));
    removeFonts(edition);
}

void FullExportFolder::removeFonts(MushafLayoutEdition edition) const {
    const MushafLayoutEdition::FontSource source = edition.fontSource();
    if (const auto* single = std::get_if<MushafLayoutEdition::SingleFont>(&source)) {
        removeFile(file(single->path));
        return;
    }
    // Deletes the whole font folder, including files the constructor did not write.
    QDir(file(std::get<MushafLayoutEdition::PerPageFont>(source).folder)).removeRecursively();
}

void FullExportFolder::removeSurahInfo() const {
    removeFile(file(SurahInfoSourceFiles::indonesianPath));
    removeFile(file(SurahInfoSourceFiles::englishPath));
}

void FullExportFolder::removeTafsir() const {
    for (const TafsirResource::KnownTafsir& known : TafsirResource::knownTafsirs()) {
        removeFile(file(known.relativePath));
    }
    for (const QString& relative :
         {TafsirResource::similarAyahPath, TafsirResource::topicsPath, TafsirResource::themesPath}) {
        removeFile(file(relative));
    }
}

void FullExportFolder::removeRecitations() const {
    for (const Reciter& reciter : reciters()) {
        QDir(file(reciter.sourceFolderName())).removeRecursively();
    }
}

void FullExportFolder::removeTajweed() const {
    removeFile(file(TajweedSourceFiles::wordsPath));
    removeFile(file(TajweedSourceFiles::fontPath));
}

void FullExportFolder::removeMorphology() const {
    // Built from the folder, so its paths go to removeFile directly and not through file().
    const MorphologySourceFiles files(path_);
    for (const QString& path : {files.root, files.lemma, files.stem}) {
        removeFile(path);
    }
}

void FullExportFolder::removeContent() const {
    removeSurahInfo();
    removeTafsir();
    removeRecitations();
    removeTajweed();
    removeMorphology();
}

void FullExportFolder::overwrite(const QString& relative, const QByteArray& bytes) const {
    writeTestFile(file(relative), bytes);
}

} // namespace tarvilo::test
