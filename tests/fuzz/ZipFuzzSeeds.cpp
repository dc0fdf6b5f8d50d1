// Writes good archives of every shape the reader accepts into the folder named on the command line.

#include "support/ZipWriter.h"

#include <QDir>
#include <QString>
#include <cstdio>

using tarvilo::test::ZipWriter;

// Exits with 2 on a wrong argument count, 1 when the folder or a seed cannot be written, and 0
// once all five seeds are there.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Makes the folder itself with any missing parents, and also succeeds when it already exists.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    // 15 bytes forty times over make 600 bytes, repetitive enough for deflate to shrink.
    const QByteArray text = QByteArray("page line word ").repeated(40);
    ZipWriter empty;
    ZipWriter stored;
    stored.records = {ZipWriter::stored("layout.db", text)};
    ZipWriter deflated;
    deflated.records = {ZipWriter::deflated("p1.ttf", text)};
    ZipWriter descriptor;
    descriptor.records = {ZipWriter::deflatedWithDescriptor("qpc-v4.json", text)};
    ZipWriter several;
    // Mixes both methods and adds an entry of no bytes. The archive comment follows the end
    // record, so that record's fixed part does not end the file.
    several.records = {ZipWriter::stored("a.txt", "a"), ZipWriter::deflated("b-c_d.bin", text),
                       ZipWriter::stored("empty.txt", {}),
                       ZipWriter::deflated("p604.ttf", QByteArray(300, 'x'))};
    several.comment = "comment";

    const std::pair<const char*, const ZipWriter*> seeds[] = {
        {"empty.zip", &empty},           {"stored.zip", &stored},   {"deflated.zip", &deflated},
        {"descriptor.zip", &descriptor}, {"several.zip", &several},
    };
    for (const auto& [name, writer] : seeds) {
        if (!writer->write(folder.filePath(QString::fromLatin1(name))))
            return 1;
    }
    return 0;
}
