#pragma once

#include "data/library/AyahNoteLink.h"

#include <optional>
#include <variant>

namespace tarvilo {

/// The link was appended to the note.
struct NoteLinkAdded {
    AyahNoteLink link;
    bool operator==(const NoteLinkAdded&) const = default;
};
/// No note is open, or the typed text names no ayah the store knows (empty, unrecognised, no page).
struct NoteLinkInvalid {
    bool operator==(const NoteLinkInvalid&) const = default;
};
/// The text names a surah but no ayah.
struct NoteLinkNeedsAyah {
    bool operator==(const NoteLinkNeedsAyah&) const = default;
};
/// The text names the note's own ayah.
struct NoteLinkSameAyah {
    bool operator==(const NoteLinkSameAyah&) const = default;
};
/// The note links to that ayah already.
struct NoteLinkDuplicate {
    bool operator==(const NoteLinkDuplicate&) const = default;
};

/// What adding a typed link to the open note came to. Only `NoteLinkAdded` changed the note.
using NoteLinkResult =
    std::variant<NoteLinkAdded, NoteLinkInvalid, NoteLinkNeedsAyah, NoteLinkSameAyah, NoteLinkDuplicate>;

/// The appended link of an `added` result; none for the others.
inline std::optional<AyahNoteLink> addedLink(const NoteLinkResult& result) {
    if (const auto* added = std::get_if<NoteLinkAdded>(&result)) {
        return added->link;
    }
    return std::nullopt;
}

} // namespace tarvilo
