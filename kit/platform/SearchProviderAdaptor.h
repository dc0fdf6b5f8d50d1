#pragma once

#include <QDBusAbstractAdaptor>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace tarvilo {

class DBusSearchableIndex;

/// The org.gnome.Shell.SearchProvider2 interface of the application's search index. The bus checks the
/// argument types: a call with any other signature is answered with an error and reaches nothing.
class SearchProviderAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public:
    explicit SearchProviderAdaptor(DBusSearchableIndex& index);

public Q_SLOTS:
    QStringList GetInitialResultSet(const QStringList& terms);
    QStringList GetSubsearchResultSet(const QStringList& previousResults, const QStringList& terms);
    QList<QVariantMap> GetResultMetas(const QStringList& identifiers);
    void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
    void LaunchSearch(const QStringList& terms, uint timestamp);

private:
    DBusSearchableIndex& index_;
};

} // namespace tarvilo
