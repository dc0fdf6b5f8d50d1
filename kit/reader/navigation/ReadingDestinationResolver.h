#pragma once

#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/ReadingDestination.h"
#include "reader/navigation/ReadingDestinationError.h"

#include <QString>
#include <optional>

namespace tarvilo {

class MushafStore;
class TableOfContents;
struct WidgetLink;

/// Turns a typed reference, a surah number, an ayah key or the last-read position into a destination. The
/// throwing operations throw ReadingDestinationError only; store errors are never passed on.
class ReadingDestinationResolver {
public:
    ReadingDestinationResolver() = delete;

    /// The longest typed reference read: a trimmed text beyond it names nothing (the longest surah name with
    /// an ayah number is a few dozen characters), so that its reading, whose typo tolerance grows with the
    /// length, stays quick.
    static constexpr qsizetype maxReferenceLength = 256;

    /// Trims the text, then reads it as an ayah reference (its page from the store), else as the surahs it
    /// names (the first one's start page). A text longer than `maxReferenceLength` is unrecognized.
    static ReadingDestination resolve(const QString& text, const TableOfContents& contents,
                                      MushafStore& store);
    /// The ayah on its page in the store.
    static ReadingDestination ayah(const MushafAyahKey& key, MushafStore& store);
    /// The start of the surah; none when the table of contents has no such surah.
    static std::optional<ReadingDestination> surah(qint64 number, const TableOfContents& contents);
    /// The stored page as it is, with the position's ayah.
    static ReadingDestination lastRead(const std::optional<LastReadPosition>& position);
    /// Where a widget link leads: the continue link to the last-read position (noLastRead without one), an
    /// ayah link to the ayah's page in the store (pageUnavailable when it has none or fails).
    static ReadingDestination
    destination(const WidgetLink& link, const std::optional<LastReadPosition>& lastRead, MushafStore& store);
};

} // namespace tarvilo
