#pragma once

#include "data/mushaf/MushafModels.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvilo {

/// The words of one import, held compactly: each word's numbers in one list and its three texts as UTF-8 in
/// one buffer shared by all words, instead of three strings allocated apart for each of a hundred thousand
/// words. The texts are written to the store as they are held, without turning them into strings first.
class MushafWordTable {
public:
    struct Numbers {
        qint64 id = 0;
        qint64 surah = 0;
        qint64 ayah = 0;
        qint64 position = 0;

        bool operator==(const Numbers&) const = default;
    };

    MushafWordTable() = default;
    /// The table of `words`, in their order.
    explicit MushafWordTable(const std::vector<MushafWord>& words);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    /// Room for `count` words and `textBytes` bytes of their texts.
    void reserve(std::size_t count, std::size_t textBytes);

    /// Appends a word (its texts UTF-8) and returns its index. Throws std::length_error when the texts of
    /// all words would pass 4 GiB.
    std::size_t append(const Numbers& numbers, std::string_view location, std::string_view glyphCode,
                       std::string_view text = {});
    /// Replaces the numbers, location and glyph code of the word at `index`.
    void set(std::size_t index, const Numbers& numbers, std::string_view location,
             std::string_view glyphCode);
    /// Sets the Uthmani text of the word at `index`.
    void setText(std::size_t index, std::string_view text);

    const Numbers& numbers(std::size_t index) const { return entries_[index].numbers; }
    std::string_view location(std::size_t index) const { return view(entries_[index].location); }
    std::string_view glyphCode(std::size_t index) const { return view(entries_[index].glyphCode); }
    std::string_view text(std::size_t index) const { return view(entries_[index].text); }

    /// The word at `index` as the read model has it.
    MushafWord word(std::size_t index) const;
    std::vector<MushafWord> words() const;

    /// Orders the words by id; words of equal ids keep their order. Nothing moves when they are in order
    /// already, as the export's files list them.
    void sortById();

private:
    /// Where a text lies in `texts_`.
    struct Span {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };
    struct Entry {
        Numbers numbers;
        Span location;
        Span glyphCode;
        Span text;
    };

    Span add(std::string_view text);
    std::string_view view(Span span) const { return std::string_view(texts_).substr(span.at, span.size); }

    std::vector<Entry> entries_;
    std::string texts_;
};

} // namespace tarvilo
