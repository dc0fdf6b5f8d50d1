/*
 * Keeps word texts in an append-only byte buffer and refers to them by offset and length, so
 * entries can be sorted without touching the texts. Every text enters through add(), and word()
 * turns the spans back into strings. Views from the accessors point into that buffer, so a later
 * add() can invalidate them.
 */
#include "data/mushaf/MushafWordTable.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tarvilo {

namespace {

QString utf8Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

MushafWordTable::MushafWordTable(const std::vector<MushafWord>& words) {
    entries_.reserve(words.size());
    for (const MushafWord& word : words) {
        append({word.id, word.surah, word.ayah, word.position}, word.location.toStdString(),
               word.glyphCode.toStdString(), word.text.toStdString());
    }
}

void MushafWordTable::reserve(std::size_t count, std::size_t textBytes) {
    entries_.reserve(count);
    texts_.reserve(textBytes);
}

MushafWordTable::Span MushafWordTable::add(std::string_view text) {
    constexpr std::size_t limit = std::numeric_limits<std::uint32_t>::max();
    // Subtracting cannot wrap, because the buffer never grows past the limit; adding the two sizes
    // could where size_t has 32 bits.
    if (text.size() > limit - texts_.size()) {
        throw std::length_error("word texts too long");
    }
    // The offset is taken before the append: with 5 bytes held, a 3-byte text gets {5, 3}.
    const Span span{static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size())};
    texts_.append(text);
    return span;
}

std::size_t MushafWordTable::append(const Numbers& numbers, std::string_view location,
                                    std::string_view glyphCode, std::string_view text) {
    const Span locationSpan = add(location);
    const Span glyphSpan = add(glyphCode);
    const Span textSpan = add(text);
    // Pushed only once all three texts are stored, so a length_error leaves the list of words
    // unchanged.
    entries_.push_back({numbers, locationSpan, glyphSpan, textSpan});
    return entries_.size() - 1;
}

void MushafWordTable::set(std::size_t index, const Numbers& numbers, std::string_view location,
                          std::string_view glyphCode) {
    Entry& entry = entries_[index];
    entry.numbers = numbers;
    // The replaced bytes stay in the buffer, unreferenced, and still count towards its limit.
    entry.location = add(location);
    entry.glyphCode = add(glyphCode);
}

void MushafWordTable::setText(std::size_t index, std::string_view text) {
    entries_[index].text = add(text);
}

MushafWord MushafWordTable::word(std::size_t index) const {
    const Entry& entry = entries_[index];
    return MushafWord{entry.numbers.id,
                      entry.numbers.surah,
                      entry.numbers.ayah,
                      entry.numbers.position,
                      utf8Text(view(entry.location)),
                      utf8Text(view(entry.glyphCode)),
                      utf8Text(view(entry.text))};
}

std::vector<MushafWord> MushafWordTable::words() const {
    std::vector<MushafWord> result;
    result.reserve(entries_.size());
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        result.push_back(word(index));
    }
    return result;
}

void MushafWordTable::sortById() {
    const auto before = [](const Entry& a, const Entry& b) { return a.numbers.id < b.numbers.id; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), before)) {
        // Entries take their spans along, but an index obtained earlier may now name another word.
        std::stable_sort(entries_.begin(), entries_.end(), before);
    }
}

} // namespace tarvilo
