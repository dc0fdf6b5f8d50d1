#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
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

    /// What keeps the texts that rows hand out as bytes alive.
    using Texts = std::shared_ptr<const void>;
    using Visit = std::function<void(std::size_t place, const QULJsonRow& row)>;

    /// Walks the rows of a file already read without keeping them, for files too large to hold a row
    /// object per row: `visit` gets each row in the order of the file with its place in what `parse` would
    /// return (a repeated row name gets the place of its first row). The row lives only during the call;
    /// the texts it hands out as bytes live as long as the returned value.
    ///
    /// The same file fails with the same error as with `parse` and decoding its rows in place order: JSON
    /// that is not well-formed throws `malformed` as `parse` does, before anything `visit` threw. A
    /// `VarozaVmportError` from `visit` is kept while the walk goes on, dropped when a later row of the same
    /// place is visited without one, and the kept error of the lowest place is thrown at the end.
    [[nodiscard]] static Texts forEach(QULSourceBytes source, const Visit& visit);

    /// The member name under which the row stands in the file.
    QString key() const;
    /// The same name as UTF-8 bytes.
    std::string_view keyBytes() const { return name_; }

    qint64 integer(std::string_view member) const;
    /// Absent or null reads as absent; any other value must be an integer.
    std::optional<qint64> optionalInteger(std::string_view member) const;
    QString string(std::string_view member) const;
    /// The same text as `string`, as UTF-8 bytes read in place (a text written with escapes is decoded once
    /// into storage of the file's texts).
    std::string_view stringBytes(std::string_view member) const;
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

    QULJsonRow(std::shared_ptr<Document> document, std::string_view rawKey, std::string_view name,
               std::vector<Member> members);

    template <class OnRow> static void scan(Document& document, std::vector<Member>& members, OnRow&& onRow);
    std::optional<std::string_view> find(std::string_view member) const;
    std::string_view required(std::string_view member) const;
    std::string_view requiredString(std::string_view member) const;
    [[noreturn]] void fail(std::string_view member, const QString& problem) const;

    std::shared_ptr<Document> document_;
    /// The name as written, quotes included.
    std::string_view rawKey_;
    /// The name decoded, as UTF-8.
    std::string_view name_;
    std::vector<Member> members_;
};

} // namespace tarvilo
