#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvilo {

struct QULSourceBytes;

/// One row of a QUL export JSON file (every such file is one object whose members are row objects), read
/// strictly: a required member that is missing, null or of another JSON type fails, integers must be whole
/// numbers within 64 bits, and members that are not asked for are ignored. Every failure is thrown as
/// `VarozaVmportError::malformed` with the text "<file>: <what went wrong>".
///
/// The whole file is checked to be well-formed JSON when it is read; a member's value is decoded only when
/// it is asked for, which keeps reading the large word files fast.
class QULJsonRow {
public:
    /// Reads the file at `path` whole and returns its rows in the order of the file (a repeated row name
    /// keeps its last row, in the place of its first). Throws `unreadableFile` with the file's last path
    /// component when it cannot be read, and `malformed` when it is not a JSON object of objects.
    static std::vector<QULJsonRow> readFile(const QString& path);
    /// The rows of a file already read; throws `malformed` as `readFile` does.
    static std::vector<QULJsonRow> parse(QULSourceBytes source);

    /// The member name under which the row stands in the file.
    const QString& key() const { return key_; }

    qint64 integer(std::string_view member) const;
    /// Absent or null reads as absent; any other value must be an integer.
    std::optional<qint64> optionalInteger(std::string_view member) const;
    QString string(std::string_view member) const;
    bool boolean(std::string_view member) const;
    /// An object whose members are all strings, as (name, value) pairs in the object's order.
    std::vector<std::pair<QString, QString>> stringMap(std::string_view member) const;

private:
    struct Document;
    /// A member of the row: its name and its value as raw JSON text inside the file's bytes.
    struct Member {
        std::string_view name;
        std::string_view value;
    };

    QULJsonRow(std::shared_ptr<const Document> document, QString key, std::vector<Member> members);

    std::optional<std::string_view> find(std::string_view member) const;
    std::string_view required(std::string_view member) const;
    [[noreturn]] void fail(std::string_view member, const QString& problem) const;

    std::shared_ptr<const Document> document_;
    QString key_;
    std::vector<Member> members_;
};

} // namespace tarvilo
