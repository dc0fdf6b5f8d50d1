/*
 * Reads a narrow subset of ZIP and unpacks single entries. The constructor checks the structure:
 * it finds the end record in the file's tail, loads the central directory, compares each record
 * with its local header and throws on the first disagreement, so a constructed archive lists only
 * entries whose data lies before the directory and overlaps no other entry. extract() opens the
 * file again and streams one entry through copy() or inflate() into a Sink, which enforces the
 * declared size and computes the CRC-32. If that fails, the new output file is removed and the
 * exception passes on.
 */
#include "data/download/ZipArchive.h"

#include "data/storage/FileSystemError.h"
#include "data/storage/SafeRemoval.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <zlib.h>

namespace tarvilo {

namespace {

// Signatures are written as u32() returns them: the bytes 50 4B 05 06 on disk read as 0x06054b50.
constexpr quint32 endRecordSignature = 0x06054b50;
constexpr quint32 centralHeaderSignature = 0x02014b50;
constexpr quint32 localHeaderSignature = 0x04034b50;
constexpr qint64 endRecordSize = 22;
// The comment's length is a 16-bit field, so the end record starts within the last 65,557 bytes of
// the file.
constexpr qint64 largestTail = endRecordSize + 65'535; // the end record plus the longest comment
constexpr qint64 centralHeaderSize = 46;
constexpr qint64 localHeaderSize = 30;
constexpr quint16 encryptionFlags = 0x0041;    // bit 0 encrypted, bit 6 strong encryption
constexpr quint16 dataDescriptorFlag = 0x0008; // CRC and sizes follow the data
// In ZIP64 archives a field with all bits set means that the real number is stored elsewhere, so
// these two values cannot be taken as a count, size or offset.
constexpr quint16 zip64Count = 0xFFFF;
constexpr quint32 zip64Value = 0xFFFFFFFF;
constexpr quint32 symbolicLinkType = 0xA;
constexpr qint64 bufferSize = ZipArchive::bufferSize;

using Write = std::function<void(const char*, qint64)>;

// Little-endian fields; the caller guarantees that the bytes exist.
quint16 u16(const QByteArray& bytes, qint64 offset) {
    // The bytes are read as unsigned, since a signed char of 0x80 or more would extend its sign
    // into the upper bits.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + offset);
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32(const QByteArray& bytes, qint64 offset) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + offset);
    // Each byte is widened before the shift; shifting an int of 0x80 or more by 24 would reach the
    // sign bit.
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

/// Flat names from a narrow set: 1 to 255 bytes of ASCII letters, digits, ".", "_" and "-", not
/// starting with ".". No folders, separators, blanks, non-ASCII, hidden names, "." or "..".
void validate(const QString& name, const QByteArray& bytes) {
    const bool allowedLength = !bytes.isEmpty() && bytes.size() <= 255;
    const bool allowedBytes = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
    // The length is tested first, so front() is not reached for an empty name. Names that pass are
    // pure ASCII, which makes the decoded name and the raw bytes the same text.
    if (!allowedLength || !allowedBytes || bytes.front() == '.')
        throw ZipArchiveError::unsafeName(name);
}

/// A read-only handle that closes itself; failures of the file system become `FileSystemError`.
class ReadHandle {
public:
    explicit ReadHandle(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            fail();
    }

    qint64 size() const { return file_.size(); }

    void seek(qint64 offset) {
        if (!file_.seek(offset))
            fail();
    }

    /// Reads up to `count` bytes at the current position; fewer only at the end of the file.
    qint64 read(char* data, qint64 count) {
        qint64 total = 0;
        // One read may deliver less than was asked for before the end of the file, so it is
        // repeated until the count is reached or nothing more comes.
        while (total < count) {
            const qint64 got = file_.read(data + total, count - total);
            if (got < 0)
                fail();
            if (got == 0)
                break;
            total += got;
        }
        return total;
    }

    QByteArray read(qint64 count) {
        QByteArray bytes(count, Qt::Uninitialized);
        // A short read gives a shorter array, not an error; the callers compare its size with what
        // they asked for.
        bytes.truncate(read(bytes.data(), count));
        return bytes;
    }

private:
    [[noreturn]] void fail() const { throw FileSystemError(file_.fileName(), file_.errorString()); }

    QFile file_;
};

/// Receives the output of one entry: counts it against the declared size, keeps the running CRC-32
/// and writes it out in pieces of about one buffer.
class Sink {
public:
    // Keeps a reference to the output file, which must outlive the sink. Nothing is written on
    // destruction, so the user must call flush() after the last write().
    Sink(QFile& handle, qint64 limit) : handle_(handle), limit_(limit) {}

    void write(const char* data, qint64 count) {
        // The count is checked before the data is buffered: with a limit of 100 and 80 bytes
        // taken, a piece of 30 throws and none of it is kept. A stream that expands beyond its
        // declared size therefore stops at the first piece too many.
        written_ += count;
        if (written_ > limit_)
            throw ZipArchiveError::corrupt(QStringLiteral("isi melebihi ukuran yang dijanjikan"));
        if (count > 0) {
            // The previous value is passed back in, so the checksum runs across the pieces as if
            // they were one block.
            crc_ = quint32(crc32_z(crc_, reinterpret_cast<const Bytef*>(data), z_size_t(count)));
            buffer_.append(data, count);
        }
        if (buffer_.size() >= bufferSize)
            flush();
    }

    void flush() {
        qint64 offset = 0;
        while (offset < buffer_.size()) {
            // A write may take only part of the data, so the offset advances by what was accepted;
            // no progress counts as a failure.
            const qint64 put = handle_.write(buffer_.constData() + offset, buffer_.size() - offset);
            if (put <= 0)
                throw FileSystemError(handle_.fileName(), handle_.errorString());
            offset += put;
        }
        // Unlike clear(), resize(0) keeps the allocated memory for the next pieces.
        buffer_.resize(0);
    }

    qint64 written() const { return written_; }
    quint32 crc() const { return crc_; }

private:
    QFile& handle_;
    qint64 limit_;
    qint64 written_ = 0;
    quint32 crc_ = 0;
    QByteArray buffer_;
};

void checkCancellation(const std::function<bool()>& isCancelled) {
    // An empty function means that the caller cannot cancel.
    if (isCancelled && isCancelled())
        throw ZipArchiveError::cancelled();
}

void copy(ReadHandle& source, qint64 count, const std::function<bool()>& isCancelled, const Write& write) {
    // The buffer is no larger than the entry needs. A count of 0 leaves the loop unentered and
    // writes nothing.
    QByteArray chunk(std::min(std::max(count, qint64(0)), bufferSize), Qt::Uninitialized);
    qint64 remaining = count;
    while (remaining > 0) {
        checkCancellation(isCancelled);
        const qint64 got = source.read(chunk.data(), std::min(remaining, bufferSize));
        // The entry promised more bytes than the file still holds.
        if (got == 0)
            throw ZipArchiveError::corrupt(QStringLiteral("data terpotong"));
        write(chunk.constData(), got);
        remaining -= got;
    }
}

/// Raw DEFLATE (no zlib or gzip wrapper), decoded in pieces of one buffer in and one buffer out.
void inflate(ReadHandle& source, qint64 count, const std::function<bool()>& isCancelled, const Write& write) {
    z_stream stream{};
    // Negative window bits tell zlib to expect no header or trailing checksum, so damage that
    // still decodes is noticed only by the size and CRC checks in extract().
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        throw ZipArchiveError::corrupt(QStringLiteral("dekompresi tidak bisa dimulai"));
    // Frees zlib's state on each way out, including exceptions thrown by write(). It is declared
    // after the initialisation succeeded, so it does not run for a stream that was never set up.
    struct StreamEnd {
        z_stream& stream;
        ~StreamEnd() { inflateEnd(&stream); }
    } streamEnd{stream};

    QByteArray input(std::min(std::max(count, qint64(0)), bufferSize), Qt::Uninitialized);
    QByteArray output(bufferSize, Qt::Uninitialized);
    checkCancellation(isCancelled);

    qint64 remaining = std::max(count, qint64(0));
    bool lastCallProducedNothing = false;
    for (;;) {
        qint64 got = 0;
        if (remaining > 0) {
            got = source.read(input.data(), std::min(remaining, bufferSize));
            if (got == 0)
                throw ZipArchiveError::corrupt(QStringLiteral("data deflate terpotong"));
            remaining -= got;
        }
        // After the last input is read, zlib is still called until it reports the end of the
        // stream. A count of 0 arrives here at once and fails below as an unfinished stream.
        const bool final = remaining == 0;
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = uInt(got);

        // One buffer of input can expand to many buffers of output, so zlib is called again with
        // an emptied output buffer until it has used the input up.
        for (;;) {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = uInt(bufferSize);
            const int status = ::inflate(&stream, Z_NO_FLUSH);
            const qint64 produced = bufferSize - qint64(stream.avail_out);
            if (produced > 0)
                write(output.constData(), produced);
            if (status == Z_STREAM_END)
                return; // compressed bytes after the end of the stream are ignored
            // Z_BUF_ERROR only says that no progress was possible with the present buffers; it is
            // not damage, and the checks below decide what follows.
            if (status != Z_OK && status != Z_BUF_ERROR)
                throw ZipArchiveError::corrupt(QStringLiteral("data deflate rusak"));
            // Room left in the output means zlib has handed over all it can make of this input. A
            // full output buffer may hide more, so then the loop goes on even without input.
            if (stream.avail_in == 0 && stream.avail_out > 0) {
                if (!final)
                    break;
                // A stream cut short never reports its end. Two calls in a row without output,
                // with no input left, prove that none will come; without this check the loop would
                // not finish.
                if (produced == 0 && lastCallProducedNothing)
                    throw ZipArchiveError::corrupt(QStringLiteral("aliran deflate tidak selesai"));
                lastCallProducedNothing = produced == 0;
            }
        }
        checkCancellation(isCancelled);
    }
}

struct Span {
    qint64 start; // local header
    qint64 end;   // one past the last data byte
    QString name;
};

} // namespace

// Throws instead of leaving a partly read archive. The 32-bit fields are widened to qint64 before
// they are added, so the range checks below cannot wrap around.
ZipArchive::ZipArchive(QString url, std::optional<qint64> maxUncompressedBytes) : url_(std::move(url)) {
    ReadHandle file(url_);

    const qint64 size = file.size();
    // A file of 100,000 bytes is read from offset 34,443; one shorter than the largest tail is
    // read from 0.
    const qint64 tailStart = size - std::min(size, largestTail);
    file.seek(tailStart);
    const QByteArray tail = file.read(size - tailStart);
    if (tail.size() < endRecordSize)
        throw ZipArchiveError::notZip();

    qint64 end = -1;
    // The search starts at the last place where a whole end record fits and goes backwards, so the
    // signature nearest the end of the file is taken.
    for (qint64 position = tail.size() - endRecordSize; position >= 0; --position) {
        if (u32(tail, position) == endRecordSignature) {
            end = position;
            break;
        }
    }
    if (end < 0)
        throw ZipArchiveError::notZip();

    const quint16 thisDisk = u16(tail, end + 4);
    const quint16 directoryDisk = u16(tail, end + 6);
    const quint16 recordsOnDisk = u16(tail, end + 8);
    const quint16 recordCount = u16(tail, end + 10);
    const quint32 directorySize32 = u32(tail, end + 12);
    const quint32 directoryOffset32 = u32(tail, end + 16);
    if (recordCount == zip64Count || directorySize32 == zip64Value || directoryOffset32 == zip64Value)
        throw ZipArchiveError::unsupported(QStringLiteral("ZIP64"));
    // In an archive split over several disks the directory here would be incomplete, which shows
    // as a disk number other than 0 or as two different record counts.
    if (thisDisk != 0 || directoryDisk != 0 || recordsOnDisk != recordCount)
        throw ZipArchiveError::unsupported(QStringLiteral("multi-disk"));
    const qint64 directorySize = directorySize32;
    const qint64 directoryOffset = directoryOffset32;
    // The directory must end at or before the end record, whose place in the file is tailStart +
    // end.
    if (tailStart + end < directoryOffset + directorySize)
        throw ZipArchiveError::corrupt(QStringLiteral("direktori pusat di luar berkas"));

    // The directory lies before the end record, so this read is bounded by the file's real size.
    file.seek(directoryOffset);
    const QByteArray directory = file.read(directorySize);
    if (directory.size() < directorySize)
        throw ZipArchiveError::corrupt(QStringLiteral("direktori pusat terpotong"));

    QSet<QByteArray> seen;
    std::vector<Span> spans;
    qint64 total = 0;
    qint64 q = 0;
    for (quint32 record = 0; record < recordCount; ++record) {
        if (q + centralHeaderSize > directorySize || u32(directory, q) != centralHeaderSignature)
            throw ZipArchiveError::corrupt(QStringLiteral("entri direktori pusat rusak"));
        const quint16 flags = u16(directory, q + 8);
        const quint16 method = u16(directory, q + 10);
        const quint32 crc = u32(directory, q + 16);
        const quint32 compressedSize = u32(directory, q + 20);
        const quint32 uncompressedSize = u32(directory, q + 24);
        const qint64 nameLength = u16(directory, q + 28);
        const qint64 extraLength = u16(directory, q + 30);
        const qint64 commentLength = u16(directory, q + 32);
        const quint32 externalAttributes = u32(directory, q + 38);
        const quint32 localHeaderOffset32 = u32(directory, q + 42);
        // A record is 46 fixed bytes followed by name, extra field and comment: for "p1.ttf"
        // without the other two it takes 52 bytes.
        const qint64 next = q + centralHeaderSize + nameLength + extraLength + commentLength;
        // This must come before mid(), which would silently return a shorter name at the end of
        // the directory.
        if (next > directorySize)
            throw ZipArchiveError::corrupt(QStringLiteral("nama entri terpotong"));

        const QByteArray nameBytes = directory.mid(q + centralHeaderSize, nameLength);
        const QString name = QString::fromUtf8(nameBytes);
        validate(name, nameBytes);
        if (compressedSize == zip64Value || uncompressedSize == zip64Value ||
            localHeaderOffset32 == zip64Value)
            throw ZipArchiveError::unsupported(QStringLiteral("ZIP64: ") + name);
        if (flags & encryptionFlags)
            throw ZipArchiveError::unsupported(QStringLiteral("terenkripsi: ") + name);
        if (method != stored && method != deflated)
            throw ZipArchiveError::unsupported(QStringLiteral("metode %1: ").arg(method) + name);
        // Unix archivers keep the file mode in the upper 16 bits, with the file type in its top
        // four: a link of mode 0xA1FF gives 0xA1FF0000, and the shift leaves 0xA.
        if ((externalAttributes >> 28) == symbolicLinkType)
            throw ZipArchiveError::unsupported(QStringLiteral("symlink: ") + name);
        if (seen.contains(nameBytes))
            throw ZipArchiveError::corrupt(QStringLiteral("entri ganda: ") + name);
        seen.insert(nameBytes);

        // The budget is held against the declared sizes, before anything is unpacked. Since Sink
        // holds each entry to its declared size, the sum also bounds what is really written. A
        // total equal to the budget passes.
        total += uncompressedSize;
        if (maxUncompressedBytes && total > *maxUncompressedBytes)
            throw ZipArchiveError::corrupt(
                QStringLiteral("isi melebihi anggaran %1 byte").arg(*maxUncompressedBytes));

        const qint64 localHeaderOffset = localHeaderOffset32;
        if (localHeaderOffset + localHeaderSize > directoryOffset)
            throw ZipArchiveError::corrupt(QStringLiteral("offset entri: ") + name);
        file.seek(localHeaderOffset);
        const QByteArray local = file.read(localHeaderSize + nameLength);
        if (local.size() < localHeaderSize + nameLength || u32(local, 0) != localHeaderSignature)
            throw ZipArchiveError::corrupt(QStringLiteral("header lokal: ") + name);
        // The local header must repeat name, method and flags, so that a reader going by either
        // header sees the same entry.
        if (local.mid(localHeaderSize) != nameBytes || u16(local, 8) != method || u16(local, 6) != flags)
            throw ZipArchiveError::corrupt(QStringLiteral("header lokal berbeda dari direktori pusat: ") +
                                           name);
        const quint32 localCrc = u32(local, 14);
        const quint32 localCompressed = u32(local, 18);
        const quint32 localUncompressed = u32(local, 22);
        // Writers that stream do not know the CRC and sizes when they write the local header; they
        // set the flag and leave zeros. Only three zeros together are accepted for that; otherwise
        // all three must match the directory, whose values are the ones used.
        const bool deferred =
            (flags & dataDescriptorFlag) && localCrc == 0 && localCompressed == 0 && localUncompressed == 0;
        const bool agreeing =
            localCrc == crc && localCompressed == compressedSize && localUncompressed == uncompressedSize;
        if (!deferred && !agreeing)
            throw ZipArchiveError::corrupt(
                QStringLiteral("ukuran header lokal berbeda dari direktori pusat: ") + name);

        // The extra field's length comes from the local header, since it may differ from the one
        // in the directory. A header at 0 with a name of 6 and an extra field of 28 bytes puts the
        // data at 30 + 6 + 28 = 64.
        const qint64 dataOffset = localHeaderOffset + localHeaderSize + nameLength + u16(local, 28);
        if (dataOffset + qint64(compressedSize) > directoryOffset)
            throw ZipArchiveError::corrupt(QStringLiteral("data entri melewati direktori pusat: ") + name);

        entries_.push_back({name, method, crc, compressedSize, uncompressedSize, dataOffset});
        spans.push_back({localHeaderOffset, dataOffset + compressedSize, name});
        q = next;
    }
    // The records must fill the directory exactly; leftover bytes mean that the count and the size
    // contradict each other.
    if (q != directorySize)
        throw ZipArchiveError::corrupt(QStringLiteral("sisa byte di direktori pusat"));

    // Entries may not share bytes: one entry's data must not hold another entry's header or data.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    // Once sorted by start, comparing neighbours is enough. Spans 0 to 100 and 100 to 150 pass
    // because the end is exclusive; 0 to 100 and 90 to 150 do not.
    for (size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].start < spans[i - 1].end)
            throw ZipArchiveError::corrupt(QStringLiteral("data entri tumpang tindih: ") + spans[i].name);
    }
}

void ZipArchive::extract(const Entry& entry, const QString& destination,
                         const std::function<bool()>& isCancelled) const {
    // Whatever stands at the destination goes: a file or link (never what it points to), or a folder with
    // everything in it. A failure shows when the file is created.
    SafeRemoval::remove(destination);
    // Created exclusively, so nothing planted at the path after the removal is followed or reused.
    QFile output(destination);
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw ZipArchiveError::corrupt(QStringLiteral("tidak bisa menulis ") + entry.name);

    try {
        // The archive is opened again by its path, so the offsets found by the constructor hold
        // only while that file stays unchanged.
        ReadHandle source(url_);
        source.seek(entry.dataOffset);
        Sink sink(output, entry.uncompressedSize);
        const Write write = [&sink](const char* data, qint64 count) { sink.write(data, count); };
        if (entry.method != stored) {
            inflate(source, entry.compressedSize, isCancelled, write);
        } else {
            // Stored data is copied as it is, so its two sizes must be equal.
            if (entry.compressedSize != entry.uncompressedSize)
                throw ZipArchiveError::corrupt(QStringLiteral("ukuran stored: ") + entry.name);
            copy(source, entry.uncompressedSize, isCancelled, write);
        }
        // Writes the remainder below one buffer; a small entry reaches the file only here.
        sink.flush();
        // Sink has already refused too much data, so this catches an entry that ended too early.
        if (sink.written() != entry.uncompressedSize)
            throw ZipArchiveError::corrupt(QStringLiteral("ukuran hasil: ") + entry.name);
        if (sink.crc() != entry.crc32)
            throw ZipArchiveError::corrupt(QStringLiteral("CRC-32: ") + entry.name);
    } catch (...) {
        // Closed before the removal, because some platforms do not delete an open file. The
        // rethrow keeps the type, so a cancellation stays distinguishable from damage.
        output.close();
        QFile::remove(destination);
        throw;
    }
    output.close();
}

} // namespace tarvilo
