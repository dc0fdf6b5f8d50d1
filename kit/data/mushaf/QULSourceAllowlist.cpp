/*
 * Decides whether export files are the ones the application accepts, by comparing their MD5
 * digests with a map from relative path to digest. The map comes from a JSON document: fromJson
 * throws on a bad one, while load turns any failure into the empty list. A whole folder goes
 * through verify, where usedFiles names the source files present, a worker pool digests the listed
 * ones, and the outcomes are gathered into one Rejection. A file read on its own goes through the
 * function made by checkFilesIn, which makes its path relative and hands it to check.
 */
#include "data/mushaf/QULSourceAllowlist.h"

#include "data/morphology/MorphologySourceFiles.h"
#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/QULSourceBytes.h"
#include "data/mushaf/QULSourceFiles.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/recitation/RecitationSourceFiles.h"
#include "data/storage/FileDigest.h"
#include "data/storage/FileDigestCache.h"
#include "data/storage/JsonInteger.h"
#include "data/storage/ReadableFile.h"
#include "data/storage/WorkerPool.h"
#include "data/surahinfo/SurahInfoSourceFiles.h"
#include "data/tafsir/TafsirSourceFiles.h"
#include "data/tajweed/TajweedSourceFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <set>

namespace tarvilo {

namespace {

/// The allowlist is a few hundred kilobytes; anything far larger is not one.
constexpr qint64 kMaximumDocumentBytes = 16 * 1024 * 1024;

bool isInteger(const QJsonValue& value) {
    return jsonInteger(value).has_value();
}

/// Every font file directly inside a per-page font folder (hidden entries too); nothing when it cannot be
/// listed.
void addFontFolder(const QString& folder, std::vector<QString>& candidates) {
    const QDir directory(folder);
    // Entries are taken by name alone, so a directory called "x.ttf" is added as well; whether a
    // candidate is a readable file is left to the filter at the end of usedFiles.
    const QStringList entries =
        directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        if (name.toLower().endsWith(QLatin1String(".ttf"))) {
            candidates.push_back(directory.filePath(name));
        }
    }
}

} // namespace

std::vector<QString> QULSourceAllowlist::Rejection::files() const {
    std::vector<QString> all = mismatched;
    all.insert(all.end(), unknown.begin(), unknown.end());
    // Two sorted lists joined are still two runs: {a, c} and {b} only become a, b, c here.
    std::sort(all.begin(), all.end());
    return all;
}

QULSourceAllowlist::QULSourceAllowlist(std::map<QString, QString> files) : files_(std::move(files)) {
    // Both comparisons rely on this: check lowers the digest it is given, and verify compares with
    // digests that are already lower-case.
    for (auto& [path, digest] : files_) {
        digest = digest.toLower();
    }
}

QULSourceAllowlist QULSourceAllowlist::fromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        throw DecodingError(error.errorString());
    }
    if (!document.isObject()) {
        throw DecodingError(QStringLiteral("not a JSON object"));
    }
    const QJsonObject object = document.object();
    // Any integer passes; the number itself is not compared with anything.
    if (!isInteger(object.value(QLatin1String("version")))) {
        throw DecodingError(QStringLiteral("\"version\" is missing or not an integer"));
    }
    const QJsonValue filesValue = object.value(QLatin1String("files"));
    if (!filesValue.isObject()) {
        throw DecodingError(QStringLiteral("\"files\" is missing or not an object"));
    }
    std::map<QString, QString> files;
    const QJsonObject filesObject = filesValue.toObject();
    // The form of a digest is not checked: a string that is no MD5 is kept, and its file then
    // counts as mismatched.
    for (auto member = filesObject.begin(); member != filesObject.end(); ++member) {
        if (!member.value().isString()) {
            throw DecodingError(QStringLiteral("the digest of \"%1\" is not a string").arg(member.key()));
        }
        files.emplace(member.key(), member.value().toString());
    }
    return QULSourceAllowlist(std::move(files));
}

QULSourceAllowlist QULSourceAllowlist::load(const QString& path) noexcept {
    try {
        QFile file(path);
        // The size is asked before reading, so an oversized file is never pulled into memory.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumDocumentBytes) {
            return {};
        }
        const QByteArray bytes = file.readAll();
        // readAll returns whatever it got before a failure, so the error state has to be asked
        // before the bytes are decoded.
        if (file.error() != QFileDevice::NoError) {
            return {};
        }
        return fromJson(bytes);
    } catch (...) {
        return {};
    }
}

const QULSourceAllowlist& QULSourceAllowlist::bundled() {
    // A function-local static: initialised once, thread-safe.
    static const QULSourceAllowlist list = load(bundledResourcePath);
    // A failed load is kept for the life of the process: the list is then empty, and each source
    // file found is rejected as unknown.
    return list;
}

QString QULSourceAllowlist::md5(const QString& path) {
    return FileDigest::md5(path);
}

// Gathers candidate paths from each description of source files, all built on the same cleaned
// root so that the prefix can be cut off at the end. The files that editions share come up once
// per edition; the set below merges them and sorts the result.
std::vector<QString> QULSourceAllowlist::usedFiles(const QString& folder) {
    const QString root = QDir::cleanPath(folder);
    std::vector<QString> candidates;
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        for (const auto& [key, path] : QULSourceFiles(root, edition).roles()) {
            candidates.push_back(path);
        }
    }
    for (const auto& [language, path] : SurahInfoSourceFiles(root).entries()) {
        candidates.push_back(path);
    }
    const MorphologySourceFiles morphology(root);
    candidates.insert(candidates.end(), {morphology.root, morphology.lemma, morphology.stem});
    const TajweedSourceFiles tajweed(root);
    candidates.insert(candidates.end(), {tajweed.words, tajweed.font});
    const TafsirSourceFiles tafsir(root);
    for (const TafsirSourceFiles::Tafsir& entry : tafsir.tafsirs) {
        candidates.push_back(entry.url);
    }
    for (const std::optional<QString>& path : {tafsir.similarAyah, tafsir.topics, tafsir.themes}) {
        if (path) {
            candidates.push_back(*path);
        }
    }
    for (const RecitationSourceFiles& recitation : RecitationSourceFiles::available(root)) {
        candidates.insert(candidates.end(), {recitation.surahFile, recitation.segmentsFile});
        if (recitation.archiveFile) {
            candidates.push_back(*recitation.archiveFile);
        }
    }
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        const MushafLayoutEdition::FontSource source = edition.fontSource();
        if (const auto* perPage = std::get_if<MushafLayoutEdition::PerPageFont>(&source)) {
            addFontFolder(QDir(root).filePath(perPage->folder), candidates);
        } else {
            // std::get throws for any other alternative, so a new kind of font source needs a
            // branch of its own here.
            candidates.push_back(QDir(root).filePath(std::get<MushafLayoutEdition::SingleFont>(source).path));
        }
    }

    // The closing slash keeps a sibling out: with root "/data/qul", "/data/qul2/a.db" does not
    // match "/data/qul/", while "/data/qul/a.db" becomes "a.db". The root "/" already ends in one.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    std::set<QString> relative;
    for (const QString& path : candidates) {
        // Absent files are dropped silently, so verify does not report a missing file.
        if (path.startsWith(prefix) && isReadableFile(path)) {
            relative.insert(path.mid(prefix.size()));
        }
    }
    return {relative.begin(), relative.end()};
}

void QULSourceAllowlist::verify(const QString& folder, const std::function<bool()>& isCancelled,
                                FileDigestCache* digests) const {
    const std::vector<QString> paths = usedFiles(folder);
    const QDir root(folder);
    // The files are digested side by side, each by one thread of the pool; the results are taken in the
    // order of the paths.
    enum class Outcome { unknown, matched, mismatched };
    // Each task writes the slot of its own index and no other, so the results need no lock. A file
    // the list does not name keeps the initial value.
    std::vector<Outcome> outcomes(paths.size(), Outcome::unknown);
    WorkerPool workers;
    workers.run(
        paths.size(),
        [&](std::size_t) {
            // An empty function means that the check cannot be cancelled.
            if (isCancelled && isCancelled()) {
                throw VarozaVnstallError::cancelled();
            }
        },
        [&](std::size_t index) {
            const auto listed = files_.find(paths[index]);
            // No digest could make an unlisted file acceptable, so it is not read at all.
            if (listed == files_.end()) {
                return;
            }
            const QString file = root.filePath(paths[index]);
            // The limit also tells the kind of file below: 32 MiB belongs to fonts alone, beside
            // 64 MiB, 256 MiB and 8 GiB. Giving another kind the same limit would send it through
            // the font branch too.
            const qint64 limit = QULSourceBytes::maxBytesOf(file);
            QString digest;
            if (!digests) {
                digest = FileDigest::md5(file, limit);
            } else if (limit == QULSourceBytes::maxFontBytes) {
                // An installer checks the copy of a font by its SHA-256, taken from the same bytes as the
                // MD5 the list accepts: taken here, from the one read, it needs no read of its own.
                digest = digests->both(file, limit).md5;
            } else {
                digest = digests->digest(file, FileDigest::Algorithm::md5, limit);
            }
            outcomes[index] = digest == listed->second ? Outcome::matched : Outcome::mismatched;
        });
    std::vector<QString> mismatched;
    std::vector<QString> unknown;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        if (outcomes[index] == Outcome::unknown) {
            unknown.push_back(paths[index]);
        } else if (outcomes[index] == Outcome::mismatched) {
            mismatched.push_back(paths[index]);
        }
    }
    // Thrown after all files have been looked at, so one Rejection names every bad file instead of
    // the first.
    if (!mismatched.empty() || !unknown.empty()) {
        throw Rejection(std::move(mismatched), std::move(unknown));
    }
}

void QULSourceAllowlist::check(const QString& relativePath, const QString& md5) const {
    const auto listed = files_.find(relativePath);
    if (listed == files_.end()) {
        throw Rejection({}, {relativePath});
    }
    if (listed->second != md5.toLower()) {
        throw Rejection({relativePath}, {});
    }
}

QULSourceAllowlist::SourceCheck QULSourceAllowlist::checkFilesIn(const QString& folder) const {
    // Cleaning works on the text of the path and does not resolve links. With the working
    // directory "/data", the folder "tmp/../qul" gives "/data/qul/".
    const QString prefix = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    // The list is copied into the function, which may therefore outlive this object.
    return [list = *this, prefix](const QString& path, const QString& md5) {
        const QString file = QDir::cleanPath(QDir(path).absolutePath());
        // A file outside the folder keeps its absolute path, which matches no listed key since
        // those are relative, so check rejects it as unknown.
        list.check(file.startsWith(prefix) ? file.mid(prefix.size()) : file, md5);
    };
}

} // namespace tarvilo
