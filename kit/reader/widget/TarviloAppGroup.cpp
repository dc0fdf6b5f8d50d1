/*
 * Works out the folder, and then the snapshot file, that programs of one application group share.
 * The compiled-in TARVILO_APP_GROUP_ID feeds both the information map and the entitled list;
 * snapshotFile passes these and the user's data folder to containerDirectory, which reads the
 * identifier back and checks it. A failed check gives none, with no other folder tried in its
 * place.
 */
#include "reader/widget/TarviloAppGroup.h"

#include "reader/widget/WidgetSnapshotFile.h"

#include <QDir>
#include <QStandardPaths>

namespace tarvilo::TarviloAppGroup {

const QString infoPlistKey = QStringLiteral("TarviloAppGroupID");
const QString entitlementKey = QStringLiteral("com.apple.security.application-groups");

namespace {

/// Spaces and tabs, not line breaks.
bool isHorizontalSpace(QChar character) {
    return character == QLatin1Char('\t') || character.category() == QChar::Separator_Space;
}

/// A name that stays one folder inside its parent.
bool isPlainFolderName(const QString& name) {
    // Separators and the two dot names would let a joined path leave its parent folder, and a null
    // character would cut the path short in system calls.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

QVariantMap mainBundle() { return {{infoPlistKey, QStringLiteral(TARVILO_APP_GROUP_ID)}}; }

std::optional<QString> identifier(const QVariantMap& bundle) {
    const QVariant value = bundle.value(infoPlistKey);
    // Only a real text counts: toString would also convert a number, turning 5 into "5".
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    QString text = value.toString();
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isHorizontalSpace(text.at(start))) {
        ++start;
    }
    // Text made only of blanks was used up by the first loop, so start equals end here and the
    // result is none.
    while (end > start && isHorizontalSpace(text.at(end - 1))) {
        --end;
    }
    text = text.mid(start, end - start);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

bool hasTeamPrefix(const QString& identifier) {
    const qsizetype dot = identifier.indexOf(QLatin1Char('.'));
    // The dot must stand at index 10 with something after it: "ABCDE12345.x" passes, while
    // "ABCDE12345." has size 11 and fails.
    if (dot != 10 || dot + 1 >= identifier.size()) {
        return false;
    }
    for (qsizetype index = 0; index < dot; ++index) {
        const QChar character = identifier.at(index);
        // Plain range comparisons keep out the non-ASCII capitals and digits that QChar's own
        // isUpper and isDigit accept.
        const bool capital = character >= QLatin1Char('A') && character <= QLatin1Char('Z');
        const bool digit = character >= QLatin1Char('0') && character <= QLatin1Char('9');
        if (!capital && !digit) {
            return false;
        }
    }
    return true;
}

QStringList entitledGroups() { return {QStringLiteral(TARVILO_APP_GROUP_ID)}; }

std::optional<QString> containerDirectory(const QVariantMap& bundle, const QStringList& entitled,
                                          const QString& dataFolder) {
    const std::optional<QString> group = identifier(bundle);
    // The group is tested before it is dereferenced. A team prefix alone still admits
    // "ABCDE12345.a/b", which the folder name check refuses. An empty data folder is refused
    // because QDir would take it as the current directory.
    if (!group || !hasTeamPrefix(*group) || !entitled.contains(*group) || !isPlainFolderName(*group) ||
        dataFolder.isEmpty()) {
        return std::nullopt;
    }
    return QDir(dataFolder).filePath(*group);
}

// The generic location carries no application name, so differently named programs of one user get
// the same folder.
QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

std::optional<WidgetSnapshotFile> snapshotFile(const QVariantMap& bundle) {
    const std::optional<QString> folder = containerDirectory(bundle, entitledGroups(), dataFolder());
    return folder ? std::optional<WidgetSnapshotFile>(WidgetSnapshotFile::inDirectory(*folder)) : std::nullopt;
}

} // namespace tarvilo::TarviloAppGroup
