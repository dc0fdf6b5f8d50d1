#pragma once

#include <variant>

namespace tarvilo {

/// How much of a reciter's audio is playable, measured against a list of surahs.
class ReciterDownloadStatus {
public:
    /// Some but not all of the listed surahs are playable: `completed` of `total`.
    struct Partial {
        int completed = 0;
        int total = 0;
        bool operator==(const Partial&) const = default;
    };
    /// None of the listed surahs is playable, or the list is empty.
    struct NotDownloaded {
        bool operator==(const NotDownloaded&) const = default;
    };
    /// Every listed surah is playable.
    struct Complete {
        bool operator==(const Complete&) const = default;
    };
    using Value = std::variant<Partial, NotDownloaded, Complete>;

    static ReciterDownloadStatus partial(int completed, int total) { return {Partial{completed, total}}; }
    static ReciterDownloadStatus notDownloaded() { return {NotDownloaded{}}; }
    static ReciterDownloadStatus complete() { return {Complete{}}; }

    bool isPartial() const { return std::holds_alternative<Partial>(value); }
    bool isNotDownloaded() const { return std::holds_alternative<NotDownloaded>(value); }
    bool isComplete() const { return std::holds_alternative<Complete>(value); }

    Value value;

    bool operator==(const ReciterDownloadStatus&) const = default;
};

} // namespace tarvilo
