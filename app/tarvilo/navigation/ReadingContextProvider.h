#pragma once

#include "navigation/ReadingContext.h"

#include <QPointer>
#include <optional>

namespace tarvilo {

class MushafDataModel;

/// Gives the reading launcher the active edition's store with a table of contents that it builds once per
/// data generation, synchronously on the GUI thread. The table belongs to the provider alone; the windows
/// keep their own.
class ReadingContextProvider {
public:
    explicit ReadingContextProvider(MushafDataModel& data);

    /// None without a page source, or when the table of contents cannot be built (the cache then stays as it
    /// was).
    std::optional<ReadingContext> context();

    /// How many tables of contents have been built; a new one is built only after a generation change.
    int builds() const { return builds_; }

private:
    struct Cached {
        qint64 generation = 0;
        TableOfContents contents;
    };

    QPointer<MushafDataModel> data_;
    std::optional<Cached> cached_;
    int builds_ = 0;
};

} // namespace tarvilo
