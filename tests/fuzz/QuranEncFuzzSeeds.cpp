// Writes a few answers of the translation service in its wire format as seeds of QuranEncDecodingFuzzer.

#include <QDir>
#include <QFile>
#include <cstdio>

// Takes one folder and writes the seeds straight into it, with no sub-folder per fuzzer. It
// returns 2 for a wrong command line and 1 when something cannot be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(corpus.path())) {
        return 1;
    }
    // Two translation lists, one of them empty, then two verse answers; the last has signed
    // numbers in its text fields.
    const QByteArray seeds[] = {
        R"j({"translations":[{"key":"indonesian_sabiq","language_iso_code":"id","version":"1.1",)j"
        R"j("last_update":1700000000,"title":"T","description":"D"}]})j",
        R"j({"translations":[]})j",
        R"j({"result":[{"sura":"1","aya":"1","translation":"Dengan nama Allah","footnotes":""},)j"
        R"j({"sura":"1","aya":"2","translation":"Segala puji6)","footnotes":"6) Catatan"}]})j",
        R"j({"result":[{"sura":"+7","aya":"-1","translation":"","footnotes":""}]})j",
    };
    int index = 0;
    for (const QByteArray& seed : seeds) {
        QFile file(corpus.filePath(QStringLiteral("seed-%1.json").arg(index++)));
        // A short write counts as a failure too, so a truncated seed is not passed over.
        if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size()) {
            return 1;
        }
    }
    return 0;
}
