#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace tarvilo::test {

/// Writes ZIP archives byte by byte, good or deliberately damaged: every field of the central
/// directory, of each local header and of the end record can be set before `bytes()` lays them out.
struct ZipWriter {
    struct Header {
        QByteArray name;
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint32 compressedSize = 0;
        quint32 uncompressedSize = 0;
        QByteArray extra;
    };

    struct Record {
        Header central;
        Header local; // starts as a copy of `central`
        quint32 externalAttributes = 0;
        QByteArray comment;                       // central-directory comment of the entry
        QByteArray data;                          // the bytes after the local header
        QByteArray trailer;                       // written after the data (a data descriptor, say)
        std::optional<quint32> localHeaderOffset; // written into the directory instead of the real one

        /// Sets a field in both headers.
        Record& withCrc(quint32 crc);
        Record& withSizes(quint32 compressed, quint32 uncompressed);
        Record& withFlags(quint16 flags);
        Record& withName(const QByteArray& name);
    };

    static Record stored(const QByteArray& name, const QByteArray& content);
    static Record deflated(const QByteArray& name, const QByteArray& content, int level = 6);
    /// Like `deflated`, with flag bit 3 set, zero CRC and sizes in the local header and a data
    /// descriptor after the data.
    static Record deflatedWithDescriptor(const QByteArray& name, const QByteArray& content);

    static QByteArray rawDeflate(const QByteArray& content, int level = 6);
    static quint32 crc32(const QByteArray& content);

    std::vector<Record> records;
    QByteArray comment; // archive comment after the end record
    QByteArray gap;     // bytes between the last entry and the central directory
    quint16 thisDisk = 0;
    quint16 directoryDisk = 0;
    std::optional<quint16> recordsOnDisk;   // default: the record count
    std::optional<quint16> totalRecords;    // default: the record count
    std::optional<quint32> directorySize;   // default: the real size
    std::optional<quint32> directoryOffset; // default: the real offset

    QByteArray bytes() const;
    /// Writes `bytes()` to `path`; false when the file cannot be written.
    bool write(const QString& path) const;
};

} // namespace tarvilo::test
