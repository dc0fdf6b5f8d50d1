/*
 * Reads back what an interrupted transfer left on disk and decides whether it can continue. The
 * record supplies only the validator; the offset is the destination's present size, so the two
 * files belong together and are discarded together.
 */
#include "data/download/PartialDownload.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace tarvilo {

namespace {

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

QString PartialDownload::resumeRecordPath(const QString& destination) {
    return destination + QLatin1Char('.') + QLatin1String(recordExtension);
}

std::optional<PartialDownload::ResumePoint> PartialDownload::resumePoint(const QString& destination) {
    QFile record(resumeRecordPath(destination));
    if (!record.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // One byte more than the limit is requested, so a record of 4097 bytes or more is recognised
    // without reading it whole, while 4096 still pass.
    const QByteArray bytes = record.read(maximumRecordSize + 1);
    if (record.error() != QFileDevice::NoError || bytes.size() > maximumRecordSize) {
        return std::nullopt;
    }
    // Stateless makes a sequence cut off at the end an error too. The decoding happens on
    // conversion to QString, so hasError() must be asked afterwards.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    const QString validator = text.trimmed();
    // The validator goes back to the server as a header value; a line break inside it would start a
    // header of its own.
    if (validator.isEmpty() || hasControlCharacter(validator)) {
        return std::nullopt;
    }
    const QFileInfo file(destination);
    if (!file.isFile() || file.size() <= 0) {
        return std::nullopt;
    }
    return ResumePoint{file.size(), validator};
}

void discardPartialDownload(const QString& destination) {
    QFile::remove(destination);
    QFile::remove(PartialDownload::resumeRecordPath(destination));
}

} // namespace tarvilo
