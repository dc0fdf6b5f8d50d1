/*
 * Decodes the service's JSON answers in steps that narrow the data: envelope() parses the bytes
 * into one object, arrayMember() takes the named array out of it, and each element then becomes a
 * RemoteTranslation or a TranslationVerse. The first broken rule throws, so a caller gets the
 * whole list or nothing. The prefix handed down through the helpers tells in the error text which
 * of the two answers was at fault.
 */
#include "data/translation/QuranEncDecoding.h"

#include "data/text/DecimalInteger.h"
#include "data/translation/QuranEncError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace tarvilo {

namespace {

/// The one object of a JSON document; `prefix` and what was wrong otherwise.
QJsonObject envelope(const QByteArray& body, const QString& prefix) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        throw QuranEncError::malformedResponse(
            prefix +
            QStringLiteral("JSON tidak sah pada posisi %1: %2").arg(error.offset).arg(error.errorString()));
    }
    // Valid JSON can still have an array at the top: "[]" parses without error and is turned away
    // here.
    if (!document.isObject()) {
        throw QuranEncError::malformedResponse(prefix + QStringLiteral("dokumen bukan objek"));
    }
    return document.object();
}

QJsonArray arrayMember(const QJsonObject& object, const QString& name, const QString& prefix) {
    // constFind tells a missing member from one that is present as null. A null passes this test
    // and then fails the array test, so the two cases get different texts.
    const auto found = object.constFind(name);
    if (found == object.constEnd()) {
        throw QuranEncError::malformedResponse(prefix + QStringLiteral("kunci \"%1\" tidak ada").arg(name));
    }
    if (!found->isArray()) {
        throw QuranEncError::malformedResponse(prefix + QStringLiteral("kunci \"%1\" bukan larik").arg(name));
    }
    return found->toArray();
}

// The texts of one row as received. The numbers stay unparsed here so that verses() can check the
// shape of all rows first.
struct QuranEncRow {
    QString sura;
    QString aya;
    QString translation;
    QString footnotes;
};

// Checks the members in the order sura, aya, translation, footnotes and reports the first that
// fails. `index` counts from 0, so a fault in the first row reads "baris 0". An empty text is
// accepted here, since only presence and type are tested.
QuranEncRow decodeRow(const QJsonValue& value, qsizetype index) {
    const QString prefix = QStringLiteral("sura: ");
    if (!value.isObject()) {
        throw QuranEncError::malformedResponse(prefix + QStringLiteral("baris %1 bukan objek").arg(index));
    }
    const QJsonObject object = value.toObject();
    const auto text = [&](const QString& name) {
        const auto found = object.constFind(name);
        if (found == object.constEnd()) {
            throw QuranEncError::malformedResponse(
                prefix + QStringLiteral("baris %1: kunci \"%2\" tidak ada").arg(index).arg(name));
        }
        if (!found->isString()) {
            throw QuranEncError::malformedResponse(
                prefix + QStringLiteral("baris %1: kunci \"%2\" bukan teks").arg(index).arg(name));
        }
        return found->toString();
    };
    QuranEncRow row;
    row.sura = text(QStringLiteral("sura"));
    row.aya = text(QStringLiteral("aya"));
    row.translation = text(QStringLiteral("translation"));
    row.footnotes = text(QStringLiteral("footnotes"));
    return row;
}

} // namespace

std::vector<RemoteTranslation> QuranEncDecoding::translations(const QByteArray& body) {
    const QString prefix = QStringLiteral("list: ");
    const QJsonArray entries = arrayMember(envelope(body, prefix), QStringLiteral("translations"), prefix);
    std::vector<RemoteTranslation> list;
    list.reserve(std::size_t(entries.size()));
    for (const QJsonValue& entry : entries) {
        // An entry that breaks a rule throws out of the loop and the entries decoded before it are
        // dropped. An empty array gives an empty list, not an error.
        list.push_back(RemoteTranslation::fromJson(entry));
    }
    return list;
}

std::vector<TranslationVerse> QuranEncDecoding::verses(const QByteArray& body) {
    const QString prefix = QStringLiteral("sura: ");
    const QJsonArray result = arrayMember(envelope(body, prefix), QStringLiteral("result"), prefix);
    // Every row is decoded before any number is read, so a row of the wrong shape is reported as such
    // wherever it stands.
    std::vector<QuranEncRow> rows;
    rows.reserve(std::size_t(result.size()));
    for (qsizetype i = 0; i < result.size(); ++i) {
        rows.push_back(decodeRow(result.at(i), i));
    }
    std::vector<TranslationVerse> verses;
    verses.reserve(rows.size());
    for (QuranEncRow& row : rows) {
        const std::optional<qint64> sura = decimalInteger(row.sura);
        // `aya` is parsed only when `sura` was a number; one test then covers both, with one text
        // for either failure.
        const std::optional<qint64> aya = sura ? decimalInteger(row.aya) : std::nullopt;
        if (!sura || !aya) {
            throw QuranEncError::malformedResponse(QStringLiteral("nomor sura/aya bukan angka"));
        }
        // The texts are moved out of the row, which is not read again. The surah number comes from
        // the row, not from the request.
        verses.push_back(TranslationVerse{*sura, *aya, std::move(row.translation), std::move(row.footnotes)});
    }
    return verses;
}

} // namespace tarvilo
