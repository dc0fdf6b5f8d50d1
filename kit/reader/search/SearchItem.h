#pragma once

#include "data/search/SearchReference.h"
#include "reader/search/SearchAyahHit.h"
#include "reader/search/SearchRootAyah.h"
#include "reader/search/SearchRootMatch.h"

#include <QString>
#include <optional>
#include <variant>

namespace tarvilo {

/// One selectable entry of the search panel's list, with a stable text identifier.
class SearchItem {
public:
    /// What an ayah row stands for; raw values "reference", "surah", "arabic", "translation".
    enum class Kind { reference, surah, arabic, translation };
    static QString toRawValue(Kind kind);
    static std::optional<Kind> kindFromRawValue(const QString& rawValue);

    /// The ayah that the query names, with its page.
    struct Reference {
        SearchReference reference;
        qint64 page = 0;
        bool operator==(const Reference&) const = default;
    };
    /// A surah that the query names.
    struct Surah {
        TableOfContentsSurahEntry surah;
        bool operator==(const Surah&) const = default;
    };
    /// An Arabic or translation text hit.
    struct Ayah {
        SearchAyahHit hit;
        Kind kind = Kind::arabic;
        bool operator==(const Ayah&) const = default;
    };
    /// An Arabic root that the query names.
    struct Root {
        SearchRootMatch match;
        bool operator==(const Root&) const = default;
    };
    /// One ayah of an opened root's detail.
    struct RootAyah {
        SearchRootAyah ayah;
        bool operator==(const RootAyah&) const = default;
    };

    using Value = std::variant<Reference, Surah, Ayah, Root, RootAyah>;

    SearchItem(Value value) : value_(std::move(value)) {}

    const Value& value() const { return value_; }
    template <class T> const T* as() const { return std::get_if<T>(&value_); }

    /// "reference-2-255", "surah-36", "arabic-1-2" / "translation-1-2", "root-17", "root-ayah-2-3".
    QString id() const;
    /// The page that opening the item moves to; none for a root, which opens its detail instead.
    std::optional<qint64> page() const;

    bool operator==(const SearchItem&) const = default;

private:
    Value value_;
};

} // namespace tarvilo
