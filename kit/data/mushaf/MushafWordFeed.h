#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/mushaf/MushafWordTable.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace tarvilo {

/// Hands the words of an import from the thread that reads them to the thread that writes them, in batches,
/// while the rest is still being read; then the rest of what is written, or that the import failed.
/// At most `capacity` batches wait at a time, so that the words read ahead of the writer take little memory.
///
/// What is read besides the words can be handed over too, as soon as it is read (`handPart`), so that the
/// writer writes it while it waits for the words instead of after them.
///
/// The reading side calls `hand` (and `handPart`) as words become final, then exactly one of `finish` or
/// `abandon`; the writing side takes batches and parts with `next` until there are none, then looks at
/// `ending`, and calls `stop` when it gives up (or is done), after which `hand` drops what it is given
/// instead of waiting.
class MushafWordFeed {
public:
    /// What is written after the batches. The pointed-to values stay alive until the writer is done.
    struct Ending {
        const MushafDataset* dataset = nullptr;
        /// Every word of the import.
        const MushafWordTable* words = nullptr;
        const std::vector<MushafSourceRecord>* sources = nullptr;
        /// The batches handed over hold exactly `words` (in any order); otherwise the writer forgets them
        /// and writes `words` instead.
        bool batchesHoldWords = false;
    };

    /// A part of what is written besides the words, read before them; it holds the values the ending's
    /// dataset will hold for its tables.
    struct Part {
        enum class Kind {
            /// Surahs, ayahs, juz and hizb.
            metadata,
            /// The layout's lines.
            layout,
        };
        Kind kind = Kind::metadata;
        /// Only the tables of `kind` are filled.
        MushafDataset dataset;
    };
    using Item = std::variant<MushafWordTable, Part>;

    static constexpr std::size_t batchSize = 1024;

    explicit MushafWordFeed(std::size_t capacity = 4);
    MushafWordFeed(const MushafWordFeed&) = delete;
    MushafWordFeed& operator=(const MushafWordFeed&) = delete;

    /// Copies the words at `from` up to `to` of `words` for the writer; waits while `capacity` batches wait.
    void hand(const MushafWordTable& words, std::size_t from, std::size_t to);
    /// Hands over a part; never waits (an import has two). Parts go to the writer before waiting batches.
    void handPart(Part part);
    /// Hands over the words still held back and what follows them.
    void finish(const Ending& ending);
    /// Nothing is to be written: the writer drops what it wrote.
    void abandon();

    /// The next part or batch; none once the reading side has finished or abandoned and every one was taken.
    std::optional<Item> next();
    /// As `next`, passing over the parts: for a writer that writes the ending's dataset whole.
    std::optional<MushafWordTable> nextBatch();
    /// Once `nextBatch` gave none: what to write after the batches, or none when the import was abandoned.
    std::optional<Ending> ending() const;
    /// The writer takes nothing more.
    void stop();

    /// The number of words handed over so far (reading side).
    std::size_t handedCount() const { return handed_; }

private:
    void push(bool closing);

    const std::size_t capacity_;
    /// The reading side's batch being filled.
    MushafWordTable filling_;
    std::size_t handed_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<MushafWordTable> waiting_;
    std::deque<Part> parts_;
    bool closed_ = false;
    bool stopped_ = false;
    std::optional<Ending> ending_;
};

} // namespace tarvilo
