#pragma once

#include <QString>
#include <QStringList>

namespace tarvilo {

/// One item the application offers to the desktop's search: found by its title, names and keywords, and
/// handed back by its identifier when the user picks it.
struct SearchableItem {
    QString uniqueIdentifier;
    /// The group the item belongs to; a whole group is replaced at once.
    QString domainIdentifier;
    QString title;
    QString displayName;
    QStringList alternateNames;
    QStringList keywords;
    QString contentDescription;

    bool operator==(const SearchableItem&) const = default;
};

} // namespace tarvilo
