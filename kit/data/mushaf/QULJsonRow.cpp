#include "data/mushaf/QULJsonRow.h"

#include "data/mushaf/QULSourceBytes.h"
#include "data/mushaf/VarozaVmportError.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

namespace tarvilo {

struct QULJsonRow::Document {
    QByteArray bytes;
    QString fileName;
    /// Names and texts written with escapes, decoded, so that rows can refer to them like to the others.
    std::deque<std::string> decoded;
};

namespace {

[[noreturn]] void failFile(const QString& fileName, const QString& error) {
    throw VarozaVmportError::malformed(fileName + QStringLiteral(": ") + error);
}

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct SyntaxError {
    std::size_t offset;
    const char* reason;
};

// Checks JSON text (RFC 8259, UTF-8) while walking it, and hands out the raw text of strings and values.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::size_t position() const { return position_; }
    bool atEnd() {
        skipWhitespace();
        return position_ == text_.size();
    }
    bool next(char c) {
        skipWhitespace();
        return position_ < text_.size() && text_[position_] == c;
    }

    // Walks the members of the object that starts here. `member(name)` gets the raw text of each name
    // (quotes included) and must walk the member's value.
    template <class Member> void object(Member&& member) {
        expect('{', "diharapkan '{'");
        enter();
        if (!next('}')) {
            do {
                skipWhitespace();
                const std::string_view name = string();
                expect(':', "diharapkan ':'");
                member(name);
            } while (consume(','));
        }
        expect('}', "diharapkan ',' atau '}'");
        --depth_;
    }

    // The raw text of the value that starts here.
    std::string_view value() {
        skipWhitespace();
        const std::size_t start = position_;
        if (position_ == text_.size()) {
            throw SyntaxError{position_, "nilai terpotong"};
        }
        switch (text_[position_]) {
        case '{':
            object([this](std::string_view) { value(); });
            break;
        case '[':
            array();
            break;
        case '"':
            string();
            break;
        case 't':
            literal("true");
            break;
        case 'f':
            literal("false");
            break;
        case 'n':
            literal("null");
            break;
        default:
            number();
        }
        return text_.substr(start, position_ - start);
    }

    // The raw text of the string that starts here, quotes included.
    std::string_view string() {
        const std::size_t start = position_;
        if (position_ >= text_.size() || text_[position_] != '"') {
            throw SyntaxError{position_, "diharapkan teks"};
        }
        ++position_;
        while (true) {
            if (position_ >= text_.size()) {
                throw SyntaxError{start, "teks tidak ditutup"};
            }
            const auto c = static_cast<unsigned char>(text_[position_]);
            if (c == '"') {
                ++position_;
                return text_.substr(start, position_ - start);
            }
            if (c < 0x20) {
                throw SyntaxError{position_, "karakter kendali di dalam teks"};
            }
            if (c == '\\') {
                escape();
            } else if (c < 0x80) {
                ++position_;
            } else {
                multiByte();
            }
        }
    }

private:
    static constexpr int maximumDepth = 256;

    void skipWhitespace() {
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
                return;
            }
            ++position_;
        }
    }

    bool consume(char c) {
        if (next(c)) {
            ++position_;
            return true;
        }
        return false;
    }

    void expect(char c, const char* reason) {
        if (!consume(c)) {
            throw SyntaxError{position_, reason};
        }
    }

    void enter() {
        if (++depth_ > maximumDepth) {
            throw SyntaxError{position_, "susunan terlalu dalam"};
        }
    }

    void array() {
        expect('[', "diharapkan '['");
        enter();
        if (!next(']')) {
            do {
                value();
            } while (consume(','));
        }
        expect(']', "diharapkan ',' atau ']'");
        --depth_;
    }

    void literal(std::string_view word) {
        if (text_.substr(position_, word.size()) != word) {
            throw SyntaxError{position_, "nilai tidak dikenal"};
        }
        position_ += word.size();
    }

    bool digit() const {
        return position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9';
    }

    void digits() {
        if (!digit()) {
            throw SyntaxError{position_, "angka tidak sah"};
        }
        while (digit()) {
            ++position_;
        }
    }

    void number() {
        if (text_[position_] == '-') {
            ++position_;
        }
        if (position_ < text_.size() && text_[position_] == '0') {
            ++position_;
        } else {
            digits();
        }
        if (position_ < text_.size() && text_[position_] == '.') {
            ++position_;
            digits();
        }
        if (position_ < text_.size() && (text_[position_] == 'e' || text_[position_] == 'E')) {
            ++position_;
            if (position_ < text_.size() && (text_[position_] == '+' || text_[position_] == '-')) {
                ++position_;
            }
            digits();
        }
    }

    void escape() {
        ++position_;
        if (position_ >= text_.size()) {
            throw SyntaxError{position_, "teks tidak ditutup"};
        }
        const char c = text_[position_++];
        if (c == 'u') {
            for (int i = 0; i < 4; ++i, ++position_) {
                if (position_ >= text_.size() ||
                    !std::isxdigit(static_cast<unsigned char>(text_[position_]))) {
                    throw SyntaxError{position_, "escape \\u tidak sah"};
                }
            }
        } else if (std::string_view("\"\\/bfnrt").find(c) == std::string_view::npos) {
            throw SyntaxError{position_ - 1, "escape tidak sah"};
        }
    }

    // One UTF-8 sequence of two to four bytes: no overlong forms, no surrogates, nothing above U+10FFFF.
    void multiByte() {
        const auto lead = static_cast<unsigned char>(text_[position_]);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            throw SyntaxError{position_, "UTF-8 tidak sah"};
        }
        for (int i = 1; i < length; ++i) {
            const std::size_t at = position_ + static_cast<std::size_t>(i);
            const auto c = at < text_.size() ? static_cast<unsigned char>(text_[at]) : 0;
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) {
                throw SyntaxError{position_, "UTF-8 tidak sah"};
            }
        }
        position_ += static_cast<std::size_t>(length);
    }

    std::string_view text_;
    std::size_t position_ = 0;
    int depth_ = 0;
};

// The text of a scanned string (quotes included), its escapes resolved.
QString decodeString(std::string_view raw) {
    const std::string_view inner = raw.substr(1, raw.size() - 2);
    if (inner.find('\\') == std::string_view::npos) {
        return utf8(inner);
    }
    QString text;
    text.reserve(static_cast<qsizetype>(inner.size()));
    std::size_t run = 0;
    for (std::size_t i = 0; i < inner.size();) {
        if (inner[i] != '\\') {
            ++i;
            continue;
        }
        text += utf8(inner.substr(run, i - run));
        const char c = inner[i + 1];
        i += 2;
        switch (c) {
        case 'b':
            text += u'\b';
            break;
        case 'f':
            text += u'\f';
            break;
        case 'n':
            text += u'\n';
            break;
        case 'r':
            text += u'\r';
            break;
        case 't':
            text += u'\t';
            break;
        case 'u': {
            unsigned int unit = 0;
            std::from_chars(inner.data() + i, inner.data() + i + 4, unit, 16);
            text += QChar(static_cast<char16_t>(unit));
            i += 4;
            break;
        }
        default: // '"', '\\' and '/' stand for themselves
            text += QLatin1Char(c);
        }
        run = i;
    }
    text += utf8(inner.substr(run));
    return text;
}

// A JSON number that is a whole number representable in 64 bits (1, -3, 2.0, 1e3; not 1.5 or 1e30).
std::optional<qint64> wholeNumber(std::string_view raw) {
    if (raw.empty() || (raw.front() != '-' && (raw.front() < '0' || raw.front() > '9'))) {
        return std::nullopt;
    }
    const char* end = raw.data() + raw.size();
    if (raw.find_first_of(".eE") == std::string_view::npos) {
        qint64 value = 0;
        const auto [last, error] = std::from_chars(raw.data(), end, value);
        if (error == std::errc() && last == end) {
            return value;
        }
    }
    double value = 0;
    const auto [last, error] = std::from_chars(raw.data(), end, value);
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (error != std::errc() || last != end || !std::isfinite(value) || value != std::trunc(value) ||
        value < -limit || value >= limit) {
        return std::nullopt;
    }
    return static_cast<qint64>(value);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `name` comes after `previous` in an order where a run of digits compares with another by its
// length and then by its bytes, and every other byte by its value: "1:1:9" comes before "1:1:10", as the
// export files list their rows. Names that differ never tie, so names that each come after the one before
// are all different.
bool comesAfter(std::string_view previous, std::string_view name) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous.size() && j < name.size()) {
        if (isDigit(previous[i]) && isDigit(name[j])) {
            // Both stand at the start of a run of digits: anything before them was equal byte by byte, and
            // a run is passed whole on both sides.
            std::size_t previousEnd = i;
            while (previousEnd < previous.size() && isDigit(previous[previousEnd])) {
                ++previousEnd;
            }
            std::size_t nameEnd = j;
            while (nameEnd < name.size() && isDigit(name[nameEnd])) {
                ++nameEnd;
            }
            const std::string_view previousRun = previous.substr(i, previousEnd - i);
            const std::string_view nameRun = name.substr(j, nameEnd - j);
            if (previousRun.size() != nameRun.size()) {
                return previousRun.size() < nameRun.size();
            }
            if (const int order = previousRun.compare(nameRun); order != 0) {
                return order < 0;
            }
            i = previousEnd;
            j = nameEnd;
        } else if (previous[i] != name[j]) {
            return static_cast<unsigned char>(previous[i]) < static_cast<unsigned char>(name[j]);
        } else {
            ++i;
            ++j;
        }
    }
    return previous.size() - i < name.size() - j;
}

// The places of the row names met so far. While each name comes after the one before (as in the export
// files), all are different and each takes the next place without a lookup. From the first name that does
// not, the names are found by open addressing over their hashes: a file of a hundred thousand rows would
// otherwise cost a node and an allocation per row. A slot holds a place and part of the name's hash, so that
// a new name (the usual case) is mostly told apart by the table alone.
class PlaceIndex {
public:
    /// Room for about `expected` names: a table, once needed, is made at its final size instead of growing
    /// through every size below it, each made afresh.
    explicit PlaceIndex(std::size_t expected) : expected_(expected) { names_.reserve(expected); }

    /// The place of `name` and whether it is new; a new name takes the next place.
    std::pair<std::size_t, bool> place(std::string_view name) {
        if (slots_.empty()) {
            if (names_.empty() || comesAfter(names_.back(), name)) {
                return {add(name), true};
            }
            makeSlots();
        }
        if (2 * (names_.size() + 1) > slots_.size()) {
            grow();
        }
        const std::size_t hash = std::hash<std::string_view>{}(name);
        const auto check = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            Slot& entry = slots_[slot];
            if (entry.place == 0) {
                const std::size_t place = add(name);
                entry = {static_cast<std::uint32_t>(names_.size()), check};
                return {place, true};
            }
            if (entry.check == check && names_[entry.place - 1] == name) {
                return {entry.place - 1, false};
            }
        }
    }

private:
    struct Slot {
        /// The place plus one; 0 for an empty slot.
        std::uint32_t place = 0;
        /// The upper half of the name's hash.
        std::uint32_t check = 0;
    };

    std::size_t add(std::string_view name) {
        if (names_.size() >= std::numeric_limits<std::uint32_t>::max() - 1) {
            throw std::length_error("too many rows");
        }
        names_.push_back(name);
        return names_.size() - 1;
    }

    void makeSlots() {
        std::size_t size = 64;
        while (size < 2 * std::max(expected_, names_.size() + 1)) {
            size *= 2;
        }
        fill(size);
    }

    void grow() { fill(std::max<std::size_t>(64, 2 * slots_.size())); }

    /// Makes the table `size` slots large and enters every name met so far.
    void fill(std::size_t size) {
        slots_.assign(size, Slot{});
        mask_ = slots_.size() - 1;
        for (std::size_t index = 0; index < names_.size(); ++index) {
            const std::size_t hash = std::hash<std::string_view>{}(names_[index]);
            std::size_t slot = hash & mask_;
            while (slots_[slot].place != 0) {
                slot = (slot + 1) & mask_;
            }
            slots_[slot] = {static_cast<std::uint32_t>(index + 1), static_cast<std::uint32_t>(hash >> 32)};
        }
    }

    std::size_t expected_ = 0;
    /// The names by place.
    std::vector<std::string_view> names_;
    /// Empty while the names come in order; then a power of two in size, at least twice the number of names.
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

} // namespace

QULJsonRow::QULJsonRow(std::shared_ptr<Document> document, std::string_view rawKey, std::string_view name,
                       std::vector<Member> members)
    : document_(std::move(document)), rawKey_(rawKey), name_(name), members_(std::move(members)) {}

// Walks the rows of the document, filling `members` with each row's members before calling
// `onRow(place, added, rawKey, name)`: `place` is the row's index among the distinct row names, `added` false
// for a repeated name.
template <class OnRow>
void QULJsonRow::scan(Document& document, std::vector<Member>& members, OnRow&& onRow) {
    const std::string_view text(document.bytes.constData(), static_cast<std::size_t>(document.bytes.size()));
    const auto nameOf = [&](std::string_view raw) -> std::string_view {
        if (raw.find('\\') == std::string_view::npos) {
            return raw.substr(1, raw.size() - 2);
        }
        return document.decoded.emplace_back(decodeString(raw).toStdString());
    };
    // Rows of the export files take some ninety bytes or more each.
    PlaceIndex places(text.size() / 64);
    Scanner scanner(text);
    try {
        if (!scanner.next('{')) {
            failFile(document.fileName, QStringLiteral("isi berkas bukan objek JSON"));
        }
        scanner.object([&](std::string_view rawKey) {
            const std::string_view name = nameOf(rawKey);
            if (!scanner.next('{')) {
                scanner.value();
                failFile(document.fileName,
                         QStringLiteral("baris \"%1\" bukan objek").arg(decodeString(rawKey)));
            }
            members.clear();
            scanner.object([&](std::string_view memberName) {
                members.push_back({nameOf(memberName), scanner.value()});
            });
            // A repeated row name: the last row counts, in the place of the first.
            const auto [place, added] = places.place(name);
            onRow(place, added, rawKey, name);
        });
        if (!scanner.atEnd()) {
            throw SyntaxError{scanner.position(), "ada isi setelah objek"};
        }
    } catch (const SyntaxError& error) {
        failFile(
            document.fileName,
            QStringLiteral("JSON tidak sah pada posisi %1: %2").arg(error.offset).arg(utf8(error.reason)));
    }
}

std::vector<QULJsonRow> QULJsonRow::readFile(const QString& path) {
    return parse(QULSourceBytes::read(path, QULSourceBytes::maxJsonBytes));
}

std::vector<QULJsonRow> QULJsonRow::parse(QULSourceBytes source) {
    auto document = std::make_shared<Document>();
    document->fileName = std::move(source.fileName);
    document->bytes = std::move(source.bytes);
    std::vector<QULJsonRow> rows;
    std::vector<Member> members;
    scan(*document, members,
         [&](std::size_t place, bool added, std::string_view rawKey, std::string_view name) {
             QULJsonRow row(document, rawKey, name, members);
             if (added) {
                 rows.push_back(std::move(row));
             } else {
                 rows[place] = std::move(row);
             }
         });
    return rows;
}

QULJsonRow::Texts QULJsonRow::forEach(QULSourceBytes source, const Visit& visit) {
    auto document = std::make_shared<Document>();
    document->fileName = std::move(source.fileName);
    document->bytes = std::move(source.bytes);
    // One row object for the whole file; its member list is refilled for every row.
    QULJsonRow row(document, {}, {}, {});
    std::map<std::size_t, VarozaVmportError> failures;
    scan(*document, row.members_,
         [&](std::size_t place, bool, std::string_view rawKey, std::string_view name) {
             row.rawKey_ = rawKey;
             row.name_ = name;
             try {
                 visit(place, row);
                 if (!failures.empty()) {
                     failures.erase(place);
                 }
             } catch (const VarozaVmportError& error) {
                 failures.insert_or_assign(place, error);
             }
         });
    if (!failures.empty()) {
        throw failures.begin()->second;
    }
    return document;
}

QString QULJsonRow::key() const {
    return decodeString(rawKey_);
}

std::optional<std::string_view> QULJsonRow::find(std::string_view member) const {
    // The last of repeated members counts.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
        if (it->name == member) {
            return it->value;
        }
    }
    return std::nullopt;
}

std::string_view QULJsonRow::required(std::string_view member) const {
    const std::optional<std::string_view> value = find(member);
    if (!value) {
        fail(member, QStringLiteral("tidak ada"));
    }
    if (*value == "null") {
        fail(member, QStringLiteral("bernilai null"));
    }
    return *value;
}

qint64 QULJsonRow::integer(std::string_view member) const {
    const std::optional<qint64> number = wholeNumber(required(member));
    if (!number) {
        fail(member, QStringLiteral("bukan bilangan bulat"));
    }
    return *number;
}

std::optional<qint64> QULJsonRow::optionalInteger(std::string_view member) const {
    const std::optional<std::string_view> value = find(member);
    if (!value || *value == "null") {
        return std::nullopt;
    }
    const std::optional<qint64> number = wholeNumber(*value);
    if (!number) {
        fail(member, QStringLiteral("bukan bilangan bulat"));
    }
    return number;
}

std::string_view QULJsonRow::requiredString(std::string_view member) const {
    const std::string_view value = required(member);
    if (value.front() != '"') {
        fail(member, QStringLiteral("bukan teks"));
    }
    return value;
}

QString QULJsonRow::string(std::string_view member) const {
    return decodeString(requiredString(member));
}

std::string_view QULJsonRow::stringBytes(std::string_view member) const {
    const std::string_view value = requiredString(member);
    const std::string_view inner = value.substr(1, value.size() - 2);
    if (inner.find('\\') == std::string_view::npos) {
        return inner;
    }
    return document_->decoded.emplace_back(decodeString(value).toStdString());
}

bool QULJsonRow::boolean(std::string_view member) const {
    const std::string_view value = required(member);
    if (value != "true" && value != "false") {
        fail(member, QStringLiteral("bukan boolean"));
    }
    return value == "true";
}

std::vector<std::pair<QString, QString>> QULJsonRow::stringMap(std::string_view member) const {
    const std::string_view value = required(member);
    if (value.front() != '{') {
        fail(member, QStringLiteral("bukan objek"));
    }
    std::vector<std::pair<QString, QString>> pairs;
    Scanner scanner(value);
    scanner.object([&](std::string_view rawName) {
        const std::string_view text = scanner.value();
        QString name = decodeString(rawName);
        if (text.front() != '"') {
            fail(std::string(member) + '.' + name.toStdString(), QStringLiteral("bukan teks"));
        }
        pairs.emplace_back(std::move(name), decodeString(text));
    });
    return pairs;
}

void QULJsonRow::fail(std::string_view member, const QString& problem) const {
    failFile(document_->fileName,
             QStringLiteral("baris \"%1\", \"%2\" %3").arg(key(), utf8(member), problem));
}

} // namespace tarvilo
