#pragma once

#include "data/tafsir/TafsirInfo.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// The tafsir export files found below one folder: each file only when it is readable.
struct TafsirSourceFiles {
    struct Tafsir {
        TafsirInfo info;
        QString url;
        bool operator==(const Tafsir&) const = default;
    };

    /// The known tafsirs whose database was found, in the known-tafsir order.
    std::vector<Tafsir> tafsirs;
    std::optional<QString> similarAyah;
    std::optional<QString> topics;
    std::optional<QString> themes;

    TafsirSourceFiles(std::vector<Tafsir> tafsirs, std::optional<QString> similarAyah,
                      std::optional<QString> topics, std::optional<QString> themes)
        : tafsirs(std::move(tafsirs)), similarAyah(std::move(similarAyah)), topics(std::move(topics)),
          themes(std::move(themes)) {}
    /// The files found in `directory`; never fails.
    explicit TafsirSourceFiles(const QString& directory);

    /// No tafsir and none of the three other files.
    bool isEmpty() const { return tafsirs.empty() && !similarAyah && !topics && !themes; }

    bool operator==(const TafsirSourceFiles&) const = default;
};

} // namespace tarvilo
