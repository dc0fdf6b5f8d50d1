#pragma once

#include <QString>
#include <variant>

namespace tarvilo {

/// One progress report of a translation check.
struct TranslationCheckProgress {
    /// Just before the import of the index-th (from 1) of total updates starts.
    struct Downloading {
        QString key;
        qint64 index = 0;
        qint64 total = 0;
        bool operator==(const Downloading&) const = default;
    };
    /// Just after that import was written to the store.
    struct Saved {
        QString key;
        qint64 index = 0;
        qint64 total = 0;
        bool operator==(const Saved&) const = default;
    };
    /// First, before the service's list is requested.
    struct CheckingVersions {
        bool operator==(const CheckingVersions&) const = default;
    };

    static TranslationCheckProgress downloading(QString key, qint64 index, qint64 total) {
        return {Downloading{std::move(key), index, total}};
    }
    static TranslationCheckProgress saved(QString key, qint64 index, qint64 total) {
        return {Saved{std::move(key), index, total}};
    }
    static TranslationCheckProgress checkingVersions() { return {CheckingVersions{}}; }

    bool isSaved() const { return std::holds_alternative<Saved>(value); }

    std::variant<Downloading, Saved, CheckingVersions> value;

    bool operator==(const TranslationCheckProgress&) const = default;
};

} // namespace tarvilo
