#pragma once

#include "data/library/AyahNoteLink.h"
#include "reader/library/NoteLinkResult.h"
#include "reader/library/NoteSaveTimer.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafStore;
class NoteLibrary;
class TableOfContents;

/// Edits the note of one ayah at a time (text, tags, links) and saves it by itself: `debounce` after the
/// last edit, and at once when another ayah is opened, the editor is closed or `flush()` is called. The
/// study panel's notes tab drives it: `open` on show and on ayah change, `updateText` per keystroke,
/// `addTag`/`addLink` on commit, `removeTag`/`removeLink` from the chips, `flush` when the window stops being
/// active, `close` when the panel goes.
///
/// A write the store refuses is kept by the note library (which outlives the editor, and tries it again
/// until the store takes it): the editor is then clean, reopening the ayah shows the kept content, and
/// `isUnsaved` tells the panel to say that the note is not saved yet. Nothing throws.
///
/// Lives on the GUI thread; each changed signal is emitted only when its property really changes. The save
/// timer belongs to the editor, so an editor that is deleted writes nothing more.
class NoteEditor : public QObject {
    Q_OBJECT
public:
    /// The application's delay between the last edit and the save.
    static constexpr std::chrono::milliseconds defaultDebounce{600};
    /// The longest note text the editor takes: the text field stops there and says so. A stored note that
    /// is longer (from another version, or written by another program) is kept whole and not edited.
    static constexpr qsizetype maxTextLength = 20000;

    /// An editor of `library` (which must outlive it) with no ayah open, empty and clean. `timer` is the
    /// save timer (a Qt timer when null).
    NoteEditor(NoteLibrary& library, std::chrono::milliseconds debounce = defaultDebounce,
               std::unique_ptr<NoteSaveTimer> timer = nullptr, QObject* parent = nullptr);
    ~NoteEditor() override;

    const std::optional<MushafAyahKey>& ayah() const { return ayah_; }
    const QString& text() const { return text_; }
    const std::vector<QString>& tags() const { return tags_; }
    const std::vector<AyahNoteLink>& links() const { return links_; }
    std::chrono::milliseconds debounce() const { return debounce_; }
    /// True from an accepted edit until the open ayah's content is written.
    bool isDirty() const { return dirty_; }
    /// True while a save is scheduled.
    bool isSavePending() const { return timer_->isActive(); }
    /// True while the store has refused the open ayah's note and the note library keeps it to write later.
    bool isUnsaved() const { return unsaved_; }

    /// Opens `ayah`: nothing when it is open already; otherwise writes the open ayah's edits, then loads
    /// the ayah's note as the note library shows it (its kept content when a write of it waits).
    void open(const MushafAyahKey& ayah);
    /// Cancels the scheduled save and writes now the open ayah's content when it is dirty, else the writes
    /// the note library keeps. A refusal leaves the content with the library, to be written later.
    void flush();
    /// Flushes, then closes the note: no ayah, empty content.
    void close();

    /// Sets the text and schedules a save; the current text changes nothing.
    void updateText(const QString& text);
    /// Appends the tag as the note's tags are cleaned (trimmed, blanks and repeats without regard to case,
    /// diacritics and width dropped) and schedules a save; false, nothing changed, when it adds nothing.
    bool addTag(const QString& tag);
    /// Removes the first tag exactly equal to `tag` and schedules a save; nothing when there is none.
    void removeTag(const QString& tag);
    /// Resolves the typed reference and appends its ayah as a link (see NoteLinkResult); only an added link
    /// changes the note and schedules a save.
    NoteLinkResult addLink(const QString& reference, const TableOfContents& contents, MushafStore& store);
    /// Removes the first link to the same ayah and schedules a save; nothing when there is none.
    void removeLink(const AyahNoteLink& link);

Q_SIGNALS:
    void ayahChanged();
    void textChanged();
    void tagsChanged();
    void linksChanged();
    void unsavedChanged();

private:
    struct Content {
        QString text;
        std::vector<QString> tags;
        std::vector<AyahNoteLink> links;
    };

    void scheduleSave();
    void setContent(std::optional<MushafAyahKey> ayah, Content content);
    void updateUnsaved();

    QPointer<NoteLibrary> library_;
    std::chrono::milliseconds debounce_;
    std::unique_ptr<NoteSaveTimer> timer_;
    std::optional<MushafAyahKey> ayah_;
    QString text_;
    std::vector<QString> tags_;
    std::vector<AyahNoteLink> links_;
    bool dirty_ = false;
    bool unsaved_ = false;
};

} // namespace tarvilo
