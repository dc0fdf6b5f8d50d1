#pragma once

#include <QHashFunctions>
#include <QtGlobal>
#include <cstddef>
#include <functional>

namespace tarvilo {

/// An ayah that a note points to. Unordered: a note keeps its links in the order the user gave them.
struct AyahNoteLink {
    qint64 surah = 0;
    qint64 ayah = 0;

    bool operator==(const AyahNoteLink&) const = default;
};

inline size_t qHash(const AyahNoteLink& link, size_t seed = 0) noexcept {
    return ::qHash(link.surah, seed) ^ (::qHash(link.ayah, seed) * 31u);
}

} // namespace tarvilo

template <> struct std::hash<tarvilo::AyahNoteLink> {
    size_t operator()(const tarvilo::AyahNoteLink& link) const noexcept { return tarvilo::qHash(link); }
};
