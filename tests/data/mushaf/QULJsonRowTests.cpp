/*
 * Exercises the reading of JSON files whose top-level members are rows, down to the single members
 * of a row. Small cases go through the fixture, which writes the bytes to a temporary file and
 * reads them back, while larger ones hand a name and bytes straight to parse or forEach. Failures
 * are checked by their text, which starts with the file's name. Several tests work out the
 * expected ids on their own and hold both parse and the forEach walk to them, so the two ways of
 * reading must agree.
 */
#include "data/mushaf/QULJsonRow.h"
#include "data/mushaf/QULSourceBytes.h"
#include "data/mushaf/VarozaVmportError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string_view>
#include <variant>

using namespace tarvilo;

namespace {

class QULJsonRowTest : public ::testing::Test {
protected:
    // Opening for writing truncates, so a test can reuse one name for case after case. The file is
    // closed when the function returns, which puts the bytes on disk before a caller reads the
    // path.
    QString write(const QByteArray& bytes, const QString& name = u"rows.json"_qs) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Wraps the members in a file with the single row "7". The row is returned by value while the
    // vector it came from ends here, so it has to stay readable without that vector.
    QULJsonRow row(const QByteArray& rowJson) {
        const auto rows = QULJsonRow::readFile(write("{\"7\":" + rowJson + "}"));
        EXPECT_EQ(rows.size(), 1u);
        return rows.front();
    }

    // Runs `read` and returns the malformed text, or empty when it did not throw.
    template <class Read> QString malformedText(Read&& read) {
        try {
            read();
        } catch (const VarozaVmportError& error) {
            // Another kind of error fails the test but still returns its detail. An ASSERT would
            // not compile here, since it needs a function returning void.
            EXPECT_EQ(error.kind, VarozaVmportError::Kind::malformed) << error.what();
            return error.detail;
        }
        return {};
    }

    QTemporaryDir dir;
};

TEST_F(QULJsonRowTest, MembersReadStrictlyByType) {
    using Value = std::variant<std::monostate, qint64, std::optional<qint64>, QString, bool>;
    // One read of member "n" with the type to read it as. The optional is an alternative of its
    // own in Value, so an empty optional (a valid result) stays distinct from monostate (a
    // failure).
    struct Case {
        const char* rowJson;
        std::function<Value(const QULJsonRow&)> read;
        Value expected; // monostate: the read must fail with malformed
    };
    const auto integer = [](const QULJsonRow& r) -> Value { return r.integer("n"); };
    const auto optional = [](const QULJsonRow& r) -> Value { return r.optionalInteger("n"); };
    const auto string = [](const QULJsonRow& r) -> Value { return r.string("n"); };
    const auto boolean = [](const QULJsonRow& r) -> Value { return r.boolean("n"); };
    // An integer must be exact: 9007199254740993 is 2^53 + 1, which a double cannot hold, so a
    // detour through double would give ...992. 2.0 counts as 2, but 2.5 and 1e30, which is beyond
    // 64 bits, fail. The optional read turns null and an absent member into an empty optional, yet
    // still refuses a wrong type.
    const Case cases[] = {
        {R"({"n": 42})", integer, qint64(42)},
        {R"({"n": -3})", integer, qint64(-3)},
        {R"({"n": 9007199254740993})", integer, qint64(9007199254740993)},
        {R"({"n": 2.0})", integer, qint64(2)},
        {R"({"n": 2.5})", integer, {}},
        {R"({"n": 1e30})", integer, {}},
        {R"({"n": "42"})", integer, {}},
        {R"({"n": null})", integer, {}},
        {R"({"m": 1})", integer, {}},
        {R"({"n": true})", integer, {}},
        {R"({"n": 5})", optional, std::optional<qint64>(5)},
        {R"({"n": null})", optional, std::optional<qint64>()},
        {R"({"m": 1})", optional, std::optional<qint64>()},
        {R"({"n": "5"})", optional, {}},
        {R"({"n": 0.5})", optional, {}},
        {R"({"n": "ٱللَّهِ"})", string, u"ٱللَّهِ"_qs},
        {R"({"n": ""})", string, QString()},
        {R"({"n": 1})", string, {}},
        {R"({"n": null})", string, {}},
        {R"({"n": false})", boolean, false},
        {R"({"n": 1})", boolean, {}},
        {R"({"n": "true"})", boolean, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowJson);
        const QULJsonRow r = row(c.rowJson);
        if (std::holds_alternative<std::monostate>(c.expected)) {
            const QString text = malformedText([&] { c.read(r); });
            // A read that wrongly succeeds leaves the text empty, so this check catches that as
            // well as a message without the file's name.
            EXPECT_TRUE(text.startsWith(u"rows.json: "_qs)) << text.toStdString();
        } else {
            // Variants are equal only when they hold the same alternative, so the type of the
            // result is compared along with its value.
            EXPECT_EQ(c.read(r), c.expected);
        }
    }
}

// A string map is read whole or not at all: one value that is no string fails the read, and so
// does an absent or null member, which optionalInteger would accept.
TEST_F(QULJsonRowTest, StringMapsKeepTheirPairsAndRejectOtherValues) {
    const QULJsonRow good = row(R"({"m": {"1": "1-7", "2": "1-141"}, "x": 0})");
    // A vector of pairs rather than a map, so the order in the file is compared too.
    const std::vector<std::pair<QString, QString>> expected = {{u"1"_qs, u"1-7"_qs}, {u"2"_qs, u"1-141"_qs}};
    EXPECT_EQ(good.stringMap("m"), expected);
    EXPECT_EQ(good.key(), u"7"_qs);

    for (const char* rowJson : {R"({"m": {"1": 7}})", R"({"m": ["1-7"]})", R"({"m": null})", R"({})"}) {
        const QULJsonRow bad = row(rowJson);
        EXPECT_TRUE(malformedText([&] { bad.stringMap("m"); }).startsWith(u"rows.json: "_qs)) << rowJson;
    }
}

TEST_F(QULJsonRowTest, FilesThatAreNotObjectsOfRowsAreMalformed) {
    // The 300 brackets balance, so only the depth of the nesting can be the reason for refusing
    // this file.
    const QByteArray deep = "{\"1\": {\"x\": " + QByteArray(300, '[') + QByteArray(300, ']') + "}}";
    // Covers empty and cut-off files, top-level values that are no object, a row that is no
    // object, text after the end, and departures from strict JSON: a trailing comma, a leading
    // zero, a bare decimal point, unknown or short escapes, a raw tab and bytes that are not valid
    // UTF-8. One bad spot anywhere fails the whole file.
    for (const QByteArray& bytes : {
             QByteArray(""),
             QByteArray("{\"1\": {"),
             QByteArray("[{\"id\": 1}]"),
             QByteArray("{\"1\": {\"id\": 1}, \"2\": 3}"),
             QByteArray("null"),
             QByteArray("{\"1\": {\"id\": 1}} {}"),
             QByteArray("{\"1\": {\"id\": 1,}}"),
             QByteArray("{\"1\": {\"id\": 01}}"),
             QByteArray("{\"1\": {\"id\": 1.}}"),
             QByteArray("{\"1\": {\"t\": \"a\\qb\"}}"),
             QByteArray("{\"1\": {\"t\": \"a\\u12\"}}"),
             QByteArray("{\"1\": {\"t\": \"a\tb\"}}"),
             QByteArray("{\"1\": {\"t\": \"\xC0\xAF\"}}"),
             QByteArray("{\"1\": {\"t\": \"\xED\xA0\x80\"}}"),
             QByteArray("{\"1\": {\"t\": tru}}"),
             QByteArray("{\"1\": {\"x\": [1, {\"y\": ]}}}"),
             deep,
         }) {
        const QString path = write(bytes, u"meta.json"_qs);
        const QString text = malformedText([&] { QULJsonRow::readFile(path); });
        EXPECT_TRUE(text.startsWith(u"meta.json: "_qs))
            << bytes.toStdString() << " gave " << text.toStdString();
        // The file's name alone is not enough; some reason has to follow it.
        EXPECT_GT(text.size(), QStringLiteral("meta.json: ").size());
    }
    // An object without rows is a valid file, also with white space around it, and gives an empty
    // list instead of an error.
    EXPECT_TRUE(QULJsonRow::readFile(write(" {} \n")).empty());
}

TEST_F(QULJsonRowTest, EscapesRepeatsAndNestedValuesReadAsJsonMeansThem) {
    const auto rows = QULJsonRow::readFile(write(R"({
        "1:1:1": {"id": 5},
        "2": {"id": 1, "id": 2},
        "1:1:1": {"id": 7}
    })"));
    // Three rows are written but two names, so the second "1:1:1" replaces the first row in place
    // 0 instead of adding a third.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key(), u"1:1:1"_qs);
    EXPECT_EQ(rows[0].integer("id"), 7) << "a repeated row name keeps its last row";
    EXPECT_EQ(rows[1].integer("id"), 2) << "a repeated member keeps its last value";

    const QULJsonRow escaped = QULJsonRow::readFile(write(R"({"r": {
        "t": "\u0628\u0650 \"q\" \\ \/ \ud83d\ude00 \n", "\u0069d": 5, "ignored": [1, {"a": [null, -2.5e-3]}]
    }})"))
                                   .front();
    EXPECT_EQ(escaped.string("t"), u"بِ \"q\" \\ / 😀 \n"_qs);
    EXPECT_EQ(escaped.integer("id"), 5);
}

TEST_F(QULJsonRowTest, RepeatedNamesAmongManyRowsKeepThePlaceOfTheirFirstRow) {
    // Enough rows for the index of names to grow several times before the repeats come; one repeat is
    // written with an escape and still names the same row.
    constexpr int count = 5000;
    QByteArray json = "{";
    for (int id = 0; id < count; ++id) {
        json += "\"r" + QByteArray::number(id) + "\": {\"id\": " + QByteArray::number(id) + "},";
    }
    json += R"("r1": {"id": -1}, "r\u0034999": {"id": -2}, "r0": {"id": -3}})";

    std::vector<qint64> expected(count);
    for (int id = 0; id < count; ++id) {
        expected[static_cast<std::size_t>(id)] = id;
    }
    expected[1] = -1;
    expected[4999] = -2;
    expected[0] = -3;

    std::vector<qint64> parsed;
    for (const QULJsonRow& row : QULJsonRow::parse({u"rows.json"_qs, json})) {
        parsed.push_back(row.integer("id"));
    }
    EXPECT_EQ(parsed, expected);
    std::vector<qint64> walked;
    // Rows are stored by place, not by the order of the calls, so a repeat such as the last "r0"
    // lands on index 0 and the vector stays at 5000 entries.
    const QULJsonRow::Texts texts =
        QULJsonRow::forEach({u"rows.json"_qs, json}, [&](std::size_t place, const QULJsonRow& row) {
            walked.resize(std::max(walked.size(), place + 1));
            walked[place] = row.integer("id");
        });
    EXPECT_EQ(walked, expected);
}

TEST_F(QULJsonRowTest, RowNamesInAnyOrderTakeThePlaceOfTheirFirstRow) {
    // Names as the export files write them, in their order and out of it, with repeats right after an
    // ordered run, numbers written with leading zeros, escapes and bytes beyond ASCII. Each row's id is its
    // index in the file; the expected places are those of each name's first row, and each place keeps the
    // id of the name's last row.
    const std::vector<std::vector<QByteArray>> cases = {
        {"1:1:1", "1:1:2", "1:1:9", "1:1:10", "1:2:1", "2:1:1", "10:1:1", "114:6:3"},
        {"1:1:9", "1:1:10", "1:1:9"},
        {"a", "a"},
        {"2", "10", "1", "10"},
        {"1", "01", "001", "1", "01"},
        {"01", "1"},
        {"", "a", ""},
        {"x9", "x10", "x9y", "x10", "x9y"},
        {"1a", "1", "1a", "1b"},
        {"r4998", "r4999", R"(r\u00349)", R"(r\u0034999)"},
        {"\\u0628", "ب", "\\u0628\\u0628", "بب"},
        {"9", "10", "9:", "9:1", "9", "9:"},
    };
    for (const std::vector<QByteArray>& names : cases) {
        QByteArray json = "{";
        for (std::size_t index = 0; index < names.size(); ++index) {
            json += (index == 0 ? "\"" : ", \"") + names[index] +
                    "\": {\"id\": " + QByteArray::number(qint64(index)) + "}";
        }
        json += "}";
        SCOPED_TRACE(json.toStdString());

        // Each name as a member's text decodes it, by itself.
        std::vector<qint64> expected;
        // Works out the result without the row index under test. For 1, 01, 001, 1, 01 the ids run
        // from 0 to 4 and the names get places 0, 1 and 2; the two repeats then overwrite places 0
        // and 1, which leaves 3, 4, 2.
        std::map<QString, std::size_t> placeOf;
        for (std::size_t index = 0; index < names.size(); ++index) {
            const QString key = row("{\"id\": 0, \"k\": \"" + names[index] + "\"}").string("k");
            // try_emplace leaves a known name's place alone, and expected.size() is the next free
            // place for a new one.
            const auto [found, added] = placeOf.try_emplace(key, expected.size());
            if (added) {
                expected.push_back(qint64(index));
            } else {
                expected[found->second] = qint64(index);
            }
        }

        std::vector<qint64> parsed;
        for (const QULJsonRow& row : QULJsonRow::parse({u"rows.json"_qs, json})) {
            parsed.push_back(row.integer("id"));
        }
        EXPECT_EQ(parsed, expected);
        std::vector<qint64> walked;
        const QULJsonRow::Texts texts =
            QULJsonRow::forEach({u"rows.json"_qs, json}, [&](std::size_t place, const QULJsonRow& row) {
                // A place is either already filled or the next free one, so the walk never leaves
                // a gap. A failure here returns from the callback only, not from the test.
                ASSERT_LE(place, walked.size());
                walked.resize(std::max(walked.size(), place + 1));
                walked[place] = row.integer("id");
            });
        EXPECT_EQ(walked, expected);
    }
}

// The reference is parse followed by decoding each remaining row. The walk decodes while it is
// still reading, yet must end with the same ids or the same error text.
TEST_F(QULJsonRowTest, AWalkOverTheRowsFailsAndSucceedsAsParsingThenDecodingWould) {
    const auto decodeAll = [](const std::vector<QULJsonRow>& rows) {
        std::vector<qint64> ids;
        for (const QULJsonRow& row : rows) {
            ids.push_back(row.integer("id"));
        }
        return ids;
    };
    // In order: a repeat gives 3, 2; of two bad ids the first is reported; a bad id that a later
    // row replaces is no error; a bad id in the replacing row is one; and in the last two a fault
    // in the file itself, met after a bad id, wins over that id, because parse would fail before
    // any decoding.
    const QByteArray files[] = {
        R"({"1": {"id": 1}, "2": {"id": 2}, "1": {"id": 3}})",
        R"({"1": {"id": 1}, "2": {"id": "x"}, "3": {"id": "y"}})",
        R"({"1": {"id": "x"}, "2": {"id": 2}, "1": {"id": 3}})",
        R"({"1": {"id": 1}, "2": {"id": 2}, "1": {"id": "x"}})",
        R"({"1": {"id": "x"}, "2": {"id": 2}, "3": })",
        R"({"1": {"id": "x"}, "2": 5})",
    };
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        std::vector<qint64> expected;
        const QString expectedError = malformedText([&] {
            expected = decodeAll(QULJsonRow::parse({u"rows.json"_qs, bytes}));
        });
        std::vector<qint64> walked;
        const QString error = malformedText([&] {
            const QULJsonRow::Texts texts =
                QULJsonRow::forEach({u"rows.json"_qs, bytes}, [&](std::size_t place, const QULJsonRow& row) {
                    walked.resize(std::max(walked.size(), place + 1));
                    walked[place] = row.integer("id");
                });
        });
        EXPECT_EQ(error, expectedError);
        // After a failure the rows walked so far are left open; only the error has to match.
        if (expectedError.isEmpty()) {
            EXPECT_EQ(walked, expected);
        }
    }
}

TEST_F(QULJsonRowTest, TextsReadAsBytesOutliveTheWalk) {
    std::vector<std::string_view> texts;
    std::vector<std::string_view> keys;
    // The views are read after the walk has ended and the byte array passed in is gone, so the
    // returned texts are held in a variable until the comparisons are done. One row has escapes in
    // its name and text and the other has none, which covers both texts that need decoding and
    // texts that do not.
    const QULJsonRow::Texts kept = QULJsonRow::forEach(
        {u"rows.json"_qs, QByteArray(R"({"a\u0062": {"t": "x\u0079z"}, "cd": {"t": "plain"}})")},
        [&](std::size_t, const QULJsonRow& row) {
            texts.push_back(row.stringBytes("t"));
            keys.push_back(row.keyBytes());
            EXPECT_EQ(QString::fromUtf8(texts.back().data(), static_cast<qsizetype>(texts.back().size())),
                      row.string("t"));
        });
    EXPECT_EQ(texts, (std::vector<std::string_view>{"xyz", "plain"}));
    EXPECT_EQ(keys, (std::vector<std::string_view>{"ab", "cd"}));
}

// A file that cannot be read is a different error from a malformed one, so malformedText is not
// used here. The expected error carries the bare file name, without its folder.
TEST_F(QULJsonRowTest, MissingFilesAndFoldersAreUnreadableByName) {
    // A folder with a file's name exists as a path but cannot be read as a file.
    QDir(dir.path()).mkpath(u"folder.json"_qs);
    for (const QString& path : {dir.filePath(u"absent/gone.json"_qs), dir.filePath(u"folder.json"_qs)}) {
        try {
            QULJsonRow::readFile(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const VarozaVmportError& error) {
            EXPECT_EQ(error, VarozaVmportError::unreadableFile(QFileInfo(path).fileName()));
        }
    }
}

} // namespace
