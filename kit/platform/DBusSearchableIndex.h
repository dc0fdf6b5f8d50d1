#pragma once

#include "platform/SearchableIndex.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QVariantMap>

namespace tarvilo {

/// The search index kept by the process itself and offered to the desktop's search as the D-Bus object
/// "/com/brenmoor/tarvilo/SearchProvider" with the interface org.gnome.Shell.SearchProvider2, on the
/// connection given (the application's bus name is claimed elsewhere). An item is found when every search
/// term occurs in its title, one of its alternate names or one of its keywords, as `matches` compares them.
/// Without a connected bus it only keeps the items. Changes complete before the call returns and never fail.
///
/// Everything the bus sends is outside input: term lists longer than `maxTerms` or with a term longer than
/// `maxTermLength`, and identifier lists longer than `maxIdentifiers`, find nothing; identifiers are only
/// ever compared with the indexed ones, and an unknown one is ignored. Lives on the GUI thread; calls from
/// the bus arrive there.
class DBusSearchableIndex : public QObject, public SearchableIndex {
    Q_OBJECT

public:
    static constexpr const char* objectPath = "/com/brenmoor/tarvilo/SearchProvider";
    static constexpr const char* interfaceName = "org.gnome.Shell.SearchProvider2";
    static constexpr qsizetype maxTerms = 16;
    static constexpr qsizetype maxTermLength = 64;
    static constexpr qsizetype maxIdentifiers = 256;

    /// Whether the search term `term` occurs in the item text `text`.
    using TermMatcher = std::function<bool(const QString& term, const QString& text)>;

    /// Serves on `bus` at once when it is connected.
    DBusSearchableIndex(QDBusConnection bus, TermMatcher matches, SearchableIndexHandlers handlers,
                        QObject* parent = nullptr);
    ~DBusSearchableIndex() override;

    /// True while the object is registered on the bus.
    bool isServing() const { return serving_; }
    /// The indexed items, in the order they were first indexed.
    const std::vector<SearchableItem>& items() const { return items_; }

    void deleteSearchableItems(const QStringList& domainIdentifiers, Completion completion) override;
    void indexSearchableItems(const std::vector<SearchableItem>& items, Completion completion) override;

    // What the bus asks.

    /// The identifiers of the items that `terms` find, in index order.
    QStringList initialResultSet(const QStringList& terms) const;
    /// Those of `previousResults` that are indexed and that `terms` find, in their given order.
    QStringList subsearchResultSet(const QStringList& previousResults, const QStringList& terms) const;
    /// For each indexed one of `identifiers`, in their order: "id", "name" (the title) and "description".
    QList<QVariantMap> resultMetas(const QStringList& identifiers) const;
    /// Hands an indexed identifier to the continuation; ignores any other.
    void activateResult(const QString& identifier);
    void launchSearch();

private:
    bool acceptsTerms(const QStringList& terms) const;
    bool found(const SearchableItem& item, const QStringList& terms) const;
    const SearchableItem* item(const QString& identifier) const;

    QDBusConnection bus_;
    TermMatcher matches_;
    SearchableIndexHandlers handlers_;
    std::vector<SearchableItem> items_;
    bool serving_ = false;
};

} // namespace tarvilo
