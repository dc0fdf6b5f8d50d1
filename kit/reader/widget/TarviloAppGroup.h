#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace tarvilo {

struct WidgetSnapshotFile;

/// The application group the application and the widget host share: its identifier, the groups this process
/// may use and the group's container folder. The identifier and the entitled group are compiled into both
/// programs from the build configuration.
namespace TarviloAppGroup {

/// The information value holding the group identifier: "TarviloAppGroupID".
extern const QString infoPlistKey;
/// The name of the list of groups a process is entitled to.
extern const QString entitlementKey;

/// The information values of this program (its "bundle"): the group identifier under `infoPlistKey`.
QVariantMap mainBundle();

/// The identifier under `infoPlistKey` in `bundle`, trimmed of spaces and tabs (not of line breaks); none
/// when absent, not a text or empty.
std::optional<QString> identifier(const QVariantMap& bundle);

/// Whether `identifier` is ten ASCII capital letters or digits, a dot and at least one more character.
bool hasTeamPrefix(const QString& identifier);

/// The groups this process is entitled to use.
QStringList entitledGroups();

/// The container folder of the bundle's group inside `dataFolder`: the folder named after the identifier,
/// when it has a team prefix, is entitled and names one plain folder. None otherwise.
std::optional<QString> containerDirectory(const QVariantMap& bundle, const QStringList& entitled,
                                          const QString& dataFolder);

/// The user's XDG data folder.
QString dataFolder();

/// The snapshot file in the container of `bundle`'s group, or none.
std::optional<WidgetSnapshotFile> snapshotFile(const QVariantMap& bundle);

} // namespace TarviloAppGroup

} // namespace tarvilo
