#include "data/mushaf/VarozaVmporter.h"

#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/QULSourceReader.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/FileSystemError.h"

#include <QFileInfo>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace tarvilo {

namespace {

using DigestMap = std::map<QString, QString>;

QString joinedNumbers(std::initializer_list<qint64> parts) {
    QString text;
    for (const qint64 part : parts) {
        if (!text.isEmpty()) {
            text += QLatin1Char(':');
        }
        text += QString::number(part);
    }
    return text;
}

constexpr qint64 kSurahCount = 114;
constexpr qint64 kJuzCount = 30;
constexpr qint64 kHizbCount = 60;
/// The longest surah has 286 ayahs.
constexpr qint64 kMaximumAyah = 286;

[[noreturn]] void inconsistent(const QString& text) {
    throw VarozaVmportError::inconsistent(text);
}

void checkSections(const std::vector<MushafSection>& sections, const QString& kind, qint64 count) {
    if (sections.empty()) {
        inconsistent(QStringLiteral("metadata %1 kosong").arg(kind));
    }
    for (const MushafSection& section : sections) {
        if (section.number < 1 || section.number > count) {
            inconsistent(QStringLiteral("nomor %1 %2 di luar 1-%3").arg(kind).arg(section.number).arg(count));
        }
        for (const MushafAyahRange& range : section.ranges) {
            if (range.surah < 1 || range.surah > kSurahCount || range.firstAyah < 1 ||
                range.lastAyah > kMaximumAyah || range.firstAyah > range.lastAyah) {
                inconsistent(QStringLiteral("rentang ayat %1 %2 surah %3 tidak valid: %4-%5")
                                 .arg(kind)
                                 .arg(section.number)
                                 .arg(range.surah)
                                 .arg(range.firstAyah)
                                 .arg(range.lastAyah));
            }
        }
    }
}

} // namespace

void VarozaVmporter::checkMetadata(const MushafDataset& dataset) {
    if (dataset.surahs.empty()) {
        inconsistent(QStringLiteral("metadata surah kosong"));
    }
    for (const MushafSurah& surah : dataset.surahs) {
        if (surah.number < 1 || surah.number > kSurahCount) {
            inconsistent(QStringLiteral("nomor surah %1 di luar 1-%2").arg(surah.number).arg(kSurahCount));
        }
    }
    for (const MushafAyah& ayah : dataset.ayahs) {
        if (ayah.surah < 1 || ayah.surah > kSurahCount || ayah.ayah < 1 || ayah.ayah > kMaximumAyah) {
            inconsistent(
                QStringLiteral("ayat %1 di luar jangkauan").arg(joinedNumbers({ayah.surah, ayah.ayah})));
        }
    }
    checkSections(dataset.juz, QStringLiteral("juz"), kJuzCount);
    checkSections(dataset.hizb, QStringLiteral("hizb"), kHizbCount);
}

VarozaVmporter::VarozaVmporter(std::shared_ptr<MushafStore> store, SourceCheck check)
    : store_(std::move(store)), check_(std::move(check)) {}

VarozaVmporter::Roles VarozaVmporter::roles(const QString& layoutDatabase, const QString& glyphCodes) {
    return {{QULSourceFiles::layoutKey, layoutDatabase}, {QULSourceFiles::glyphCodesKey, glyphCodes}};
}

std::vector<VarozaVmporter::HashedFile> VarozaVmporter::readFiles(const Roles& roles) const {
    std::vector<HashedFile> result;
    for (const auto& [key, path] : roles) {
        QULDigestedBytes read = QULSourceBytes::readDigested(path, check_);
        result.push_back({key, path, std::move(read.md5), std::move(read.source.bytes)});
    }
    return result;
}

std::vector<VarozaVmporter::HashedFile> VarozaVmporter::digestFiles(const Roles& roles,
                                                                    const Digest& digest) {
    std::vector<HashedFile> result;
    for (const auto& [key, path] : roles) {
        const qint64 limit = QULSourceBytes::maxBytesOf(path);
        result.push_back({key, path, digest ? digest(path, limit) : QULSourceBytes::md5(path, limit), {}});
    }
    return result;
}

QULSourceReader::Loader VarozaVmporter::loader(std::vector<HashedFile>& files) {
    return [&files](const QString& path, qint64) {
        for (HashedFile& file : files) {
            if (file.path == path) {
                return QULSourceBytes{QFileInfo(path).fileName(), std::exchange(file.bytes, QByteArray())};
            }
        }
        // The reader reads exactly the files the import read.
        throw VarozaVmportError::unreadableFile(QFileInfo(path).fileName());
    };
}

std::vector<std::pair<QString, QString>> VarozaVmporter::expectedDigests(const std::vector<HashedFile>& files,
                                                                         const MushafSharedText* shared) {
    std::vector<std::pair<QString, QString>> expected;
    for (const HashedFile& file : files) {
        expected.emplace_back(file.key, file.md5);
    }
    if (shared) {
        for (const MushafSourceRecord& record : shared->sources) {
            expected.emplace_back(record.key, record.md5);
        }
    }
    return expected;
}

void VarozaVmporter::checkSharedKeys(const MushafSharedText& shared) {
    // A shared text names each of the five shared sources exactly once; a repeated key is refused too, since
    // the store keeps one record per key.
    std::set<QString> sharedKeys;
    for (const MushafSourceRecord& record : shared.sources) {
        sharedKeys.insert(record.key);
    }
    if (sharedKeys != MushafSharedText::sourceKeys() || shared.sources.size() != sharedKeys.size()) {
        throw VarozaVmportError::inconsistent(QStringLiteral("jejak sumber teks bersama tidak lengkap"));
    }
}

bool VarozaVmporter::isCurrent(const QULSourceFiles& files, const Digest& digest) const {
    return isCurrent(expectedDigests(digestFiles(files.roles(), digest), nullptr));
}

bool VarozaVmporter::isCurrent(const QString& layoutDatabase, const QString& glyphCodes,
                               const MushafSharedText& shared, const Digest& digest) const {
    checkSharedKeys(shared);
    return isCurrent(expectedDigests(digestFiles(roles(layoutDatabase, glyphCodes), digest), &shared));
}

VarozaVmportResult VarozaVmporter::importQUL(const QULSourceFiles& files, bool force, const QDateTime& now,
                                             const Cancellation& isCancelled) {
    // Each file is read once: the bytes digested (and checked) are the bytes parsed.
    std::vector<HashedFile> read = readFiles(files.roles());
    if (!force && isCurrent(expectedDigests(read, nullptr))) {
        return VarozaVmportResult::alreadyCurrent();
    }
    const QULParsed parsed = QULSourceReader::read(files, loader(read), isCancelled);
    checkMetadata(parsed.dataset);
    checkConsistency(parsed.dataset);
    checkLayout(parsed.dataset);
    return write(parsed.dataset, records(read, parsed.layoutName, now));
}

VarozaVmportResult VarozaVmporter::importQUL(const QString& layoutDatabase, const QString& glyphCodes,
                                             const MushafSharedText& shared, bool force, const QDateTime& now,
                                             const Cancellation& isCancelled) {
    checkSharedKeys(shared);
    std::vector<HashedFile> read = readFiles(roles(layoutDatabase, glyphCodes));
    if (!force && isCurrent(expectedDigests(read, &shared))) {
        return VarozaVmportResult::alreadyCurrent();
    }

    const QULParsed parsed =
        QULSourceReader::read(layoutDatabase, glyphCodes, shared, loader(read), isCancelled);
    checkMetadata(parsed.dataset);
    checkConsistency(parsed.dataset);
    checkLayout(parsed.dataset);
    std::vector<MushafSourceRecord> sources = records(read, parsed.layoutName, now);
    for (const MushafSourceRecord& record : shared.sources) {
        sources.push_back({record.key, record.resource, record.fileName, record.md5, now});
    }
    return write(parsed.dataset, sources);
}

void VarozaVmporter::checkConsistency(const MushafDataset& dataset) {
    // Sorted lists searched by halves: a set of a hundred thousand word ids would cost a node each.
    std::vector<qint64> wordIds;
    wordIds.reserve(dataset.words.size());
    for (const MushafWord& word : dataset.words) {
        wordIds.push_back(word.id);
    }
    std::sort(wordIds.begin(), wordIds.end());
    const auto isWord = [&wordIds](qint64 id) {
        return std::binary_search(wordIds.begin(), wordIds.end(), id);
    };
    std::vector<std::pair<qint64, qint64>> ayahKeys;
    ayahKeys.reserve(dataset.ayahs.size());
    for (const MushafAyah& ayah : dataset.ayahs) {
        ayahKeys.emplace_back(ayah.surah, ayah.ayah);
    }
    std::sort(ayahKeys.begin(), ayahKeys.end());
    for (const MushafWord& word : dataset.words) {
        if (!std::binary_search(ayahKeys.begin(), ayahKeys.end(), std::pair(word.surah, word.ayah))) {
            throw VarozaVmportError::inconsistent(QStringLiteral("kata ") +
                                                  joinedNumbers({word.surah, word.ayah, word.position}) +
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
        const QString place = joinedNumbers({line->pageNumber, line->lineNumber});
        if (!line->firstWordId || !line->lastWordId) {
            throw VarozaVmportError::inconsistent(QStringLiteral("baris ayah ") + place +
                                                  QStringLiteral(" tanpa rentang kata"));
        }
        const qint64 first = *line->firstWordId;
        const qint64 last = *line->lastWordId;
        if (last < first || !isWord(first) || !isWord(last)) {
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

void VarozaVmporter::checkLayout(const MushafDataset& dataset) {
    std::vector<std::pair<qint64, qint64>> places;
    places.reserve(dataset.lines.size());
    for (const MushafLine& line : dataset.lines) {
        places.emplace_back(line.pageNumber, line.lineNumber);
    }
    std::sort(places.begin(), places.end());
    qint64 expectedPage = 1;
    for (std::size_t index = 0; index < places.size(); ++index) {
        const auto [page, line] = places[index];
        if (index == 0 || page != places[index - 1].first) {
            if (page != expectedPage) {
                inconsistent(
                    QStringLiteral("halaman tata letak tidak bersambung dari 1: halaman %1 setelah %2")
                        .arg(page)
                        .arg(expectedPage - 1));
            }
            ++expectedPage;
        } else if (line == places[index - 1].second) {
            inconsistent(QStringLiteral("baris %1 ganda").arg(joinedNumbers({page, line})));
        }
        if (line < 1 || line > MushafLayoutEdition::linesPerPage) {
            inconsistent(QStringLiteral("baris %1 di luar 1-%2")
                             .arg(joinedNumbers({page, line}))
                             .arg(MushafLayoutEdition::linesPerPage));
        }
    }

    // The words of a line are the ids from its first to its last: in id order they must read in order.
    std::vector<const MushafWord*> words;
    words.reserve(dataset.words.size());
    for (const MushafWord& word : dataset.words) {
        words.push_back(&word);
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const MushafWord* a, const MushafWord* b) { return a->id < b->id; });
    for (std::size_t index = 1; index < words.size(); ++index) {
        const MushafWord& previous = *words[index - 1];
        const MushafWord& word = *words[index];
        if (std::tuple(previous.surah, previous.ayah, previous.position) >=
            std::tuple(word.surah, word.ayah, word.position)) {
            inconsistent(QStringLiteral("id kata %1 (%2) tidak mengikuti urutan lokasi setelah id %3 (%4)")
                             .arg(word.id)
                             .arg(joinedNumbers({word.surah, word.ayah, word.position}))
                             .arg(previous.id)
                             .arg(joinedNumbers({previous.surah, previous.ayah, previous.position})));
        }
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

} // namespace tarvilo
