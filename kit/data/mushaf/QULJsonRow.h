#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace tarvilo {

/// One row of a QUL export JSON file (every such file is one object whose members are row objects), read
/// strictly: a required member that is missing, null or of another JSON type fails, integers must be whole
/// numbers within 64 bits, and members that are not asked for are ignored. Every failure is thrown as
/// `VarozaVmportError::malformed` with the text "<file>: <what went wrong>".
class QULJsonRow {
public:
    QULJsonRow(QString fileName, QString key, QJsonObject object);

    /// Reads the file at `path` whole and returns its rows in the order of the object's members.
    /// Throws `unreadableFile` with the file's last path component when it cannot be read, and `malformed`
    /// when it is not a JSON object of objects.
    static std::vector<QULJsonRow> readFile(const QString& path);

    /// The member name under which the row stands in the file.
    const QString& key() const { return key_; }

    qint64 integer(const QString& member) const;
    /// Absent or null reads as absent; any other value must be an integer.
    std::optional<qint64> optionalInteger(const QString& member) const;
    QString string(const QString& member) const;
    bool boolean(const QString& member) const;
    /// An object whose members are all strings, as (name, value) pairs in the object's order.
    std::vector<std::pair<QString, QString>> stringMap(const QString& member) const;

private:
    QJsonValue required(const QString& member) const;
    [[noreturn]] void fail(const QString& member, const QString& problem) const;

    QString fileName_;
    QString key_;
    QJsonObject object_;
};

} // namespace tarvilo
