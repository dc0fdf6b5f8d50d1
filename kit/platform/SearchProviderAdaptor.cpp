/*
 * Forwards the search provider's D-Bus calls to the index and returns its answers unchanged,
 * keeping no state but the reference to the index.
 */
#include "platform/SearchProviderAdaptor.h"

#include "platform/DBusSearchableIndex.h"

namespace tarvilo {

// The index becomes the QObject parent: Qt finds the adaptor among its children when the index is
// registered on the bus, and deletes it with the index.
SearchProviderAdaptor::SearchProviderAdaptor(DBusSearchableIndex& index)
    : QDBusAbstractAdaptor(&index), index_(index) {}

QStringList SearchProviderAdaptor::GetInitialResultSet(const QStringList& terms) {
    return index_.initialResultSet(terms);
}

QStringList SearchProviderAdaptor::GetSubsearchResultSet(const QStringList& previousResults,
                                                         const QStringList& terms) {
    return index_.subsearchResultSet(previousResults, terms);
}

QList<QVariantMap> SearchProviderAdaptor::GetResultMetas(const QStringList& identifiers) {
    return index_.resultMetas(identifiers);
}

void SearchProviderAdaptor::ActivateResult(const QString& identifier, const QStringList& terms,
                                           uint timestamp) {
    Q_UNUSED(terms);
    Q_UNUSED(timestamp);
    index_.activateResult(identifier);
}

// The terms are dropped, so the index only learns that a search was asked for.
void SearchProviderAdaptor::LaunchSearch(const QStringList& terms, uint timestamp) {
    Q_UNUSED(terms);
    Q_UNUSED(timestamp);
    index_.launchSearch();
}

} // namespace tarvilo
