/*
 * Derives the text id and the target page of a search list entry from whichever alternative its
 * variant holds. The ids are what SearchModel stores as its selection and compares against a
 * rebuilt list, so they depend only on the entry's content, not on its position.
 */
#include "reader/search/SearchItem.h"

namespace tarvilo {

namespace {

QString ayahId(const QString& prefix, const MushafAyahKey& key) {
    return prefix + QLatin1Char('-') + QString::number(key.surah) + QLatin1Char('-') +
           QString::number(key.ayah);
}

} // namespace

QString SearchItem::toRawValue(Kind kind) {
    switch (kind) {
    case Kind::reference:
        return QStringLiteral("reference");
    case Kind::surah:
        return QStringLiteral("surah");
    case Kind::arabic:
        return QStringLiteral("arabic");
    case Kind::translation:
        return QStringLiteral("translation");
    }
    // Reached only by a value outside the enumerators; it gives a null string.
    return {};
}

std::optional<SearchItem::Kind> SearchItem::kindFromRawValue(const QString& rawValue) {
    // Tries each kind through toRawValue, so the spellings live in one place. The comparison is
    // exact, including case.
    for (Kind kind : {Kind::reference, Kind::surah, Kind::arabic, Kind::translation}) {
        if (toRawValue(kind) == rawValue) {
            return kind;
        }
    }
    return std::nullopt;
}

QString SearchItem::id() const {
    if (const Reference* item = as<Reference>()) {
        return ayahId(QStringLiteral("reference"),
                      MushafAyahKey(item->reference.surah.number, item->reference.ayah));
    }
    if (const Surah* item = as<Surah>()) {
        return QStringLiteral("surah-") + QString::number(item->surah.number);
    }
    if (const Ayah* item = as<Ayah>()) {
        // The kind is part of the id, so an ayah found in both texts yields two entries:
        // "arabic-2-255" and "translation-2-255".
        return ayahId(toRawValue(item->kind), item->hit.ayah);
    }
    if (const Root* item = as<Root>()) {
        // SearchModel::leaveRoot builds this same text by hand; change both together.
        return QStringLiteral("root-") + QString::number(item->match.root.id);
    }
    // The last remaining alternative. A new one added to Value without its own branch above would
    // make std::get throw here.
    return ayahId(QStringLiteral("root-ayah"), std::get<RootAyah>(value_).ayah.ayah);
}

std::optional<qint64> SearchItem::page() const {
    if (const Reference* item = as<Reference>()) {
        return item->page;
    }
    if (const Surah* item = as<Surah>()) {
        return item->surah.startPage;
    }
    if (const Ayah* item = as<Ayah>()) {
        return item->hit.page;
    }
    if (const RootAyah* item = as<RootAyah>()) {
        return item->ayah.page;
    }
    return std::nullopt;
}

} // namespace tarvilo
