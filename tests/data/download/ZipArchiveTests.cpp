/*
 * Builds small ZIP archives byte by byte, damages some of them, and checks what the archive reader
 * accepts, refuses and leaves on disk. A ZipWriter describes the archive, the fixture writes its
 * bytes to one fixed path, and ZipArchive opens that path and extracts into a separate "out"
 * folder. Problems with the archive surface in two stages, at opening or at extraction, and tests
 * compare the exact error. After a refused or cancelled extraction the "out" folder must be empty
 * again.
 */
#include "data/download/ZipArchive.h"
#include "data/storage/FileSystemError.h"
#include "support/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace tarvilo {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// error type. Without it a failed comparison would not show the message.
inline void PrintTo(const ZipArchiveError& error, std::ostream* out) {
    *out << error.what();
}
} // namespace tarvilo

using namespace tarvilo;
using test::ZipWriter;

namespace {

using Error = ZipArchiveError;

// Repeats a sentence whose number is the current length modulo 977, then cuts to the exact size.
// The result is the same on each run and compresses well. Size 0 skips the loop and gives an empty
// array.
QByteArray text(qsizetype size) {
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += "In the name of the page, line " + QByteArray::number(bytes.size() % 977) + ". ";
    bytes.truncate(size);
    return bytes;
}

// Pseudo-random bytes barely compress, so the deflated form stays about as long as the input. The
// fixed seed makes each run use the same bytes.
QByteArray noise(qsizetype size, quint32 seed = 7) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char& byte : bytes)
        byte = char(generator.generate() & 0xFF);
    return bytes;
}

ZipWriter archiveOf(std::vector<ZipWriter::Record> records) {
    ZipWriter writer;
    writer.records = std::move(records);
    return writer;
}

// Catches just ZipArchiveError. Another exception type, such as FileSystemError, passes through
// and fails the calling test, and nullopt means that nothing of either kind was thrown.
template <typename Operation> std::optional<Error> zipErrorOf(Operation operation) {
    try {
        operation();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

// The cancellation poll for extractions that should run to their end.
const auto never = [] { return false; };

class ZipArchiveTest : public ::testing::Test {
protected:
    // Extraction gets its own folder so that leftOver() never lists the archive itself.
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out"))); }

    QString write(const ZipWriter& writer) { return write(writer.bytes()); }
    // Each call overwrites the same archive.zip, so a ZipArchive opened on an earlier write must
    // not be used after the next one.
    QString write(const QByteArray& bytes) {
        QFile file(archivePath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return archivePath();
    }
    QString archivePath() const { return dir.filePath(QStringLiteral("archive.zip")); }
    QString out(const QString& name) const { return dir.filePath(QStringLiteral("out/") + name); }
    // Hidden entries are listed too, so a temporary file with a leading dot would also count as
    // left behind.
    QStringList leftOver() const {
        return QDir(dir.filePath(QStringLiteral("out")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A path that cannot be opened gives the same empty array as an empty file, so absence has to
    // be checked through leftOver() or QFile::exists.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(ZipArchiveTest, ListsAndExtractsGoodArchives) {
    const QByteArray small = text(1000);
    const QByteArray large = text(3 * 1024 * 1024 + 17); // crosses several buffers both ways
    const QByteArray random = noise(2 * 1024 * 1024 + 5);
    // Each record is paired with the plain bytes it must extract to. Between them the pairs cover
    // both methods, sizes that follow the data in a descriptor, empty content, and data that
    // deflate cannot shrink.
    const std::vector<std::pair<ZipWriter::Record, QByteArray>> records = {
        {ZipWriter::stored("layout.db", small), small},
        {ZipWriter::deflated("a-b_c.json", large), large},
        {ZipWriter::deflatedWithDescriptor("p1.ttf", small), small},
        {ZipWriter::stored("empty.txt", {}), {}},
        {ZipWriter::deflated("empty-deflated.txt", {}), {}},
        {ZipWriter::stored("random.bin", random), random},
        {ZipWriter::deflated("random-deflated.bin", random, 1), random},
    };
    ZipWriter writer;
    // Sums the uncompressed sizes, because the budget passed to the archive is measured against
    // those and not against the file's length.
    qint64 total = 0;
    for (const auto& [record, content] : records) {
        writer.records.push_back(record);
        total += content.size();
    }
    writer.comment = "archive comment";

    const ZipArchive archive(write(writer), total); // a budget equal to the total passes
    ASSERT_EQ(archive.entries().size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const ZipArchive::Entry& entry = archive.entries()[i];
        const auto& [record, content] = records[i];
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_EQ(entry.name, QString::fromLatin1(record.central.name));
        EXPECT_EQ(entry.method, record.central.method);
        EXPECT_EQ(entry.crc32, ZipWriter::crc32(content));
        EXPECT_EQ(entry.compressedSize, record.data.size());
        EXPECT_EQ(entry.uncompressedSize, content.size());
        // Reads the raw archive at dataOffset to show that the offset points past the local
        // header, at the first byte of the compressed data.
        EXPECT_EQ(contents(archive.url()).mid(entry.dataOffset, entry.compressedSize), record.data);

        archive.extract(entry, out(entry.name), never);
        EXPECT_EQ(contents(out(entry.name)), content);
    }
}

TEST_F(ZipArchiveTest, ExtractionReplacesAnExistingFileAndLeavesOtherFilesAlone) {
    const ZipArchive archive(
        write(archiveOf({ZipWriter::stored("a.txt", "new"), ZipWriter::stored("b.txt", "b"),
                         ZipWriter::stored("c.txt", "c"), ZipWriter::stored("d.txt", "d")})));
    QFile existing(out(QStringLiteral("a.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an older and longer content");
    existing.close();
    // b.txt starts as a link to a file that does not exist. Writing through the link would create
    // "elsewhere", which is checked for further down.
    ASSERT_TRUE(QFile::link(out(QStringLiteral("elsewhere")), out(QStringLiteral("b.txt"))));
    // A folder in the way goes with its contents; a link inside it goes without what it points to.
    const QString kept = dir.filePath(QStringLiteral("kept.txt"));
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly));
    keptFile.write("kept");
    keptFile.close();
    ASSERT_TRUE(QDir().mkpath(out(QStringLiteral("c.txt/inner"))));
    ASSERT_TRUE(QFile::copy(kept, out(QStringLiteral("c.txt/inner/copy.txt"))));
    ASSERT_TRUE(QFile::link(kept, out(QStringLiteral("c.txt/link.txt"))));
    // This link leads up to the folder that holds the archive, kept.txt and "out". A removal that
    // followed it would delete all of them, hence the later checks on kept.txt and the archive.
    ASSERT_TRUE(QFile::link(dir.path(), out(QStringLiteral("c.txt/up"))));
    // A link to a folder is removed as a link.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("out")), out(QStringLiteral("d.txt"))));

    for (const ZipArchive::Entry& entry : archive.entries()) {
        archive.extract(entry, out(entry.name), never);
    }
    EXPECT_EQ(contents(out(QStringLiteral("a.txt"))), "new");
    EXPECT_EQ(contents(out(QStringLiteral("b.txt"))), "b");
    EXPECT_EQ(contents(out(QStringLiteral("c.txt"))), "c");
    EXPECT_EQ(contents(out(QStringLiteral("d.txt"))), "d");
    // isFile() follows links, so isSymLink() is needed as well to prove that the link was replaced
    // and not written through.
    for (const char* name : {"b.txt", "c.txt", "d.txt"}) {
        EXPECT_TRUE(QFileInfo(out(QLatin1String(name))).isFile()) << name;
        EXPECT_FALSE(QFileInfo(out(QLatin1String(name))).isSymLink()) << name;
    }
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("elsewhere"))));
    EXPECT_EQ(contents(kept), "kept");
    EXPECT_TRUE(QFileInfo::exists(archive.url()));
    // The list is exact: it also shows that a.txt, extracted first, survived the removal of d.txt,
    // which pointed at this very folder.
    EXPECT_EQ(leftOver(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                       QStringLiteral("c.txt"), QStringLiteral("d.txt")}));
}

TEST_F(ZipArchiveTest, FindsTheEndRecordNearestTheEndWithinTheLongestComment) {
    ZipWriter longComment = archiveOf({ZipWriter::stored("a.txt", "a")});
    // The comment length is a 16-bit field, so 65,535 is its maximum. With the 22-byte end record
    // the reader has to look back 65,557 bytes.
    longComment.comment = QByteArray(65'535, 'c');
    EXPECT_EQ(ZipArchive(write(longComment)).entries().size(), 1u);

    // An end record of an empty archive hidden in the comment is the one nearest the end.
    ZipWriter decoy = archiveOf({ZipWriter::stored("a.txt", "a")});
    // The comment is itself a complete 22-byte end record that counts no entries. A search from
    // the end meets it first, so the archive reads as empty although a.txt is in it.
    decoy.comment = ZipWriter().bytes();
    EXPECT_TRUE(ZipArchive(write(decoy)).entries().empty());

    EXPECT_TRUE(ZipArchive(write(ZipWriter())).entries().empty());

    struct Case {
        const char* label;
        QByteArray bytes;
    };
    // An end record takes 22 bytes, so 21 cannot hold one. Appending 65,536 bytes puts the real
    // record one byte further from the end than the longest comment allows.
    const Case notZip[] = {
        {"21 bytes", ZipWriter().bytes().left(21)},
        {"end record too far from the end",
         archiveOf({ZipWriter::stored("a.txt", "a")}).bytes() + QByteArray(65'536, 'x')},
        {"no signature", QByteArray(100, 'P')},
        {"empty file", {}},
    };
    for (const Case& c : notZip)
        EXPECT_EQ(zipErrorOf([&] { ZipArchive archive(write(c.bytes)); }), Error::notZip()) << c.label;
}

TEST_F(ZipArchiveTest, AcceptsOnlyFlatNamesFromANarrowCharacterSet) {
    struct Case {
        QByteArray name;
        bool accepted;
    };
    // Names of 255 bytes pass and 256 fail. Separators of either slash, a colon, a space, a
    // leading dot and non-ASCII letters are all refused, and so is an empty name.
    const Case cases[] = {
        {"p1.ttf", true},
        {"layout.db", true},
        {"a-b_c.json", true},
        {QByteArray(255, 'n'), true},
        {"dir/p1.ttf", false},
        {"../p1.ttf", false},
        {"/etc/passwd", false},
        {"..", false},
        {".", false},
        {".hidden", false},
        {"a b.txt", false},
        {"a\\b.txt", false},
        {"C:p1.ttf", false},
        {"\xc3\xa9.ttf", false},
        {"", false},
        {QByteArray(256, 'n'), false},
    };
    for (const Case& c : cases) {
        // The name check belongs to opening: the error has to come from the constructor, before
        // there is an entry to extract.
        const auto error =
            zipErrorOf([&] { ZipArchive archive(write(archiveOf({ZipWriter::stored(c.name, "x")}))); });
        if (c.accepted)
            EXPECT_EQ(error, std::nullopt) << c.name.toStdString();
        else
            EXPECT_EQ(error, Error::unsafeName(QString::fromUtf8(c.name))) << c.name.toStdString();
    }
}

ZipWriter one(ZipWriter::Record record) {
    return archiveOf({std::move(record)});
}

// Two stored entries whose second local header lies inside the first entry's data.
ZipWriter overlapping() {
    const ZipWriter::Record inner = ZipWriter::stored("b.txt", "bbbb");
    // Keeps just the local part of the inner archive: a 30-byte header, the 5-byte name "b.txt"
    // and 4 data bytes, 39 in all. This becomes the content of a.txt.
    const QByteArray innerBytes = one(inner).bytes().left(30 + 5 + 4);
    ZipWriter::Record outer = ZipWriter::stored("a.txt", innerBytes);
    ZipWriter::Record shadow = inner;
    // The data of a.txt starts after its own header and name, at offset 35, where the embedded
    // header of b.txt sits. That header is well formed and agrees with the directory, so just the
    // overlap can give it away: a.txt covers bytes 35 to 73 and b.txt claims 70 to 73.
    shadow.localHeaderOffset = 30 + 5;
    return archiveOf({outer, shadow});
}

// One way to break an archive and the error it must cause. The expected error is compared whole,
// so a case also pins which check notices the damage first.
struct DamageCase {
    const char* label;
    std::function<void(ZipWriter&)> damage; // applied to one deflated entry "a.txt"
    Error expected;
    // False means the constructor must throw. True means the archive must open with one entry and
    // the error must come from extract().
    bool atExtraction = false;
    // Passed to the constructor, with nullopt for no budget. In the case that uses 8999, a.txt
    // declares 5000 bytes and b.txt 4000, so the sum of 9000 is one byte over.
    std::optional<qint64> budget = std::nullopt;
};

// The damage cases spell out sizes around this length, such as 4999, 5001 and the 8999 budget, so
// changing 5000 means changing them too.
const QByteArray content = text(5000);

// The reference is good until the next push_back on the records, which may move them.
ZipWriter::Record& first(ZipWriter& writer) {
    return writer.records[0];
}

// Setting a field of `local` alone makes the two headers disagree, which opening refuses. The
// with... helpers are used where that comparison must pass, so that a later check is reached: a
// changed local CRC fails at opening, while withCrc gets as far as the CRC-32 check during
// extraction.
const std::vector<DamageCase>& damageCases() {
    // A directory header takes 46 bytes plus the name, so the directory for "a.txt" is 51 bytes
    // long. Declaring 52 makes it reach into the end record, and declaring 48 leaves room for two
    // of the five name bytes.
    static const std::vector<DamageCase> cases = {
        // The end record and the central directory.
        {"directory count larger than the directory",
         [](ZipWriter& w) { w.totalRecords = w.recordsOnDisk = 2; },
         Error::corrupt("entri direktori pusat rusak")},
        {"directory reaching past the end record",
         [](ZipWriter& w) { w.directorySize = quint32(46 + 5 + 1); },
         Error::corrupt("direktori pusat di luar berkas")},
        {"name running past the directory", [](ZipWriter& w) { w.directorySize = quint32(46 + 2); },
         Error::corrupt("nama entri terpotong")},
        {"bytes after the last directory header",
         [](ZipWriter& w) {
             // The directory now holds two headers while the end record counts one, so the 51
             // bytes of the second are left over after reading.
             w.records.push_back(ZipWriter::stored("b.txt", "b"));
             w.totalRecords = w.recordsOnDisk = 1;
         },
         Error::corrupt("sisa byte di direktori pusat")},
        {"ZIP64 record count", [](ZipWriter& w) { w.totalRecords = w.recordsOnDisk = 0xFFFF; },
         Error::unsupported("ZIP64")},
        {"ZIP64 directory offset", [](ZipWriter& w) { w.directoryOffset = 0xFFFFFFFF; },
         Error::unsupported("ZIP64")},
        {"second disk", [](ZipWriter& w) { w.thisDisk = 1; }, Error::unsupported("multi-disk")},
        {"records on this disk differ", [](ZipWriter& w) { w.recordsOnDisk = 0; },
         Error::unsupported("multi-disk")},
        // Entries refused while opening.
        {"ZIP64 entry size", [](ZipWriter& w) { first(w).withSizes(0xFFFFFFFF, 5000); },
         Error::unsupported("ZIP64: a.txt")},
        {"ZIP64 local header offset", [](ZipWriter& w) { first(w).localHeaderOffset = 0xFFFFFFFF; },
         Error::unsupported("ZIP64: a.txt")},
        {"encrypted entry", [](ZipWriter& w) { first(w).withFlags(0x0001); },
         Error::unsupported("terenkripsi: a.txt")},
        {"strongly encrypted entry", [](ZipWriter& w) { first(w).withFlags(0x0040); },
         Error::unsupported("terenkripsi: a.txt")},
        {"bzip2 entry", [](ZipWriter& w) { first(w).central.method = first(w).local.method = 12; },
         Error::unsupported("metode 12: a.txt")},
        {"symbolic link", [](ZipWriter& w) { first(w).externalAttributes = 0xA1FF0000u; },
         Error::unsupported("symlink: a.txt")},
        {"duplicate name", [](ZipWriter& w) { w.records.push_back(ZipWriter::stored("a.txt", "x")); },
         Error::corrupt("entri ganda: a.txt")},
        {"zip bomb declared beyond the budget",
         [](ZipWriter& w) { w.records.push_back(ZipWriter::deflated("b.txt", QByteArray(4000, '\0'))); },
         Error::corrupt("isi melebihi anggaran 8999 byte"), false, 8999},
        {"local header offset past the directory", [](ZipWriter& w) { first(w).localHeaderOffset = 100'000; },
         Error::corrupt("offset entri: a.txt")},
        {"local header offset at no header", [](ZipWriter& w) { first(w).localHeaderOffset = 4; },
         Error::corrupt("header lokal: a.txt")},
        {"local name differs", [](ZipWriter& w) { first(w).local.name = "b.txt"; },
         Error::corrupt("header lokal berbeda dari direktori pusat: a.txt")},
        {"local method differs", [](ZipWriter& w) { first(w).local.method = 0; },
         Error::corrupt("header lokal berbeda dari direktori pusat: a.txt")},
        {"local flags differ", [](ZipWriter& w) { first(w).local.flags = 0x0008; },
         Error::corrupt("header lokal berbeda dari direktori pusat: a.txt")},
        {"local CRC differs", [](ZipWriter& w) { first(w).local.crc ^= 1; },
         Error::corrupt("ukuran header lokal berbeda dari direktori pusat: a.txt")},
        {"local size differs", [](ZipWriter& w) { first(w).local.uncompressedSize += 1; },
         Error::corrupt("ukuran header lokal berbeda dari direktori pusat: a.txt")},
        {"zero local sizes without a data descriptor",
         [](ZipWriter& w) {
             // Zero sizes in a local header are legitimate when a flag says a data descriptor
             // follows the data. This entry lacks that flag, so the zeros are a plain mismatch.
             first(w).local.crc = first(w).local.compressedSize = first(w).local.uncompressedSize = 0;
         },
         Error::corrupt("ukuran header lokal berbeda dari direktori pusat: a.txt")},
        {"data running into the directory",
         [](ZipWriter& w) { first(w).withSizes(first(w).central.compressedSize + 1, 5000); },
         Error::corrupt("data entri melewati direktori pusat: a.txt")},
        {"overlapping entries", [](ZipWriter& w) { w = overlapping(); },
         Error::corrupt("data entri tumpang tindih: b.txt")},
        // Entries that open but fail to extract.
        {"bad CRC", [](ZipWriter& w) { first(w).withCrc(first(w).central.crc ^ 1); },
         Error::corrupt("CRC-32: a.txt"), true},
        {"content larger than declared",
         [](ZipWriter& w) { first(w).withSizes(first(w).central.compressedSize, 4999); },
         Error::corrupt("isi melebihi ukuran yang dijanjikan"), true},
        {"content smaller than declared",
         [](ZipWriter& w) { first(w).withSizes(first(w).central.compressedSize, 5001); },
         Error::corrupt("ukuran hasil: a.txt"), true},
        {"zip bomb inflating beyond its declared size",
         [](ZipWriter& w) {
             // Eight MiB of zeros deflate to a tiny fraction of that, so the archive stays small
             // while its content is huge.
             first(w) = ZipWriter::deflated("a.txt", QByteArray(8 * 1024 * 1024, '\0'));
             // The entry promises 1000 bytes, which fits the budget of 1000, so opening succeeds.
             // Extraction has to stop on the real output and not rely on the promise.
             first(w).withSizes(first(w).central.compressedSize, 1000);
         },
         Error::corrupt("isi melebihi ukuran yang dijanjikan"), true, 1000},
        {"stored entry with two sizes",
         [](ZipWriter& w) { first(w) = ZipWriter::stored("a.txt", "abc").withSizes(3, 2); },
         Error::corrupt("ukuran stored: a.txt"), true},
        {"deflate data that is not deflate", [](ZipWriter& w) { first(w).data.fill('\xff'); },
         Error::corrupt("data deflate rusak"), true},
        {"deflate stream cut short",
         [](ZipWriter& w) {
             // Noise keeps the compressed stream thousands of bytes long, so there is plenty left
             // after the cut.
             first(w) = ZipWriter::deflated("a.txt", noise(5000));
             first(w).data.chop(40);
             // The declared compressed size has to follow the cut. Otherwise the entry would seem
             // to run into the directory and be refused at opening, before inflating begins.
             first(w).withSizes(quint32(first(w).data.size()), 5000);
         },
         Error::corrupt("aliran deflate tidak selesai"), true},
        {"empty deflate data",
         [](ZipWriter& w) { first(w) = ZipWriter::deflated("a.txt", {}).withSizes(0, 0); },
         Error::corrupt("aliran deflate tidak selesai"), true},
    };
    return cases;
}

TEST_F(ZipArchiveTest, RefusesDamagedArchivesAndLeavesNothingBehind) {
    for (const DamageCase& c : damageCases()) {
        SCOPED_TRACE(c.label);
        // The writer is rebuilt for each case because the damage changes it in place.
        ZipWriter writer = archiveOf({ZipWriter::deflated("a.txt", content)});
        c.damage(writer);
        const QString path = write(writer);
        if (!c.atExtraction) {
            EXPECT_EQ(zipErrorOf([&] { ZipArchive archive(path, c.budget); }), c.expected);
        } else {
            const ZipArchive archive(path, c.budget);
            // Stops the test here if the list is not as expected, since the next line indexes into
            // it.
            ASSERT_EQ(archive.entries().size(), 1u);
            const ZipArchive::Entry& entry = archive.entries()[0];
            EXPECT_EQ(zipErrorOf([&] { archive.extract(entry, out(entry.name), never); }), c.expected);
        }
        // Runs for both stages: a refusal at opening must not write anything, and a failed
        // extraction must remove what it had begun.
        EXPECT_EQ(leftOver(), QStringList());
    }
}

TEST_F(ZipArchiveTest, BudgetCountsEveryDeclaredSize) {
    const QString path =
        write(archiveOf({ZipWriter::stored("a.txt", text(600)), ZipWriter::stored("b.txt", text(400))}));
    EXPECT_EQ(ZipArchive(path, 1000).entries().size(), 2u);
    // The two entries declare 600 and 400 bytes. Each fits in 999 by itself, so only their sum of
    // 1000 can cause this error.
    EXPECT_EQ(zipErrorOf([&] { ZipArchive archive(path, 999); }),
              Error::corrupt("isi melebihi anggaran 999 byte"));
    // Zero is a real limit here and does not mean unlimited.
    EXPECT_EQ(zipErrorOf([&] { ZipArchive archive(path, 0); }),
              Error::corrupt("isi melebihi anggaran 0 byte"));
}

TEST_F(ZipArchiveTest, DeflateStreamEndingBeforeItsLastCompressedBytesExtracts) {
    ZipWriter::Record record = ZipWriter::deflated("a.txt", content);
    record.data += "trailing bytes after the stream";
    // The compressed size has to include the extra bytes so that they belong to the entry. The
    // stream then ends before its input does, which is accepted, while input that ends before the
    // stream is refused.
    record.withSizes(quint32(record.data.size()), quint32(content.size()));
    const ZipArchive archive(write(one(record)));
    archive.extract(archive.entries()[0], out(QStringLiteral("a.txt")), never);
    EXPECT_EQ(contents(out(QStringLiteral("a.txt"))), content);
}

TEST_F(ZipArchiveTest, CancellationStopsAtTheNextPollAndRemovesThePartialFile) {
    // The content is large enough that copying or inflating it has to poll more than once.
    const QByteArray random = noise(3 * 1024 * 1024);
    for (const auto& record : {ZipWriter::stored("a.bin", random), ZipWriter::deflated("a.bin", random, 1)}) {
        SCOPED_TRACE(record.central.method);
        const ZipArchive archive(write(one(record)));
        int polls = 0;
        // Answers false once and true from then on, so the extraction is already under way when it
        // is cancelled.
        const auto cancelledOnSecondPoll = [&] { return ++polls >= 2; };
        EXPECT_EQ(zipErrorOf([&] {
                      archive.extract(archive.entries()[0], out(QStringLiteral("a.bin")),
                                      cancelledOnSecondPoll);
                  }),
                  Error::cancelled());
        // Exactly two polls show that the work stopped at the first true answer and did not ask
        // again.
        EXPECT_EQ(polls, 2);
        EXPECT_EQ(leftOver(), QStringList());
    }
}

TEST_F(ZipArchiveTest, FileSystemFailuresPassThrough) {
    EXPECT_THROW(ZipArchive(dir.filePath(QStringLiteral("missing.zip"))), FileSystemError);

    const ZipArchive archive(write(one(ZipWriter::stored("a.txt", "a"))));
    // Extraction does not create missing parent folders. Failing to write the target is reported
    // as a ZipArchiveError, unlike a missing archive, which gives a FileSystemError.
    EXPECT_EQ(zipErrorOf([&] {
                  archive.extract(archive.entries()[0], out(QStringLiteral("no/folder/a.txt")), never);
              }),
              Error::corrupt("tidak bisa menulis a.txt"));

    // The archive vanished between opening and extraction: the created file is removed again.
    ASSERT_TRUE(QFile::remove(archive.url()));
    EXPECT_THROW(archive.extract(archive.entries()[0], out(QStringLiteral("a.txt")), never), FileSystemError);
    EXPECT_EQ(leftOver(), QStringList());
}

} // namespace
