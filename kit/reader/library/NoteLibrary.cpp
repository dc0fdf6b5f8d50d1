#include "reader/library/NoteLibrary.h"

#include "data/library/AyahNoteSearch.h"

#include <algorithm>
#include <exception>

namespace tarvilo {

NoteLibrary::NoteLibrary(std::shared_ptr<LibraryStore> store, LibraryClock now, QObject* parent)
    : QObject(parent), store_(std::move(store)), now_(std::move(now)) {
    reload();
}

void NoteLibrary::reload() {
    std::vector<AyahNote> notes;
    try {
        notes = store_->notes();
    } catch (const std::exception&) {
        return;
    }
    if (notes == notes_) {
        return;
    }
    notes_ = std::move(notes);
    Q_EMIT notesChanged();
}

std::optional<AyahNote> NoteLibrary::note(const MushafAyahKey& ayah) const {
    const auto found = std::find_if(notes_.begin(), notes_.end(), [&](const AyahNote& note) {
        return note.surah == ayah.surah && note.ayah == ayah.ayah;
    });
    if (found == notes_.end()) {
        return std::nullopt;
    }
    return *found;
}

bool NoteLibrary::save(const MushafAyahKey& ayah, const QString& text, const std::vector<QString>& tags,
                       const std::vector<AyahNoteLink>& links) {
    try {
        store_->saveNote(ayah.surah, ayah.ayah, text, tags, links, now_());
    } catch (const std::exception&) {
        return false;
    }
    reload();
    return true;
}

void NoteLibrary::deleteNote(const MushafAyahKey& ayah) {
    try {
        store_->deleteNote(ayah.surah, ayah.ayah);
    } catch (const std::exception&) {
        // The re-read below shows the store as it is.
    }
    reload();
}

std::vector<QString> NoteLibrary::tags() const {
    return AyahNoteSearch::tags(notes_);
}

std::vector<AyahNote> NoteLibrary::search(const QString& query, const std::optional<QString>& tag) const {
    return AyahNoteSearch::filter(notes_, query, tag);
}

} // namespace tarvilo
