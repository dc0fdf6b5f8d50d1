// Feeds arbitrary bytes to both decoders of the translation service's answers and checks what must hold
// whatever the input: a decoder either returns or throws malformedResponse with its own prefix, and what it
// returns survives being written back in the wire format and decoded again unchanged.

#include "FuzzRequire.h"
#include "data/translation/QuranEncDecoding.h"
#include "data/translation/QuranEncError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

namespace {

QByteArray encodeList(const std::vector<RemoteTranslation>& list) {
    QJsonArray entries;
    for (const RemoteTranslation& entry : list) {
        entries.append(QJsonObject{{QStringLiteral("key"), entry.key},
                                   {QStringLiteral("language_iso_code"), entry.languageCode},
                                   {QStringLiteral("version"), entry.version},
                                   {QStringLiteral("last_update"), entry.lastUpdate},
                                   {QStringLiteral("title"), entry.title},
                                   {QStringLiteral("description"), entry.description}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("translations"), entries}})
        .toJson(QJsonDocument::Compact);
}

QByteArray encodeVerses(const std::vector<TranslationVerse>& verses) {
    QJsonArray rows;
    for (const TranslationVerse& verse : verses) {
        rows.append(QJsonObject{{QStringLiteral("sura"), QString::number(verse.sura)},
                                {QStringLiteral("aya"), QString::number(verse.aya)},
                                {QStringLiteral("translation"), verse.text},
                                {QStringLiteral("footnotes"), verse.footnotes}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("result"), rows}}).toJson(QJsonDocument::Compact);
}

bool malformedWith(const QuranEncError& error, const QString& prefix) {
    return error.kind == QuranEncError::Kind::malformedResponse && error.detail.startsWith(prefix);
}

/// Integers written as JSON numbers survive a round trip only within a double's exact range.
bool exactInDouble(qint64 value) {
    return value >= -(qint64(1) << 53) && value <= (qint64(1) << 53);
}

/// Lone surrogates (possible through JSON escapes) do not survive UTF-8; other text does.
bool writable(const QString& text) {
    return text.isValidUtf16();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));

    try {
        const std::vector<RemoteTranslation> list = QuranEncDecoding::translations(body);
        bool exact = true;
        for (const RemoteTranslation& entry : list) {
            exact = exact && exactInDouble(entry.lastUpdate) && writable(entry.key) &&
                    writable(entry.languageCode) && writable(entry.version) && writable(entry.title) &&
                    writable(entry.description);
        }
        if (exact) {
            require(QuranEncDecoding::translations(encodeList(list)) == list, "list round trip");
        }
    } catch (const QuranEncError& error) {
        require(malformedWith(error, QStringLiteral("list: ")), "list error");
    }

    try {
        const std::vector<TranslationVerse> verses = QuranEncDecoding::verses(body);
        const bool exact = std::all_of(verses.begin(), verses.end(), [](const TranslationVerse& verse) {
            return writable(verse.text) && writable(verse.footnotes);
        });
        require(!exact || QuranEncDecoding::verses(encodeVerses(verses)) == verses, "surah round trip");
    } catch (const QuranEncError& error) {
        require(malformedWith(error, QStringLiteral("sura: ")) ||
                    error.detail == QStringLiteral("nomor sura/aya bukan angka"),
                "surah error");
    }
    return 0;
}
