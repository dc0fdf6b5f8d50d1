#pragma once

#include "data/library/AyahNote.h"
#include "data/library/LibraryClock.h"
#include "data/library/LibraryStore.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

/// Every note of the reader, in memory, with lookups by ayah, the tags in use and the note search, none of
/// which reaches the store. Writes go to the store and the list is then re-read. Nothing throws and nothing
/// is shown: a failed read keeps the previous list. Lives on the GUI thread; `notesChanged` is emitted
/// only when the list really changes.
class NoteLibrary : public QObject {
    Q_OBJECT

public:
    /// Loads the notes from `store`; the list stays empty when that fails.
    explicit NoteLibrary(std::shared_ptr<LibraryStore> store, LibraryClock now = librarySystemNow,
                         QObject* parent = nullptr);

    /// Most recently updated first.
    const std::vector<AyahNote>& notes() const { return notes_; }

    /// Re-reads the list; a failing read leaves it as it was.
    void reload();

    std::optional<AyahNote> note(const MushafAyahKey& ayah) const;
    bool hasNote(const MushafAyahKey& ayah) const { return note(ayah).has_value(); }

    /// Stores the ayah's note (the store cleans it, and deletes it when text, tags and links end up empty)
    /// and re-reads the list. False, the list unchanged, when the store refuses it.
    bool save(const MushafAyahKey& ayah, const QString& text, const std::vector<QString>& tags,
              const std::vector<AyahNoteLink>& links);
    /// Deletes the ayah's note (a failure is dropped) and re-reads the list.
    void deleteNote(const MushafAyahKey& ayah);

    /// The distinct tags in use, most used first.
    std::vector<QString> tags() const;
    /// The notes that hold every word of `query` and carry `tag` when one is given, in list order.
    std::vector<AyahNote> search(const QString& query, const std::optional<QString>& tag) const;

Q_SIGNALS:
    void notesChanged();

private:
    std::vector<AyahNote> notes_;
    std::shared_ptr<LibraryStore> store_;
    LibraryClock now_;
};

} // namespace tarvilo
