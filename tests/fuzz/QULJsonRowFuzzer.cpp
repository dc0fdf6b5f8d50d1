// Feeds arbitrary bytes to the QUL JSON row reader as one export file and asks every row for every kind of
// member. What must hold whatever the input: the reader either returns rows or throws its import error, and
// every member read either yields a value or throws that error; nothing else escapes and nothing crashes.

#include "data/mushaf/QULJsonRow.h"
#include "data/mushaf/QULSourceBytes.h"
#include "data/mushaf/VarozaVmportError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace tarvilo;

namespace {

template <class Read> void tryRead(Read&& read) {
    try {
        read();
    } catch (const VarozaVmportError&) {
        // A refused member is an answer.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QULSourceBytes source{QStringLiteral("fuzz.json"),
                          QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))};
    std::vector<QULJsonRow> rows;
    try {
        rows = QULJsonRow::parse(std::move(source));
    } catch (const VarozaVmportError&) {
        return 0;
    }
    constexpr std::string_view members[] = {"id", "surah", "text", "verse_mapping", "juz_number", "a"};
    for (const QULJsonRow& row : rows) {
        for (const std::string_view member : members) {
            tryRead([&] { row.integer(member); });
            tryRead([&] { row.optionalInteger(member); });
            tryRead([&] { row.string(member); });
            tryRead([&] { row.boolean(member); });
            tryRead([&] { row.stringMap(member); });
        }
    }
    return 0;
}
