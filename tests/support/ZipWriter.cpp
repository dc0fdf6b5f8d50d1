/*
 * Lays out ZIP archives in memory from a list of records. The factory functions build a record
 * with matching central and local headers, the with... methods or direct assignments then change
 * fields, and bytes() writes the entries, the gap, the central directory and the end record in
 * that order. Header fields are written as they stand and not checked against the data, which is
 * how a damaged archive is made. Only offsets, the directory's extent and the counts are worked
 * out during layout, and each of these can be overridden.
 */
#include "support/ZipWriter.h"

#include <QFile>
#include <zlib.h>

namespace tarvilo::test {

namespace {

// ZIP numbers are little-endian, so the low byte goes first: 0x031E becomes 1E 03.
void put16(QByteArray& out, quint16 value) {
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

// The low half goes first too, so 0x04034b50 comes out as 50 4B 03 04, the letters PK followed by
// 3 and 4.
void put32(QByteArray& out, quint32 value) {
    put16(out, quint16(value & 0xFFFF));
    put16(out, quint16(value >> 16));
}

// `content` is the unpacked file and `data` the bytes stored for it: the CRC and the uncompressed
// size come from the first, the compressed size from the second.
ZipWriter::Record zipRecord(const QByteArray& name, quint16 method, const QByteArray& content,
                            const QByteArray& data) {
    ZipWriter::Record record;
    record.central.name = name;
    record.central.method = method;
    record.central.crc = ZipWriter::crc32(content);
    record.central.compressedSize = quint32(data.size());
    record.central.uncompressedSize = quint32(content.size());
    record.local = record.central;
    record.data = data;
    return record;
}

} // namespace

ZipWriter::Record& ZipWriter::Record::withCrc(quint32 crc) {
    central.crc = local.crc = crc;
    return *this;
}

ZipWriter::Record& ZipWriter::Record::withSizes(quint32 compressed, quint32 uncompressed) {
    central.compressedSize = local.compressedSize = compressed;
    central.uncompressedSize = local.uncompressedSize = uncompressed;
    return *this;
}

ZipWriter::Record& ZipWriter::Record::withFlags(quint16 flags) {
    central.flags = local.flags = flags;
    return *this;
}

ZipWriter::Record& ZipWriter::Record::withName(const QByteArray& name) {
    central.name = local.name = name;
    return *this;
}

ZipWriter::Record ZipWriter::stored(const QByteArray& name, const QByteArray& content) {
    return zipRecord(name, 0, content, content);
}

ZipWriter::Record ZipWriter::deflated(const QByteArray& name, const QByteArray& content, int level) {
    return zipRecord(name, 8, content, rawDeflate(content, level));
}

ZipWriter::Record ZipWriter::deflatedWithDescriptor(const QByteArray& name, const QByteArray& content) {
    Record result = deflated(name, content);
    result.withFlags(0x0008);
    // The real values stay in the central header and are copied into the trailer now, so a later
    // withCrc() or withSizes() leaves the descriptor unchanged and fills the local fields again.
    result.local.crc = result.local.compressedSize = result.local.uncompressedSize = 0;
    put32(result.trailer, 0x08074b50);
    put32(result.trailer, result.central.crc);
    put32(result.trailer, result.central.compressedSize);
    put32(result.trailer, result.central.uncompressedSize);
    return result;
}

QByteArray ZipWriter::rawDeflate(const QByteArray& content, int level) {
    z_stream stream{};
    // Negative window bits make zlib write a bare deflate stream without its own header and
    // checksum, the form a ZIP entry holds.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound() gives the worst-case size for the settings just initialised, so one deflate()
    // call with Z_FINISH can complete the stream.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(content.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

quint32 ZipWriter::crc32(const QByteArray& content) {
    // An unqualified crc32 would find this member instead of zlib's function. Starting from 0, the
    // text "123456789" gives 0xCBF43926.
    return quint32(crc32_z(0, reinterpret_cast<const Bytef*>(content.constData()), z_size_t(content.size())));
}

// One stored entry "a" holding "hi" takes 30 + 1 + 2 = 33 bytes, its directory record 46 + 1 = 47
// and the end record 22, so the directory starts at 33 and the archive has 102 bytes.
QByteArray ZipWriter::bytes() const {
    QByteArray out;
    std::vector<quint32> offsets;
    for (const Record& record : records) {
        // Taken before the header is appended, while the output's size is still the entry's start;
        // an override changes what the directory says, not where the entry lies.
        offsets.push_back(record.localHeaderOffset.value_or(quint32(out.size())));
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, record.local.flags);
        put16(out, record.local.method);
        put32(out, 0); // modification time and date
        put32(out, record.local.crc);
        put32(out, record.local.compressedSize);
        put32(out, record.local.uncompressedSize);
        put16(out, quint16(record.local.name.size()));
        put16(out, quint16(record.local.extra.size()));
        out += record.local.name;
        out += record.local.extra;
        out += record.data;
        out += record.trailer;
    }
    out += gap;

    // Measured after the gap, so the default directory offset stays right however long the gap is.
    const qsizetype start = out.size();
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& record = records[i];
        put32(out, 0x02014b50);
        put16(out, 0x031E); // made by: Unix, 3.0
        put16(out, 20);
        put16(out, record.central.flags);
        put16(out, record.central.method);
        put32(out, 0);
        put32(out, record.central.crc);
        put32(out, record.central.compressedSize);
        put32(out, record.central.uncompressedSize);
        put16(out, quint16(record.central.name.size()));
        put16(out, quint16(record.central.extra.size()));
        put16(out, quint16(record.comment.size()));
        put16(out, 0); // disk number start
        put16(out, 0); // internal attributes
        put32(out, record.externalAttributes);
        put32(out, offsets[i]);
        out += record.central.name;
        out += record.central.extra;
        out += record.comment;
    }
    const qsizetype size = out.size() - start;

    put32(out, 0x06054b50);
    put16(out, thisDisk);
    put16(out, directoryDisk);
    put16(out, recordsOnDisk.value_or(quint16(records.size())));
    put16(out, totalRecords.value_or(quint16(records.size())));
    put32(out, directorySize.value_or(quint32(size)));
    put32(out, directoryOffset.value_or(quint32(start)));
    put16(out, quint16(comment.size()));
    out += comment;
    return out;
}

bool ZipWriter::write(const QString& path) const {
    QFile file(path);
    const QByteArray content = bytes();
    // The flush pushes buffered bytes out, so a write error that shows up only then also gives
    // false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size() &&
           file.flush();
}

} // namespace tarvilo::test
