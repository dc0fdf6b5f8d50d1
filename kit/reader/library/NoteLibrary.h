#pragma once

#include "data/library/AyahNote.h"
#include "data/library/AyahNoteSearch.h"
#include "data/library/LibraryClock.h"
#include "data/library/LibraryStore.h"
#include "reader/library/LibraryWriteQueue.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

/// Every note of the reader, in memory, with lookups by ayah, the tags in use and the note search, none of
/// which reaches the store. Writes go to the store and the list then shows the stored note. Nothing throws
/// and nothing is shown: a failed read keeps the previous list.
///
/// A write the engine refuses (another program holds the library locked, the disk is full) is not lost: the
/// library keeps it, one per ayah (the newest content of the ayah's note), and tries it again with the next
/// write, on a timer and when `writePending` is called (at quit). Meanwhile the list shows the kept content
/// in place of the stored note, so the note editor opens on what the reader wrote, and `hasPendingWrite`
/// tells that it is not saved yet.
///
/// The search folds each note's text once, when the note enters the list, and keeps it between queries. Lives
/// on the GUI thread; `notesChanged` is emitted only when the list really changes.
class NoteLibrary : public QObject {
    Q_OBJECT

public:
    /// Loads the notes from `store`; the list stays empty when that fails.
    explicit NoteLibrary(std::shared_ptr<LibraryStore> store, LibraryClock now = librarySystemNow,
                         QObject* parent = nullptr);

    /// Most recently updated first, kept writes included.
    const std::vector<AyahNote>& notes() const { return notes_; }

    /// Re-reads the list; a failing read leaves it as it was.
    void reload();

    std::optional<AyahNote> note(const MushafAyahKey& ayah) const;
    bool hasNote(const MushafAyahKey& ayah) const { return note(ayah).has_value(); }

    /// Stores the ayah's note (the store cleans it, and deletes it when text, tags and links end up empty)
    /// and shows the stored note. False when the store did not take it: when the engine refused it, the
    /// library keeps it and shows it, to be written later.
    bool save(const MushafAyahKey& ayah, const QString& text, const std::vector<QString>& tags,
              const std::vector<AyahNoteLink>& links);
    /// Deletes the ayah's note and re-reads the list; a deletion the engine refused is kept like a save.
    void deleteNote(const MushafAyahKey& ayah);

    /// Whether writes the store refused wait to be tried again.
    bool hasPendingWrites() const { return !writes_.isEmpty(); }
    /// Whether a write of the ayah's note waits to be tried again.
    bool hasPendingWrite(const MushafAyahKey& ayah) const;
    /// The ayahs whose notes wait to be written, in the order they will be tried.
    std::vector<MushafAyahKey> pendingAyahs() const;
    /// Tries the kept writes now (the caller may first let the store wait longer for locks, as at quit);
    /// true when none is left.
    bool writePending();
    /// The wait before kept writes are tried again (a Qt timer by default).
    void setRetryTimer(std::unique_ptr<NoteSaveTimer> timer) { writes_.setTimer(std::move(timer)); }

    /// The distinct tags in use, most used first.
    std::vector<QString> tags() const;
    /// The notes that hold every word of `query` and carry `tag` when one is given, in list order.
    std::vector<AyahNote> search(const QString& query, const std::optional<QString>& tag) const;

Q_SIGNALS:
    void notesChanged();
    /// The set of ayahs with kept writes changed.
    void pendingWritesChanged();

private:
    using Writes = LibraryWriteQueue<std::vector<AyahNote>>;

    /// Shows the stored list with the kept writes on top.
    void publish();
    /// Writes one note (none: deletes it) and shows the outcome.
    bool write(const MushafAyahKey& ayah, Writes::Write write, Writes::Apply apply);

    /// The store's list as last read, or as the last writes left it.
    std::vector<AyahNote> stored_;
    Writes writes_;
    std::vector<AyahNote> notes_;
    /// `AyahNoteSearch::fold` of each entry of `notes_`.
    std::vector<AyahNoteSearch::Folded> folded_;
    std::vector<MushafAyahKey> pendingAyahs_;
    std::shared_ptr<LibraryStore> store_;
    LibraryClock now_;
};

} // namespace tarvilo
