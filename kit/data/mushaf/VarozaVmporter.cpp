#include "data/mushaf/VarozaVmporter.h"

#include "data/mushaf/QULSourceReader.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/FileDigest.h"
#include "data/storage/FileSystemError.h"

#include <QFileInfo>
#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

namespace tarvilo {

namespace {

QString md5OfFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        throw VarozaVmportError::unreadableFile(info.fileName());
    }
    try {
        return FileDigest::md5(path);
    } catch (const FileSystemError&) {
        throw VarozaVmportError::unreadableFile(info.fileName());
    }
}

using DigestMap = std::map<QString, QString>;

QString numbers(std::initializer_list<qint64> parts) {
    QString text;
    for (const qint64 part : parts) {
        if (!text.isEmpty()) {
            text += QLatin1Char(':');
        }
        text += QString::number(part);
    }
    return text;
}

} // namespace

VarozaVmporter::VarozaVmporter(std::shared_ptr<MushafStore> store) : store_(std::move(store)) {}

VarozaVmportResult VarozaVmporter::importQUL(const QULSourceFiles& files, bool force, const QDateTime& now) {
    std::vector<HashedFile> hashedFiles;
    for (const auto& [key, path] : files.roles()) {
        hashedFiles.push_back(hashed(key, path));
    }
    std::vector<std::pair<QString, QString>> expected;
    for (const HashedFile& file : hashedFiles) {
        expected.emplace_back(file.key, file.md5);
    }
    if (!force && isCurrent(expected)) {
        return VarozaVmportResult::alreadyCurrent();
    }
    const QULParsed parsed = QULSourceReader::read(files);
    checkConsistency(parsed.dataset);
    return write(parsed.dataset, records(hashedFiles, parsed.layoutName, now));
}

VarozaVmportResult VarozaVmporter::importQUL(const QString& layoutDatabase, const QString& glyphCodes,
                                             const MushafSharedText& shared, bool force,
                                             const QDateTime& now) {
    // A shared text names each of the five shared sources exactly once; a repeated key is refused too, since
    // the store keeps one record per key.
    std::set<QString> sharedKeys;
    for (const MushafSourceRecord& record : shared.sources) {
        sharedKeys.insert(record.key);
    }
    if (sharedKeys != MushafSharedText::sourceKeys() || shared.sources.size() != sharedKeys.size()) {
        throw VarozaVmportError::inconsistent(QStringLiteral("jejak sumber teks bersama tidak lengkap"));
    }

    const std::vector<HashedFile> hashedFiles = {
        hashed(QULSourceFiles::layoutKey, layoutDatabase),
        hashed(QULSourceFiles::glyphCodesKey, glyphCodes),
    };
    std::vector<std::pair<QString, QString>> expected;
    for (const HashedFile& file : hashedFiles) {
        expected.emplace_back(file.key, file.md5);
    }
    for (const MushafSourceRecord& record : shared.sources) {
        expected.emplace_back(record.key, record.md5);
    }
    if (!force && isCurrent(expected)) {
        return VarozaVmportResult::alreadyCurrent();
    }

    const QULParsed parsed = QULSourceReader::read(layoutDatabase, glyphCodes, shared);
    checkConsistency(parsed.dataset);
    std::vector<MushafSourceRecord> sources = records(hashedFiles, parsed.layoutName, now);
    for (const MushafSourceRecord& record : shared.sources) {
        sources.push_back({record.key, record.resource, record.fileName, record.md5, now});
    }
    return write(parsed.dataset, sources);
}

void VarozaVmporter::checkConsistency(const MushafDataset& dataset) {
    std::unordered_set<qint64> wordIds;
    wordIds.reserve(dataset.words.size());
    for (const MushafWord& word : dataset.words) {
        wordIds.insert(word.id);
    }
    std::set<std::pair<qint64, qint64>> ayahKeys;
    for (const MushafAyah& ayah : dataset.ayahs) {
        ayahKeys.emplace(ayah.surah, ayah.ayah);
    }
    for (const MushafWord& word : dataset.words) {
        if (!ayahKeys.contains({word.surah, word.ayah})) {
            throw VarozaVmportError::inconsistent(QStringLiteral("kata ") +
                                                  numbers({word.surah, word.ayah, word.position}) +
                                                  QStringLiteral(" tanpa ayat di metadata"));
        }
    }

    std::vector<const MushafLine*> lines;
    lines.reserve(dataset.lines.size());
    for (const MushafLine& line : dataset.lines) {
        lines.push_back(&line);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const MushafLine* a, const MushafLine* b) {
        return std::pair(a->pageNumber, a->lineNumber) < std::pair(b->pageNumber, b->lineNumber);
    });

    qint64 previousFirst = 0;
    qint64 previousLast = 0;
    for (const MushafLine* line : lines) {
        if (line->type != MushafLineType::ayah) {
            continue;
        }
        const QString place = numbers({line->pageNumber, line->lineNumber});
        if (!line->firstWordId || !line->lastWordId) {
            throw VarozaVmportError::inconsistent(QStringLiteral("baris ayah ") + place +
                                                  QStringLiteral(" tanpa rentang kata"));
        }
        const qint64 first = *line->firstWordId;
        const qint64 last = *line->lastWordId;
        if (last < first || !wordIds.contains(first) || !wordIds.contains(last)) {
            throw VarozaVmportError::inconsistent(QStringLiteral("rentang kata baris ") + place +
                                                  QStringLiteral(" tidak valid"));
        }
        // Gaps are fine; an overlap of up to five words is too. The subtraction cannot overflow: it is
        // reached only once `first` is above the previous first id, which is never negative.
        if (!(previousFirst < first && previousLast < last && previousLast - first < 5)) {
            throw VarozaVmportError::inconsistent(
                QStringLiteral("rentang kata baris ") + place +
                QStringLiteral(" mundur atau tumpang tindih terlalu banyak"));
        }
        previousFirst = first;
        previousLast = last;
    }
}

VarozaVmportSummary VarozaVmporter::summary(const MushafDataset& dataset) {
    std::set<qint64> pages;
    for (const MushafLine& line : dataset.lines) {
        pages.insert(line.pageNumber);
    }
    const auto count = [](const auto& list) { return static_cast<qint64>(list.size()); };
    return VarozaVmportSummary{
        count(dataset.surahs), count(dataset.ayahs), count(dataset.words), count(dataset.lines),
        count(pages),          count(dataset.juz),   count(dataset.hizb),
    };
}

bool VarozaVmporter::isCurrent(const std::vector<std::pair<QString, QString>>& expected) const {
    DigestMap stored;
    for (const MushafSourceRecord& record : store_->sources()) {
        stored[record.key] = record.md5;
    }
    DigestMap wanted;
    for (const auto& [key, md5] : expected) {
        wanted[key] = md5;
    }
    return !stored.empty() && stored == wanted;
}

VarozaVmportResult VarozaVmporter::write(const MushafDataset& dataset,
                                         const std::vector<MushafSourceRecord>& sources) {
    store_->replaceAll(dataset, sources);
    return VarozaVmportResult::imported(summary(dataset));
}

std::vector<MushafSourceRecord> VarozaVmporter::records(const std::vector<HashedFile>& files,
                                                        const QString& layoutName, const QDateTime& now) {
    std::vector<MushafSourceRecord> result;
    for (const HashedFile& file : files) {
        const QString fileName = QFileInfo(file.path).fileName();
        const QString resource = file.key == QULSourceFiles::layoutKey ? layoutName : fileName;
        result.push_back({file.key, resource, fileName, file.md5, now});
    }
    return result;
}

VarozaVmporter::HashedFile VarozaVmporter::hashed(const QString& key, const QString& path) {
    return {key, path, md5OfFile(path)};
}

} // namespace tarvilo
