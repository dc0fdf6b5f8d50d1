#include "reader/library/NoteLibrary.h"

#include "data/library/AyahNoteNormalizer.h"

#include <algorithm>
#include <exception>
#include <map>

namespace tarvilo {

namespace {

/// The key of a note's kept write: its ayah.
QString noteKey(const MushafAyahKey& ayah) {
    return QStringLiteral("%1:%2").arg(ayah.surah).arg(ayah.ayah);
}

std::optional<MushafAyahKey> ayahOfKey(const QString& key) {
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    bool surahRead = false;
    bool ayahRead = false;
    const qint64 surah = key.left(colon).toLongLong(&surahRead);
    const qint64 ayah = key.mid(colon + 1).toLongLong(&ayahRead);
    if (colon < 0 || !surahRead || !ayahRead) {
        return std::nullopt;
    }
    return MushafAyahKey(surah, ayah);
}

/// Most recently updated first, the larger id first among equal times: the store's order.
void sortAsStored(std::vector<AyahNote>& notes) {
    std::stable_sort(notes.begin(), notes.end(), [](const AyahNote& a, const AyahNote& b) {
        return a.updatedAt != b.updatedAt ? a.updatedAt > b.updatedAt : a.id > b.id;
    });
}

auto sameAyah(const MushafAyahKey& ayah) {
    return [ayah](const AyahNote& note) { return note.surah == ayah.surah && note.ayah == ayah.ayah; };
}

/// Puts the ayah's note as the store would keep it in `notes`: `stored` in place of the ayah's note, or no
/// note for none.
void replaceNote(std::vector<AyahNote>& notes, const MushafAyahKey& ayah, std::optional<AyahNote> stored) {
    std::erase_if(notes, sameAyah(ayah));
    if (stored) {
        notes.push_back(std::move(*stored));
        sortAsStored(notes);
    }
}

/// The note the store would make of a save at `at`, over the ayah's note in `notes` (absent when everything
/// ends up empty, as the store then deletes it). A note not stored yet has id 0.
std::optional<AyahNote> savedNote(const std::vector<AyahNote>& notes, const MushafAyahKey& ayah,
                                  const QString& text, const std::vector<QString>& tags,
                                  const std::vector<AyahNoteLink>& links, double at) {
    AyahNote note;
    note.surah = ayah.surah;
    note.ayah = ayah.ayah;
    note.text = AyahNoteNormalizer::text(text);
    note.tags = AyahNoteNormalizer::tags(tags);
    note.links = AyahNoteNormalizer::links(links, ayah.surah, ayah.ayah);
    if (note.text.isEmpty() && note.tags.empty() && note.links.empty()) {
        return std::nullopt;
    }
    note.createdAt = at;
    note.updatedAt = at;
    if (const auto found = std::find_if(notes.begin(), notes.end(), sameAyah(ayah)); found != notes.end()) {
        note.id = found->id;
        note.createdAt = found->createdAt;
    }
    return note;
}

} // namespace

NoteLibrary::NoteLibrary(std::shared_ptr<LibraryStore> store, LibraryClock now, QObject* parent)
    : QObject(parent), store_(std::move(store)), now_(std::move(now)) {
    writes_.onRetried = [this] { reload(); };
    reload();
}

void NoteLibrary::reload() {
    try {
        stored_ = store_->notes();
    } catch (const std::exception&) {
        // The list stays as it was; the kept writes may have changed.
    }
    publish();
}

void NoteLibrary::publish() {
    std::vector<AyahNote> shown = stored_;
    writes_.apply(shown);
    if (shown != notes_) {
        // Each note's folded text is kept while the note stays as it is: a long note is folded once, not
        // at every query.
        std::map<MushafAyahKey, std::size_t> before;
        for (std::size_t i = 0; i < notes_.size(); ++i) {
            before.emplace(MushafAyahKey(notes_[i].surah, notes_[i].ayah), i);
        }
        std::vector<AyahNoteSearch::Folded> folded;
        folded.reserve(shown.size());
        for (const AyahNote& note : shown) {
            const auto found = before.find(MushafAyahKey(note.surah, note.ayah));
            if (found != before.end() && notes_[found->second].text == note.text &&
                notes_[found->second].tags == note.tags) {
                folded.push_back(std::move(folded_[found->second]));
            } else {
                folded.push_back(AyahNoteSearch::fold(note));
            }
        }
        notes_ = std::move(shown);
        folded_ = std::move(folded);
        Q_EMIT notesChanged();
    }
    std::vector<MushafAyahKey> pending;
    for (const QString& key : writes_.keys()) {
        if (const std::optional<MushafAyahKey> ayah = ayahOfKey(key)) {
            pending.push_back(*ayah);
        }
    }
    if (pending != pendingAyahs_) {
        pendingAyahs_ = std::move(pending);
        Q_EMIT pendingWritesChanged();
    }
}

std::optional<AyahNote> NoteLibrary::note(const MushafAyahKey& ayah) const {
    const auto found = std::find_if(notes_.begin(), notes_.end(), sameAyah(ayah));
    if (found == notes_.end()) {
        return std::nullopt;
    }
    return *found;
}

bool NoteLibrary::write(const MushafAyahKey& ayah, Writes::Write write, Writes::Apply apply) {
    const bool othersWaited = !writes_.isEmpty();
    switch (writes_.submit(std::move(write), std::move(apply), noteKey(ayah))) {
    case Writes::Outcome::written:
        if (othersWaited) {
            // Kept writes went in with this one: the list is read again.
            reload();
        } else {
            publish();
        }
        return true;
    case Writes::Outcome::kept:
        publish();
        return false;
    case Writes::Outcome::refused:
        if (othersWaited) {
            reload();
        } else {
            publish();
        }
        return false;
    }
    return false;
}

bool NoteLibrary::save(const MushafAyahKey& ayah, const QString& text, const std::vector<QString>& tags,
                       const std::vector<AyahNoteLink>& links) {
    const double at = now_();
    return write(
        ayah,
        // The stored note takes the ayah's place in the list: a save does not read every note again.
        [this, store = store_, ayah, text, tags, links, at] {
            std::optional<AyahNote> stored = store->saveNote(ayah.surah, ayah.ayah, text, tags, links, at);
            replaceNote(stored_, ayah, std::move(stored));
        },
        [ayah, text, tags, links, at](std::vector<AyahNote>& notes) {
            replaceNote(notes, ayah, savedNote(notes, ayah, text, tags, links, at));
        });
}

void NoteLibrary::deleteNote(const MushafAyahKey& ayah) {
    const bool written = write(
        ayah,
        [this, store = store_, ayah] {
            store->deleteNote(ayah.surah, ayah.ayah);
            replaceNote(stored_, ayah, std::nullopt);
        },
        [ayah](std::vector<AyahNote>& notes) { replaceNote(notes, ayah, std::nullopt); });
    if (written) {
        reload();
    }
}

bool NoteLibrary::hasPendingWrite(const MushafAyahKey& ayah) const {
    return std::find(pendingAyahs_.begin(), pendingAyahs_.end(), ayah) != pendingAyahs_.end();
}

std::vector<MushafAyahKey> NoteLibrary::pendingAyahs() const {
    return pendingAyahs_;
}

bool NoteLibrary::writePending() {
    if (writes_.flush()) {
        reload();
    }
    return writes_.isEmpty();
}

std::vector<QString> NoteLibrary::tags() const {
    return AyahNoteSearch::tags(notes_);
}

std::vector<AyahNote> NoteLibrary::search(const QString& query, const std::optional<QString>& tag) const {
    return AyahNoteSearch::filter(notes_, folded_, query, tag);
}

} // namespace tarvilo
