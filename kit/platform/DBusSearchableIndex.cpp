/*
 * Keeps searchable items in a vector and answers the desktop's search from it. The constructor
 * attaches an adaptor and registers this object on the bus. A search starts with the initial
 * result set, is narrowed by filtering earlier results, and goes on to metadata and activation by
 * identifier. Each of these reads the same vector, so an item deleted in between simply drops out
 * of the later answers.
 */
#include "platform/DBusSearchableIndex.h"

#include "platform/SearchProviderAdaptor.h"

#include <QDBusMetaType>
#include <algorithm>

namespace tarvilo {

DBusSearchableIndex::DBusSearchableIndex(QDBusConnection bus, TermMatcher matches,
                                         SearchableIndexHandlers handlers, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), matches_(std::move(matches)), handlers_(std::move(handlers)) {
    // The metas are an array of dictionaries ("aa{sv}").
    qDBusRegisterMetaType<QList<QVariantMap>>();
    // Created before the registration below, which exports the adaptors attached to this object.
    new SearchProviderAdaptor(*this);
    if (bus_.isConnected()) {
        serving_ =
            bus_.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAdaptors);
    }
}

DBusSearchableIndex::~DBusSearchableIndex() {
    // Only a registration that succeeded is undone, so an object that another owner holds at this
    // path stays.
    if (serving_) {
        bus_.unregisterObject(QString::fromLatin1(objectPath));
    }
}

void DBusSearchableIndex::deleteSearchableItems(const QStringList& domainIdentifiers, Completion completion) {
    std::erase_if(items_, [&](const SearchableItem& item) {
        return domainIdentifiers.contains(item.domainIdentifier);
    });
    // An empty completion is allowed; calling an empty std::function would throw.
    if (completion) {
        completion(std::nullopt);
    }
}

void DBusSearchableIndex::indexSearchableItems(const std::vector<SearchableItem>& items,
                                               Completion completion) {
    // An item with a known identifier is overwritten in place and keeps its position in the
    // results. The lookup also sees items added earlier in this call, so of two with the same
    // identifier in one batch the later one wins.
    for (const SearchableItem& added : items) {
        const auto existing = std::find_if(items_.begin(), items_.end(), [&](const SearchableItem& item) {
            return item.uniqueIdentifier == added.uniqueIdentifier;
        });
        if (existing != items_.end()) {
            *existing = added;
        } else {
            items_.push_back(added);
        }
    }
    if (completion) {
        completion(std::nullopt);
    }
}

QStringList DBusSearchableIndex::initialResultSet(const QStringList& terms) const {
    QStringList results;
    if (!acceptsTerms(terms)) {
        return results;
    }
    for (const SearchableItem& candidate : items_) {
        if (found(candidate, terms)) {
            results.append(candidate.uniqueIdentifier);
        }
    }
    return results;
}

QStringList DBusSearchableIndex::subsearchResultSet(const QStringList& previousResults,
                                                    const QStringList& terms) const {
    QStringList results;
    // The limits are checked before any item is compared, which bounds the work one call can
    // cause.
    if (!acceptsTerms(terms) || previousResults.size() > maxIdentifiers) {
        return results;
    }
    for (const QString& identifier : previousResults) {
        const SearchableItem* candidate = item(identifier);
        // Identifiers deleted since the earlier search give null and are skipped; one that is
        // repeated in the input is returned once.
        if (candidate != nullptr && found(*candidate, terms) && !results.contains(identifier)) {
            results.append(identifier);
        }
    }
    return results;
}

QList<QVariantMap> DBusSearchableIndex::resultMetas(const QStringList& identifiers) const {
    QList<QVariantMap> metas;
    // Exactly 256 identifiers are still answered; 257 give an empty list, not a shortened one.
    if (identifiers.size() > maxIdentifiers) {
        return metas;
    }
    for (const QString& identifier : identifiers) {
        if (const SearchableItem* known = item(identifier)) {
            metas.append(QVariantMap{{QStringLiteral("id"), known->uniqueIdentifier},
                                     {QStringLiteral("name"), known->title},
                                     {QStringLiteral("description"), known->contentDescription}});
        }
    }
    return metas;
}

void DBusSearchableIndex::activateResult(const QString& identifier) {
    const SearchableItem* known = item(identifier);
    if (known != nullptr && handlers_.continueItem) {
        // A copy: the handler may change the index.
        const QString picked = known->uniqueIdentifier;
        handlers_.continueItem(picked);
    }
}

void DBusSearchableIndex::launchSearch() {
    if (handlers_.launchSearch) {
        handlers_.launchSearch();
    }
}

// No terms must be refused here: `found()` requires all terms to match, which holds for an empty
// list, so every item would be returned. Length counts UTF-16 units, so 64 pass and 65 reject the
// whole query.
bool DBusSearchableIndex::acceptsTerms(const QStringList& terms) const {
    return !terms.isEmpty() && terms.size() <= maxTerms &&
           std::all_of(terms.begin(), terms.end(),
                       [](const QString& term) { return term.size() <= maxTermLength; });
}

// Each term may match in a different field: of two terms, one can occur in the title and the other
// in a keyword. Without a matcher nothing is found, since calling an empty one would throw.
bool DBusSearchableIndex::found(const SearchableItem& candidate, const QStringList& terms) const {
    if (!matches_) {
        return false;
    }
    return std::all_of(terms.begin(), terms.end(), [&](const QString& term) {
        const auto occurs = [&](const QString& text) { return matches_(term, text); };
        return occurs(candidate.title) ||
               std::any_of(candidate.alternateNames.begin(), candidate.alternateNames.end(), occurs) ||
               std::any_of(candidate.keywords.begin(), candidate.keywords.end(), occurs);
    });
}

// The pointer leads into `items_` and is valid only until the index changes, so callers use it at
// once and do not store it.
const SearchableItem* DBusSearchableIndex::item(const QString& identifier) const {
    const auto known = std::find_if(items_.begin(), items_.end(), [&](const SearchableItem& candidate) {
        return candidate.uniqueIdentifier == identifier;
    });
    return known != items_.end() ? &*known : nullptr;
}

} // namespace tarvilo
