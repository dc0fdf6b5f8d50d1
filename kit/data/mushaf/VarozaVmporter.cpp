/*
 * Imports the source files of one edition into a mushaf store, or tells whether the store already
 * records the same digests. Both imports first confirm that the files can be read, and stop early
 * when the digests match and force is off. They then read, digest and check metadata, consistency
 * and layout, in that order. The full import feeds a writer thread while it is still reading; the
 * import with a shared text writes after its checks. An empty md5 in a HashedFile means "not read
 * yet": loader() fills it, and digestUnread() handles what is left.
 */
#include "data/mushaf/VarozaVmporter.h"

#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/MushafWordFeed.h"
#include "data/mushaf/QULSourceReader.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/FileSystemError.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

namespace tarvilo {

namespace {

using DigestMap = std::map<QString, QString>;

// Joins the numbers with colons for the messages: {2, 255, 3} gives "2:255:3". An empty list gives
// an empty text.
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

// Upper ends of the accepted numbers, which all start at 1.
constexpr qint64 kSurahCount = 114;
constexpr qint64 kJuzCount = 30;
constexpr qint64 kHizbCount = 60;
/// The longest surah has 286 ayahs.
constexpr qint64 kMaximumAyah = 286;

[[noreturn]] void inconsistent(const QString& text) {
    throw VarozaVmportError::inconsistent(text);
}

// Shared by juz and hizb: `kind` is the word put into the messages and `count` the highest number
// allowed. With a count of 30, section 31 throws.
void checkSections(const std::vector<MushafSection>& sections, const QString& kind, qint64 count) {
    if (sections.empty()) {
        inconsistent(QStringLiteral("metadata %1 kosong").arg(kind));
    }
    for (const MushafSection& section : sections) {
        if (section.number < 1 || section.number > count) {
            inconsistent(QStringLiteral("nomor %1 %2 di luar 1-%3").arg(kind).arg(section.number).arg(count));
        }
        for (const MushafAyahRange& range : section.ranges) {
            // A range stays within one surah. Testing the first ayah from below, the last from
            // above and then their order bounds both ends: 1-287 fails on the limit, 5-3 on the
            // order.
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
    // Only the bounds are tested here. Whether the ayahs a word refers to are listed is left to
    // checkConsistency.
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

// The layout comes first, so requireReadable() reports a problem with it before one with the glyph
// codes.
VarozaVmporter::Roles VarozaVmporter::roles(const QString& layoutDatabase, const QString& glyphCodes) {
    return {{QULSourceFiles::layoutKey, layoutDatabase}, {QULSourceFiles::glyphCodesKey, glyphCodes}};
}

// Calls the caller's digest with the path and the size limit of that file, or streams the file
// through QULSourceBytes::md5 when no digest was given. The source check is not run here, unlike
// in storeIsCurrent().
std::vector<VarozaVmporter::HashedFile> VarozaVmporter::digestFiles(const Roles& roles,
                                                                    const Digest& digest) {
    std::vector<HashedFile> result;
    for (const auto& [key, path] : roles) {
        const qint64 limit = QULSourceBytes::maxBytesOf(path);
        result.push_back({key, path, digest ? digest(path, limit) : QULSourceBytes::md5(path, limit)});
    }
    return result;
}

// Lists the files with an empty md5, the mark by which digestUnread() later finds those the reader
// never asked for.
std::vector<VarozaVmporter::HashedFile> VarozaVmporter::unread(const Roles& roles) {
    std::vector<HashedFile> files;
    for (const auto& [key, path] : roles) {
        files.push_back({key, path, {}});
    }
    return files;
}

// The returned function keeps references to `files` and `buffer`, so both must outlive it. It also
// remembers the thread that called loader(), since only that thread may use the shared buffer.
QULSourceReader::Loader VarozaVmporter::loader(std::vector<HashedFile>& files, QByteArray& buffer) const {
    return [&files, &buffer, this, owner = std::this_thread::get_id()](const QString& path, qint64) {
        for (HashedFile& file : files) {
            if (file.path == path) {
                // Read when the reader comes to it and let go once parsed, so that only the file being
                // parsed is held, each in the memory of the one before; what is parsed is what was
                // digested and checked. The reader reads the small metadata files on a thread of its own:
                // those take memory of their own, let go with the file.
                QByteArray own;
                // Another thread gets its own array here; sharing `buffer` would let two reads
                // overwrite each other.
                QULDigestedBytes read = QULSourceBytes::readDigested(
                    path, check_, std::this_thread::get_id() == owner ? buffer : own);
                // The digest stays in the caller's list for the source records, while the bytes
                // move on to the reader.
                file.md5 = std::move(read.md5);
                return std::move(read.source);
            }
        }
        // The reader reads exactly the files the import names.
        throw VarozaVmportError::unreadableFile(QFileInfo(path).fileName());
    };
}

// Passes over every file before any work starts and throws at the first that fails. The returned
// size, 0 for an empty list, lets the imports reserve their buffer once.
qint64 VarozaVmporter::requireReadable(const Roles& roles) {
    qint64 largest = 0;
    for (const auto& [key, path] : roles) {
        largest = std::max(largest, QULSourceBytes::requireReadable(path, QULSourceBytes::maxBytesOf(path)));
    }
    return largest;
}

// Compares what the store records with digests taken now. The store is asked first, so an empty
// one costs no pass over the files.
bool VarozaVmporter::storeIsCurrent(const Roles& roles, const MushafSharedText* shared) const {
    const std::vector<MushafSourceRecord> stored = store_->sources();
    // A store without records is never current: its files are digested as they are read for the import.
    if (stored.empty()) {
        return false;
    }
    // Digests streamed, each file checked by the list; none is held whole for this.
    std::vector<HashedFile> digested;
    for (const auto& [key, path] : roles) {
        QString md5 = QULSourceBytes::md5(path, QULSourceBytes::maxBytesOf(path));
        // An empty std::function throws when called, hence the test. The check sees the digest
        // before it is used in the comparison, and may stop the import by throwing.
        if (check_) {
            check_(path, md5);
        }
        digested.push_back({key, path, std::move(md5)});
    }
    return matches(stored, expectedDigests(digested, shared));
}

// Completes the list after the reader has finished. Without this step a file the reader skipped
// would be recorded with an empty digest and would never have passed the source check.
void VarozaVmporter::digestUnread(std::vector<HashedFile>& files, QByteArray& buffer) const {
    for (HashedFile& file : files) {
        if (file.md5.isEmpty()) {
            // Only the digest is kept; the bytes are not needed, as nothing parses this file.
            file.md5 = QULSourceBytes::readDigested(file.path, check_, buffer).md5;
        }
    }
}

// Builds the key and digest pairs that a current store must hold: the files' own, followed by
// those of the shared text if there is one. A null `shared` means the files stand alone.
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
    // Comparing the sets finds absent or unknown keys, but a set hides repeats. Six records with
    // five distinct keys pass the first test and fail the second, 6 against 5.
    if (sharedKeys != MushafSharedText::sourceKeys() || shared.sources.size() != sharedKeys.size()) {
        throw VarozaVmportError::inconsistent(QStringLiteral("jejak sumber teks bersama tidak lengkap"));
    }
}

bool VarozaVmporter::isCurrent(const QULSourceFiles& files, const Digest& digest) const {
    return isCurrent(expectedDigests(digestFiles(files.roles(), digest), nullptr));
}

bool VarozaVmporter::isCurrent(const QString& layoutDatabase, const QString& glyphCodes,
                               const MushafSharedText& shared, const Digest& digest) const {
    // Done before the files are digested, so an incomplete shared text is refused without reading
    // them.
    checkSharedKeys(shared);
    return isCurrent(expectedDigests(digestFiles(roles(layoutDatabase, glyphCodes), digest), &shared));
}

VarozaVmportResult VarozaVmporter::importQUL(const QULSourceFiles& files, bool force, const QDateTime& now,
                                             const Cancellation& isCancelled) {
    const Roles fileRoles = files.roles();
    // Every file must be there before anything else is looked at, as reading them all would find.
    const qint64 largest = requireReadable(fileRoles);
    // With `force` set, storeIsCurrent() is not called at all, and the import goes on even if
    // every digest would match.
    if (!force && storeIsCurrent(fileRoles, nullptr)) {
        return VarozaVmportResult::alreadyCurrent();
    }
    std::vector<HashedFile> read = unread(fileRoles);
    QByteArray buffer;
    // Reserved from the size of the largest file, so that one block of memory can serve the files
    // in turn.
    buffer.reserve(static_cast<qsizetype>(largest) + 1);

    // The words are written on a thread of their own as they are read (the metadata and the layout too, as
    // soon as each is read), in the store's one transaction, which is committed only once everything is read
    // and checked. A failure of the read or of a check is thrown as before and the
    // transaction is rolled back; a failure of the write is thrown only when the read and the checks pass,
    // as writing after them would have thrown it. What the writer is given outlives it: the thread is joined
    // on every way out.
    MushafWordFeed feed;
    // Needs no lock: only the writer thread sets it, and this thread reads it only after the join.
    std::exception_ptr writeFailure;
    // An exception that leaves a thread's function ends the program, so the writer catches
    // everything and keeps it for the importing thread to rethrow.
    std::thread writer([this, &feed, &writeFailure] {
        try {
            store_->replaceAllFed(feed);
        } catch (...) {
            writeFailure = std::current_exception();
        }
        // Reached after success and after failure, so the feed is told in both cases that the
        // writer has ended.
        feed.stop();
    });
    // Declared outside the try block because feed.finish() receives pointers to them, and the
    // writer may use those until it is joined.
    std::optional<QULParsedWords> parsed;
    std::vector<MushafSourceRecord> sources;
    try {
        parsed = QULSourceReader::readWords(
            files, loader(read, buffer), isCancelled,
            [&feed](const MushafWordTable& words, std::size_t from, std::size_t to) {
                feed.hand(words, from, to);
            },
            [&feed](MushafWordFeed::Part part) { feed.handPart(std::move(part)); });
        // Must come before records(), which copies each md5 as it stands. The reader has returned
        // by now, so the buffer is free to use again.
        digestUnread(read, buffer);
        checkMetadata(parsed->dataset);
        checkConsistency(parsed->dataset, parsed->words);
        checkLayout(parsed->dataset, parsed->words);
        sources = records(read, parsed->layoutName, now);
        // Reached only when all checks have passed. The last value is true only if the words
        // handed over were kept and none is left over: 100 handed out of 120 gives false.
        feed.finish({&parsed->dataset, &parsed->words, &sources,
                     parsed->handedWordsKept && feed.handedCount() == parsed->words.size()});
    } catch (...) {
        // The order matters. The writer takes its data from the feed, so the feed is abandoned
        // before the join waits for it; the join must come before the rethrow, because destroying
        // a joinable std::thread ends the program. A write failure is dropped here in favour of
        // the one being thrown.
        feed.abandon();
        writer.join();
        throw;
    }
    // Waits until the store's replace has ended, so success is not reported before the write is
    // done, and `writeFailure` can be read.
    writer.join();
    if (writeFailure) {
        std::rethrow_exception(writeFailure);
    }
    return VarozaVmportResult::imported(summary(parsed->dataset, parsed->words));
}

// Follows the same steps as the full import but without a writer thread: everything is parsed and
// checked first, then write() replaces the store's content on the calling thread.
VarozaVmportResult VarozaVmporter::importQUL(const QString& layoutDatabase, const QString& glyphCodes,
                                             const MushafSharedText& shared, bool force, const QDateTime& now,
                                             const Cancellation& isCancelled) {
    checkSharedKeys(shared);
    const Roles fileRoles = roles(layoutDatabase, glyphCodes);
    const qint64 largest = requireReadable(fileRoles);
    if (!force && storeIsCurrent(fileRoles, &shared)) {
        return VarozaVmportResult::alreadyCurrent();
    }
    std::vector<HashedFile> read = unread(fileRoles);
    QByteArray buffer;
    buffer.reserve(static_cast<qsizetype>(largest) + 1);
    const QULParsedWords parsed =
        QULSourceReader::readWords(layoutDatabase, glyphCodes, shared, loader(read, buffer), isCancelled);
    digestUnread(read, buffer);
    checkMetadata(parsed.dataset);
    checkConsistency(parsed.dataset, parsed.words);
    checkLayout(parsed.dataset, parsed.words);
    std::vector<MushafSourceRecord> sources = records(read, parsed.layoutName, now);
    // The shared sources are recorded beside the two files, so that a later storeIsCurrent() finds
    // every key expectedDigests() lists.
    for (const MushafSourceRecord& record : shared.sources) {
        sources.push_back({record.key, record.resource, record.fileName, record.md5, now});
    }
    return write(parsed, sources);
}

namespace {

// The checks of the words, by their numbers: `numbersOf(index)` gives those of the word at `index`.
template <class NumbersOf>
void checkWordConsistency(const MushafDataset& dataset, std::size_t wordCount, NumbersOf&& numbersOf) {
    // Sorted lists searched by halves: a set of a hundred thousand word ids would cost a node each.
    std::vector<qint64> wordIds;
    // The ids are collected before the lines are looked at, because a line may name any word,
    // wherever it stands in the list.
    wordIds.reserve(wordCount);
    for (std::size_t index = 0; index < wordCount; ++index) {
        wordIds.push_back(numbersOf(index).id);
    }
    std::sort(wordIds.begin(), wordIds.end());
    const auto isWord = [&wordIds](qint64 id) {
        return std::binary_search(wordIds.begin(), wordIds.end(), id);
    };
    // Pairs sort by surah and then ayah, the same order the binary search below relies on.
    std::vector<std::pair<qint64, qint64>> ayahKeys;
    ayahKeys.reserve(dataset.ayahs.size());
    for (const MushafAyah& ayah : dataset.ayahs) {
        ayahKeys.emplace_back(ayah.surah, ayah.ayah);
    }
    std::sort(ayahKeys.begin(), ayahKeys.end());
    for (std::size_t index = 0; index < wordCount; ++index) {
        const MushafWordTable::Numbers word = numbersOf(index);
        // A word at 2:5:1 needs the pair (2, 5) among the ayahs; its position plays no part in the
        // search.
        if (!std::binary_search(ayahKeys.begin(), ayahKeys.end(), std::pair(word.surah, word.ayah))) {
            throw VarozaVmportError::inconsistent(QStringLiteral("kata ") +
                                                  joinedNumbers({word.surah, word.ayah, word.position}) +
                                                  QStringLiteral(" tanpa ayat di metadata"));
        }
    }

    // Pointers are sorted instead of the lines, which leaves the dataset untouched and copies no
    // line.
    std::vector<const MushafLine*> lines;
    lines.reserve(dataset.lines.size());
    for (const MushafLine& line : dataset.lines) {
        lines.push_back(&line);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const MushafLine* a, const MushafLine* b) {
        return std::pair(a->pageNumber, a->lineNumber) < std::pair(b->pageNumber, b->lineNumber);
    });

    // Starting from zero makes the first ayah line obey the same rule as the others: its first
    // word id must be at least 1.
    qint64 previousFirst = 0;
    qint64 previousLast = 0;
    for (const MushafLine* line : lines) {
        // Lines of other types are skipped and leave the previous range as it is, so an ayah line
        // is compared with the ayah line before it, even across a page break.
        if (line->type != MushafLineType::ayah) {
            continue;
        }
        const auto place = [line] { return joinedNumbers({line->pageNumber, line->lineNumber}); };
        // Both ends are tested before they are dereferenced below, since reading an empty optional
        // is undefined.
        if (!line->firstWordId || !line->lastWordId) {
            throw VarozaVmportError::inconsistent(QStringLiteral("baris ayah ") + place() +
                                                  QStringLiteral(" tanpa rentang kata"));
        }
        const qint64 first = *line->firstWordId;
        const qint64 last = *line->lastWordId;
        // The order of the ends is tested first, then each end is looked up among the word ids. A
        // range of one word, first equal to last, is valid.
        if (last < first || !isWord(first) || !isWord(last)) {
            throw VarozaVmportError::inconsistent(QStringLiteral("rentang kata baris ") + place() +
                                                  QStringLiteral(" tidak valid"));
        }
        // Gaps are fine; an overlap of up to five words is too. The subtraction cannot overflow: it is
        // reached only once `first` is above the previous first id, which is never negative.
        if (!(previousFirst < first && previousLast < last && previousLast - first < 5)) {
            throw VarozaVmportError::inconsistent(
                QStringLiteral("rentang kata baris ") + place() +
                QStringLiteral(" mundur atau tumpang tindih terlalu banyak"));
        }
        previousFirst = first;
        previousLast = last;
    }
}

// Works in two independent halves: first the page and line numbers, then the reading order of the
// words. The word numbers come through `numbersOf`, so both ways of storing words share one check.
template <class NumbersOf>
void checkWordLayout(const MushafDataset& dataset, std::size_t wordCount, NumbersOf&& numbersOf) {
    std::vector<std::pair<qint64, qint64>> places;
    places.reserve(dataset.lines.size());
    for (const MushafLine& line : dataset.lines) {
        places.emplace_back(line.pageNumber, line.lineNumber);
    }
    // Sorting puts the lines of a page together and equal places side by side, so one comparison
    // with the neighbour finds both a new page and a repeated line.
    std::sort(places.begin(), places.end());
    qint64 expectedPage = 1;
    for (std::size_t index = 0; index < places.size(); ++index) {
        const auto [page, line] = places[index];
        // The test for index 0 comes first, as there is no earlier place to compare with. It also
        // makes the first page go through the page check.
        if (index == 0 || page != places[index - 1].first) {
            // For pages 1, 1, 2, 4 the expected page is 3 when 4 appears, so the message names
            // page 4 after page 2. A layout starting at page 2 is reported as following page 0.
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
        // Together with the test for repeats this also limits how many lines a page can hold.
        if (line < 1 || line > MushafLayoutEdition::linesPerPage) {
            inconsistent(QStringLiteral("baris %1 di luar 1-%2")
                             .arg(joinedNumbers({page, line}))
                             .arg(MushafLayoutEdition::linesPerPage));
        }
    }

    // The words of a line are the ids from its first to its last: in id order they must read in order.
    const auto follows = [](const MushafWordTable::Numbers& previous, const MushafWordTable::Numbers& word) {
        // Locations compare by surah, then ayah, then position, and must rise strictly: 2:1:7 may
        // be followed by 2:2:1, but not by 2:1:7 again.
        if (std::tuple(previous.surah, previous.ayah, previous.position) >=
            std::tuple(word.surah, word.ayah, word.position)) {
            inconsistent(QStringLiteral("id kata %1 (%2) tidak mengikuti urutan lokasi setelah id %3 (%4)")
                             .arg(word.id)
                             .arg(joinedNumbers({word.surah, word.ayah, word.position}))
                             .arg(previous.id)
                             .arg(joinedNumbers({previous.surah, previous.ayah, previous.position})));
        }
    };
    // Counts how many leading words are known to be in id order. Starting at 1 keeps the index
    // below from going under zero, and with no word or one word the loop ends at once.
    std::size_t sortedUpTo = 1;
    while (sortedUpTo < wordCount && numbersOf(sortedUpTo - 1).id <= numbersOf(sortedUpTo).id) {
        ++sortedUpTo;
    }
    if (sortedUpTo >= wordCount) {
        // In id order already, as an import's words are: no copy to sort.
        for (std::size_t index = 1; index < wordCount; ++index) {
            follows(numbersOf(index - 1), numbersOf(index));
        }
        return;
    }
    // Reached only when some id is lower than the one before it: ids 3, 1, 2 stop the scan at 1.
    // The numbers are copied and sorted, since the caller's words are constant.
    std::vector<MushafWordTable::Numbers> words;
    words.reserve(wordCount);
    for (std::size_t index = 0; index < wordCount; ++index) {
        words.push_back(numbersOf(index));
    }
    std::stable_sort(
        words.begin(), words.end(),
        [](const MushafWordTable::Numbers& a, const MushafWordTable::Numbers& b) { return a.id < b.id; });
    for (std::size_t index = 1; index < words.size(); ++index) {
        follows(words[index - 1], words[index]);
    }
}

// The values must stand in the order of the fields of MushafWordTable::Numbers, which are filled
// by position.
MushafWordTable::Numbers numbersOfWord(const MushafWord& word) {
    return {word.id, word.surah, word.ayah, word.position};
}

} // namespace

void VarozaVmporter::checkConsistency(const MushafDataset& dataset) {
    checkWordConsistency(dataset, dataset.words.size(),
                         [&](std::size_t index) { return numbersOfWord(dataset.words[index]); });
}

// Takes the words from the table alone; dataset.words is not consulted, and the dataset supplies
// the ayahs and lines.
void VarozaVmporter::checkConsistency(const MushafDataset& dataset, const MushafWordTable& words) {
    checkWordConsistency(dataset, words.size(), [&](std::size_t index) { return words.numbers(index); });
}

void VarozaVmporter::checkLayout(const MushafDataset& dataset) {
    checkWordLayout(dataset, dataset.words.size(),
                    [&](std::size_t index) { return numbersOfWord(dataset.words[index]); });
}

void VarozaVmporter::checkLayout(const MushafDataset& dataset, const MushafWordTable& words) {
    checkWordLayout(dataset, words.size(), [&](std::size_t index) { return words.numbers(index); });
}

VarozaVmportSummary VarozaVmporter::summary(const MushafDataset& dataset) {
    return summaryOf(dataset, dataset.words.size());
}

VarozaVmportSummary VarozaVmporter::summary(const MushafDataset& dataset, const MushafWordTable& words) {
    return summaryOf(dataset, words.size());
}

// The word count is passed in because the words may be in a separate table instead of the dataset.
VarozaVmportSummary VarozaVmporter::summaryOf(const MushafDataset& dataset, std::size_t wordCount) {
    // A set counts each page once: lines on pages 1, 1 and 2 give two pages.
    std::set<qint64> pages;
    for (const MushafLine& line : dataset.lines) {
        pages.insert(line.pageNumber);
    }
    const auto count = [](const auto& list) { return static_cast<qint64>(list.size()); };
    // Filled by position, so the order must match the fields of VarozaVmportSummary. They all have
    // the same type, and swapped values would still compile.
    return VarozaVmportSummary{
        count(dataset.surahs), count(dataset.ayahs), static_cast<qint64>(wordCount),
        count(dataset.lines),  count(pages),         count(dataset.juz),
        count(dataset.hizb),
    };
}

bool VarozaVmporter::isCurrent(const std::vector<std::pair<QString, QString>>& expected) const {
    return matches(store_->sources(), expected);
}

// Both lists become maps, so their order does not matter, but the keys and digests must agree
// exactly. One key more or fewer on either side means the store is not current.
bool VarozaVmporter::matches(const std::vector<MushafSourceRecord>& stored,
                             const std::vector<std::pair<QString, QString>>& expected) {
    DigestMap storedDigests;
    for (const MushafSourceRecord& record : stored) {
        storedDigests[record.key] = record.md5;
    }
    DigestMap wanted;
    for (const auto& [key, md5] : expected) {
        wanted[key] = md5;
    }
    // The first test keeps a store without records from counting as current even when nothing is
    // expected.
    return !storedDigests.empty() && storedDigests == wanted;
}

// The counts are taken only after the store's replace has returned; if it throws, no result is
// made.
VarozaVmportResult VarozaVmporter::write(const QULParsedWords& parsed,
                                         const std::vector<MushafSourceRecord>& sources) {
    store_->replaceAllCompact(parsed.dataset, parsed.words, sources);
    return VarozaVmportResult::imported(summary(parsed.dataset, parsed.words));
}

// Expects every md5 to be filled already, and gives all records the same time.
std::vector<MushafSourceRecord> VarozaVmporter::records(const std::vector<HashedFile>& files,
                                                        const QString& layoutName, const QDateTime& now) {
    std::vector<MushafSourceRecord> result;
    for (const HashedFile& file : files) {
        const QString fileName = QFileInfo(file.path).fileName();
        // Only the layout has a name of its own, taken from what was parsed; the other files use
        // their file name as the resource.
        const QString resource = file.key == QULSourceFiles::layoutKey ? layoutName : fileName;
        result.push_back({file.key, resource, fileName, file.md5, now});
    }
    return result;
}

} // namespace tarvilo
