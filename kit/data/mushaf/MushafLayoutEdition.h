#pragma once

#include <QJsonValue>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace tarvilo {

/// One of the printed fifteen-line page layouts the reader can show, with where its files lie inside a QUL
/// export folder and inside a data root. A plain value: only `available` touches the disk.
///
/// Use it like an enumeration: `MushafLayoutEdition::madinah1441`, `switch (edition) { case ...: }`,
/// `==`, and as a key of std::set/std::unordered_map/QHash.
class MushafLayoutEdition {
public:
    enum Value { madinah1405, madinah1441, indopak15 };

    /// One font file per page ("p" + page + ".ttf"), all in `folder` of a QUL export folder.
    struct PerPageFont {
        QString folder;
        bool operator==(const PerPageFont&) const = default;
    };
    /// One font for every page, at `path` in a QUL export folder.
    struct SingleFont {
        QString path;
        bool operator==(const SingleFont&) const = default;
    };
    using FontSource = std::variant<PerPageFont, SingleFont>;

    constexpr MushafLayoutEdition(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// The default edition: it lies at the top of a data root and the built-in data must hold it.
    static constexpr Value required = madinah1405;

    /// Lines on a page, surah headers and basmallah lines included: every edition is a fifteen-line one.
    static constexpr qint64 linesPerPage = 15;

    /// Every edition in their fixed order (the order of every list derived from it).
    static const std::vector<MushafLayoutEdition>& allCases();

    /// The edition whose raw value equals `rawValue` exactly (case-sensitive), else none.
    static std::optional<MushafLayoutEdition> fromRawValue(const QString& rawValue);
    /// "madinah1405", "madinah1441" or "indopak15"; also the edition's JSON form.
    QString rawValue() const;
    /// The JSON form: the raw value string.
    QJsonValue toJson() const { return rawValue(); }
    /// Decodes a JSON raw value string; anything else (another string, another type) is none.
    static std::optional<MushafLayoutEdition> fromJson(const QJsonValue& value);

    FontSource fontSource() const;
    /// The edition's folder inside a data root's "editions" folder; none for the default edition.
    std::optional<QString> storageFolderName() const;
    /// The file name of a single-font edition's font; none for per-page editions.
    std::optional<QString> singleFontFileName() const;
    /// True when the edition's data ships with the application.
    bool isBundled() const { return value_ != madinah1441; }

    /// The layout database, relative to a QUL export folder.
    QString layoutPath() const;
    /// The word glyph-code file, relative to a QUL export folder.
    QString glyphCodesPath() const;

    /// The editions whose layout database and glyph-code file are both readable files in `folder`,
    /// in `allCases` order.
    static std::vector<MushafLayoutEdition> available(const QString& folder);

private:
    Value value_;
};

size_t qHash(MushafLayoutEdition edition, size_t seed = 0) noexcept;

} // namespace tarvilo

template <> struct std::hash<tarvilo::MushafLayoutEdition> {
    size_t operator()(tarvilo::MushafLayoutEdition edition) const noexcept {
        return std::hash<int>()(static_cast<int>(static_cast<tarvilo::MushafLayoutEdition::Value>(edition)));
    }
};
