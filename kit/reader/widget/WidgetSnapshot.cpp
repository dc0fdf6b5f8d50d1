/*
 * Writes a widget snapshot as compact JSON and reads it back. Encoding copies the fields as they
 * stand, without checking ranges, while decoding sorts bad input into two kinds. A missing
 * required member or a wrong JSON type throws Malformed, which unwinds to `decode` and discards
 * the whole document; a well-formed number out of range costs only the part it belongs to, or is
 * clamped. The helpers build on each other: a member is looked up, its type checked, and the
 * record decoders then judge the ranges. They may throw, so they must run inside the try block of
 * `decode`.
 */
#include "reader/widget/WidgetSnapshot.h"

#include "data/library/LibraryStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <limits>

namespace tarvilo {

namespace {

// A difference between the two limits stops the build. With a larger library limit, `decodeKhatam`
// and `cycle` would silently lower a count that the library still holds.
static_assert(WidgetSnapshot::maxCompletedCount == LibraryStore::maxKhatamCount,
              "the widgets count khatams as far as the library does");

/// Thrown inside decoding when the document does not have the snapshot's form.
struct Malformed {};

// Both ends belong to the range.
bool within(qint64 value, qint64 low, qint64 high) {
    return value >= low && value <= high;
}

// Turns an out-of-range number into an absent one instead of failing, so a last-read ayah of 287
// (the limit is 286) loses the ayah and keeps the rest of the record. An absent value stays
// absent.
std::optional<qint64> within(std::optional<qint64> value, qint64 low, qint64 high) {
    return value && within(*value, low, high) ? value : std::nullopt;
}

// An explicit null is refused just like a missing member, since neither can fill a field that must
// have a value.
QJsonValue required(const QJsonObject& object, const QString& name) {
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull()) {
        throw Malformed{};
    }
    return value;
}

qint64 integer(const QJsonValue& value) {
    if (!value.isDouble()) {
        throw Malformed{};
    }
    // A number that is not integral or does not fit answers each default with itself.
    const qint64 low = value.toInteger(std::numeric_limits<qint64>::min());
    // Two different defaults are needed because one alone could also be a genuine value. 7 answers
    // 7 both times and passes; 2.5 answers the minimum, then the maximum, and is refused.
    const qint64 high = value.toInteger(std::numeric_limits<qint64>::max());
    if (low != high) {
        throw Malformed{};
    }
    return low;
}

QString text(const QJsonValue& value) {
    if (!value.isString()) {
        throw Malformed{};
    }
    return value.toString();
}

QJsonObject object(const QJsonValue& value) {
    if (!value.isObject()) {
        throw Malformed{};
    }
    return value.toObject();
}

QJsonArray array(const QJsonValue& value) {
    if (!value.isArray()) {
        throw Malformed{};
    }
    return value.toArray();
}

qint64 requiredInteger(const QJsonObject& object, const QString& name) {
    return integer(required(object, name));
}

QString requiredText(const QJsonObject& object, const QString& name) { return text(required(object, name)); }

// Only absence and null are forgiven here. A member that is present with the wrong type is
// returned, and makes the caller's type check throw.
std::optional<QJsonValue> optional(const QJsonObject& object, const QString& name) {
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    return value;
}

std::optional<qint64> optionalInteger(const QJsonObject& object, const QString& name) {
    const std::optional<QJsonValue> value = optional(object, name);
    return value ? std::optional<qint64>(integer(*value)) : std::nullopt;
}

// Every member is read, and so type-checked, before any range is judged. A wrong type therefore
// discards the document even when the page alone would have dropped the record.
std::optional<WidgetSnapshot::LastRead> decodeLastRead(const QJsonObject& json) {
    const WidgetSnapshot::LastRead last{
        requiredInteger(json, QStringLiteral("page")),
        requiredInteger(json, QStringLiteral("surah")),
        requiredText(json, QStringLiteral("surahName")),
        requiredText(json, QStringLiteral("surahNameArabic")),
        within(optionalInteger(json, QStringLiteral("ayah")), 1, WidgetSnapshot::maxAyah),
        within(optionalInteger(json, QStringLiteral("juz")), 1, WidgetSnapshot::juzCount)};
    // Page and surah carry the position, so one of them out of range (page 0 or 1001, say) drops
    // the record, whereas ayah and juz were already reduced to absent above.
    if (!within(last.page, 1, WidgetSnapshot::maxPage) ||
        !within(last.surah, 1, WidgetSnapshot::surahCount)) {
        return std::nullopt;
    }
    return last;
}

std::optional<WidgetSnapshot::Khatam> decodeKhatam(const QJsonObject& json) {
    const qint64 read = requiredInteger(json, QStringLiteral("readPages"));
    const qint64 total = requiredInteger(json, QStringLiteral("totalPages"));
    const qint64 completed = requiredInteger(json, QStringLiteral("completedCount"));
    // Must come before the clamp below: std::clamp requires its low bound not to exceed its high
    // one, which a negative total would break. A total of 0 passes and forces the read pages to 0.
    if (!within(total, 0, WidgetSnapshot::maxPage)) {
        return std::nullopt;
    }
    // With 604 pages in total, 700 read pages become 604 and -2 become 0.
    return WidgetSnapshot::Khatam{std::clamp<qint64>(read, 0, total), total,
                                  std::clamp<qint64>(completed, 0, WidgetSnapshot::maxCompletedCount)};
}

std::optional<WidgetSnapshot::DailyAyah> decodeDailyAyah(const QJsonObject& json) {
    WidgetSnapshot::DailyAyah daily;
    daily.date = requiredText(json, QStringLiteral("date"));
    daily.surah = requiredInteger(json, QStringLiteral("surah"));
    daily.ayah = requiredInteger(json, QStringLiteral("ayah"));
    daily.surahName = requiredText(json, QStringLiteral("surahName"));
    daily.page = requiredInteger(json, QStringLiteral("page"));
    daily.arabicText = requiredText(json, QStringLiteral("arabicText"));
    // Range failures are gathered in a flag rather than returned at once, so that the remaining
    // words and members are still type-checked. Otherwise a malformed member after a bad page
    // would go unnoticed, and the document would be accepted.
    bool pagesInRange = within(daily.page, 1, WidgetSnapshot::maxPage);
    // An empty array is accepted and leaves the ayah without glyph words; a missing one throws.
    for (const QJsonValue& value : array(required(json, QStringLiteral("words")))) {
        const QJsonObject word = object(value);
        daily.words.push_back({requiredInteger(word, QStringLiteral("page")),
                               requiredText(word, QStringLiteral("glyph")),
                               requiredText(word, QStringLiteral("text"))});
        // Checks each word's range only; it does not compare the word's page with the ayah's own.
        pagesInRange = pagesInRange && within(daily.words.back().page, 1, WidgetSnapshot::maxPage);
    }
    daily.translation = requiredText(json, QStringLiteral("translation"));
    daily.translator = requiredText(json, QStringLiteral("translator"));
    daily.attribution = requiredText(json, QStringLiteral("attribution"));
    if (!pagesInRange || !within(daily.surah, 1, WidgetSnapshot::surahCount) ||
        !within(daily.ayah, 1, WidgetSnapshot::maxAyah)) {
        return std::nullopt;
    }
    return daily;
}

// The words keep their order in the array, and `decodeDailyAyah` restores them in that order. The
// member names here must match the ones it asks for, all of which are required there.
QJsonObject encodeDailyAyah(const WidgetSnapshot::DailyAyah& daily) {
    QJsonArray words;
    for (const WidgetSnapshot::DailyAyah::Word& word : daily.words) {
        words.append(QJsonObject{{QStringLiteral("page"), word.page},
                                 {QStringLiteral("glyph"), word.glyph},
                                 {QStringLiteral("text"), word.text}});
    }
    return QJsonObject{{QStringLiteral("date"), daily.date},
                       {QStringLiteral("surah"), daily.surah},
                       {QStringLiteral("ayah"), daily.ayah},
                       {QStringLiteral("surahName"), daily.surahName},
                       {QStringLiteral("page"), daily.page},
                       {QStringLiteral("arabicText"), daily.arabicText},
                       {QStringLiteral("words"), words},
                       {QStringLiteral("translation"), daily.translation},
                       {QStringLiteral("translator"), daily.translator},
                       {QStringLiteral("attribution"), daily.attribution}};
}

} // namespace

// Clamping before adding keeps the sum from overflowing and the result within 1 to 1,000,001, even
// for a record that never went through `decode`. A count of -3 gives cycle 1.
qint64 WidgetSnapshot::Khatam::cycle() const {
    return std::clamp<qint64>(completedCount, 0, maxCompletedCount) + 1;
}

double WidgetSnapshot::Khatam::fraction() const {
    if (totalPages < 1) {
        return 0;
    }
    // The casts keep the division from truncating: 302 of 604 pages gives 0.5, where integers
    // would give 0.
    return std::min(1.0, static_cast<double>(readPages) / static_cast<double>(totalPages));
}

QString WidgetSnapshot::DailyAyah::reference() const {
    return QStringLiteral("QS. %1: %2").arg(surahName).arg(ayah);
}

QByteArray WidgetSnapshot::encoded() const {
    // QJsonObject keeps its members sorted by name, which gives the stable member order.
    QJsonObject json;
    // Written even when there are no entries, because `decode` requires the member and would
    // refuse a document without it.
    QJsonArray daily;
    for (const DailyAyah& entry : dailyAyahs) {
        daily.append(encodeDailyAyah(entry));
    }
    json.insert(QStringLiteral("dailyAyahs"), daily);
    if (khatam) {
        json.insert(QStringLiteral("khatam"), QJsonObject{{QStringLiteral("readPages"), khatam->readPages},
                                                          {QStringLiteral("totalPages"), khatam->totalPages},
                                                          {QStringLiteral("completedCount"), khatam->completedCount}});
    }
    if (lastRead) {
        QJsonObject last{{QStringLiteral("page"), lastRead->page},
                         {QStringLiteral("surah"), lastRead->surah},
                         {QStringLiteral("surahName"), lastRead->surahName},
                         {QStringLiteral("surahNameArabic"), lastRead->surahNameArabic}};
        // An absent ayah or juz is left out rather than written as null, which keeps the bytes the
        // same for equal snapshots.
        if (lastRead->ayah) {
            last.insert(QStringLiteral("ayah"), *lastRead->ayah);
        }
        if (lastRead->juz) {
            last.insert(QStringLiteral("juz"), *lastRead->juz);
        }
        json.insert(QStringLiteral("lastRead"), last);
    }
    if (theme) {
        json.insert(QStringLiteral("theme"), theme->rawValue());
    }
    // The stored version is written, not `currentVersion`; a snapshot carrying another number
    // encodes but does not decode.
    json.insert(QStringLiteral("version"), version);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// The function is noexcept, so an exception that got past the catch-all below would end the
// program. That is why it catches everything and not just Malformed.
std::optional<WidgetSnapshot> WidgetSnapshot::decode(const QByteArray& bytes) noexcept {
    try {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        // Valid JSON whose top level is an array is refused too.
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            return std::nullopt;
        }
        const QJsonObject json = document.object();
        WidgetSnapshot snapshot;
        snapshot.version = requiredInteger(json, QStringLiteral("version"));
        // Checked before the other members are read, so a document of another version is not
        // judged by this version's rules.
        if (snapshot.version != currentVersion) {
            return std::nullopt;
        }
        if (const std::optional<QJsonValue> theme = optional(json, QStringLiteral("theme"))) {
            snapshot.theme = ReadingTheme::fromJson(*theme);
            // A theme that is present but not recognised discards the whole document, unlike an
            // out-of-range number, which costs only its own part.
            if (!snapshot.theme) {
                return std::nullopt;
            }
        }
        // Two outcomes leave the position absent, no member and a page or surah out of range; a
        // value that is not an object throws instead.
        if (const std::optional<QJsonValue> last = optional(json, QStringLiteral("lastRead"))) {
            snapshot.lastRead = decodeLastRead(object(*last));
        }
        if (const std::optional<QJsonValue> khatam = optional(json, QStringLiteral("khatam"))) {
            snapshot.khatam = decodeKhatam(object(*khatam));
        }
        for (const QJsonValue& value : array(required(json, QStringLiteral("dailyAyahs")))) {
            // Entries are dropped one by one, so a single out-of-range ayah leaves the other days
            // in place and in order.
            if (std::optional<DailyAyah> daily = decodeDailyAyah(object(value))) {
                snapshot.dailyAyahs.push_back(std::move(*daily));
            }
        }
        return snapshot;
    } catch (...) {
        // Malformed documents, and anything that fails on the way, are no snapshot.
        return std::nullopt;
    }
}

// Compares the key text exactly and hands out a copy. When two entries carry the same date, the
// earlier one wins.
std::optional<WidgetSnapshot::DailyAyah> WidgetSnapshot::dailyAyah(const QString& dayKey) const {
    const auto found = std::find_if(dailyAyahs.begin(), dailyAyahs.end(),
                                    [&](const DailyAyah& entry) { return entry.date == dayKey; });
    return found == dailyAyahs.end() ? std::nullopt : std::optional<DailyAyah>(*found);
}

} // namespace tarvilo
