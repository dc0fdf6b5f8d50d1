#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <unordered_map>

namespace tarvilo {

/// The widths of glyph texts in named fonts, measured once and shared by every line layout.
///
/// Holds at most `capacity` widths; when it is full the least recently used half goes at once. Keeps at most
/// `fontCapacity` Qt fonts, emptied all together when one more is needed. Confined to the GUI thread.
class MushafTextWidthCache {
public:
    static constexpr std::size_t capacity = 4096;
    static constexpr int fontCapacity = 16;
    /// The pixel size texts are laid out at; widths are divided by it. Qt lays text out in 1/64 pixel
    /// steps (and may drop up to one step per glyph), so the size is large enough to make that negligible.
    static constexpr int measuringSize = 1000;

    /// The one instance of the process.
    static MushafTextWidthCache& shared();

    MushafTextWidthCache(const MushafTextWidthCache&) = delete;
    MushafTextWidthCache& operator=(const MushafTextWidthCache&) = delete;

    /// The typographic width of `text` set in the font named `fontName` (a PostScript name, see
    /// MushafNamedFont) per unit of font size; callers multiply by their size. A name nobody knows measures
    /// with the font Qt substitutes. Never fails.
    qreal unitWidth(const QString& text, const QString& fontName);

    /// The number of cached widths.
    std::size_t count() const { return widths_.size(); }
    /// Whether a width is cached for `text` in `fontName` (does not count as a use).
    bool contains(const QString& text, const QString& fontName) const;
    /// The number of Qt fonts kept.
    int fontCount() const { return static_cast<int>(fonts_.size()); }
    /// Forgets every width and font and restarts the use counter.
    void clear();
    /// Lets go of the Qt font named `fontName` (its font is being unregistered); its widths stay, since a
    /// name always stands for the same file.
    void forgetFont(const QString& fontName) { fonts_.remove(fontName); }

private:
    MushafTextWidthCache() = default;

    struct Key {
        QString fontName;
        QString text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };
    struct Entry {
        qreal width = 0;
        quint64 tick = 0;
    };

    const QFont& fontNamed(const QString& fontName);
    void evictOldestHalf();

    std::unordered_map<Key, Entry, KeyHash> widths_;
    quint64 tick_ = 0;
    QHash<QString, QFont> fonts_;
};

} // namespace tarvilo
