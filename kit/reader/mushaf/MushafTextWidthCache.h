#pragma once

#include "reader/mushaf/MushafThreadScope.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tarvilo {

/// The widths of glyph texts in named fonts, measured once and shared by every line layout.
///
/// Holds at most `capacity` widths; when it is full the least recently used half goes at once. Keeps at most
/// `fontCapacity` Qt fonts, emptied all together when one more is needed. A text it measures is also handed,
/// shaped, to the glyph-run cache of the same thread, which would lay it out the same way to draw it.
/// Confined to the GUI thread (a worker thread has its own through WorkerScope).
class MushafTextWidthCache {
public:
    static constexpr std::size_t capacity = 4096;
    static constexpr int fontCapacity = 16;
    /// The pixel size texts are laid out at; widths are divided by it. Qt lays text out in 1/64 pixel
    /// steps (and may drop up to one step per glyph), so the size is large enough to make that negligible.
    static constexpr int measuringSize = 1000;

    /// The one instance of the process; on a thread where a WorkerScope is alive, that scope's own.
    static MushafTextWidthCache& shared();

    /// While alive, `shared()` on the current thread is a cache of its own (see MushafThreadScope), so that
    /// pages can be laid out on a worker thread; its widths are then handed to the GUI thread's cache with
    /// `adopt`.
    class WorkerScope : public MushafThreadScope<MushafTextWidthCache> {
    public:
        WorkerScope() : MushafThreadScope(std::unique_ptr<MushafTextWidthCache>(new MushafTextWidthCache)) {}
    };

    /// One measured width.
    struct Width {
        QString fontName;
        QString text;
        qreal unitWidth = 0;
    };
    /// Every width held, in no particular order.
    std::vector<Width> widths() const;
    /// Takes widths measured elsewhere (by a worker's cache, in the same font files); each counts as used
    /// now, and one already held stays as it is. A worker hands over every width of a spread, most of which
    /// this thread never asks for: they are set aside whole and taken in only once this cache misses a
    /// width (or is looked into), and at most `capacity` of them wait, the batches handed over first going
    /// first.
    void adopt(std::vector<Width> widths);

    MushafTextWidthCache(const MushafTextWidthCache&) = delete;
    MushafTextWidthCache& operator=(const MushafTextWidthCache&) = delete;

    /// The typographic width of `text` set in the font named `fontName` (a PostScript name, see
    /// MushafNamedFont) per unit of font size; callers multiply by their size. A name nobody knows measures
    /// with the font Qt substitutes. Never fails.
    qreal unitWidth(const QString& text, const QString& fontName);

    /// The number of cached widths.
    std::size_t count() const;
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
    void evictOldestHalf() const;
    /// Takes in the widths set aside by `adopt`, oldest batch first.
    void takeInAdopted() const;
    void keepAdopted(Width&& width) const;

    mutable std::unordered_map<Key, Entry, KeyHash> widths_;
    mutable quint64 tick_ = 0;
    /// Widths handed over and not yet taken in, oldest batch first, and how many they are.
    mutable std::vector<std::vector<Width>> adopted_;
    mutable std::size_t adoptedCount_ = 0;
    QHash<QString, QFont> fonts_;
};

} // namespace tarvilo
