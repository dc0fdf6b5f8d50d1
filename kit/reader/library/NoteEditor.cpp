/*
 * Keeps a working copy of one note and moves it to and from the note library. Edits change the
 * copy, emit their signal and end in scheduleSave, which marks it dirty and restarts the wait. The
 * timer, open, close or a direct call then reaches flush, which hands the copy to the library.
 * open and close flush before setContent replaces the copy, because the save reads the ayah and
 * content still in the fields.
 */
#include "reader/library/NoteEditor.h"

#include "data/library/AyahNoteNormalizer.h"
#include "data/mushaf/MushafStore.h"
#include "reader/library/NoteLibrary.h"
#include "reader/navigation/ReadingDestinationResolver.h"
#include "reader/navigation/TableOfContents.h"

namespace tarvilo {

NoteEditor::NoteEditor(NoteLibrary& library, std::chrono::milliseconds debounce,
                       std::unique_ptr<NoteSaveTimer> timer, QObject* parent)
    : QObject(parent), library_(&library), debounce_(debounce),
      timer_(timer ? std::move(timer) : NoteSaveTimer::qtTimer()) {
    // A kept write can go through on the library's own retry, with no call from this editor, so
    // unsaved_ is recomputed whenever the pending set changes.
    connect(&library, &NoteLibrary::pendingWritesChanged, this, &NoteEditor::updateUnsaved);
}

NoteEditor::~NoteEditor() {
    // A deleted editor writes nothing more: the wait goes with it.
    timer_->stop();
}

void NoteEditor::open(const MushafAyahKey& ayah) {
    if (ayah_ == ayah) {
        return;
    }
    flush();
    // flush returns without clearing dirty_ when the library is gone; without this reset the newly
    // opened ayah would start out dirty.
    dirty_ = false;
    Content content;
    if (library_) {
        if (const std::optional<AyahNote> note = library_->note(ayah)) {
            content = {note->text, note->tags, note->links};
        }
    }
    setContent(ayah, std::move(content));
}

void NoteEditor::flush() {
    timer_->stop();
    if (!library_) {
        return;
    }
    if (!dirty_ || !ayah_) {
        // Nothing of the editor's own to write: writes the library keeps are tried again.
        library_->writePending();
        return;
    }
    // Written, or kept by the library for later: either way the editor's content is in good hands.
    library_->save(*ayah_, text_, tags_, links_);
    dirty_ = false;
}

void NoteEditor::close() {
    flush();
    dirty_ = false;
    setContent(std::nullopt, {});
}

void NoteEditor::updateText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    Q_EMIT textChanged();
    scheduleSave();
}

bool NoteEditor::addTag(const QString& tag) {
    std::vector<QString> candidate = tags_;
    candidate.push_back(tag);
    std::vector<QString> normalized = AyahNoteNormalizer::tags(candidate);
    // A blank or repeated tag is dropped by the normalizer, so the list does not grow: two tags
    // plus a repeat give three candidates, two come back, and 2 <= 2 rejects it.
    if (normalized.size() <= tags_.size()) {
        return false;
    }
    tags_ = std::move(normalized);
    Q_EMIT tagsChanged();
    scheduleSave();
    return true;
}

void NoteEditor::removeTag(const QString& tag) {
    const auto found = std::find(tags_.begin(), tags_.end(), tag);
    if (found == tags_.end()) {
        return;
    }
    tags_.erase(found);
    Q_EMIT tagsChanged();
    scheduleSave();
}

NoteLinkResult NoteEditor::addLink(const QString& reference, const TableOfContents& contents,
                                   MushafStore& store) {
    if (!ayah_) {
        return NoteLinkInvalid{};
    }
    ReadingDestination destination;
    try {
        destination = ReadingDestinationResolver::resolve(reference, contents, store);
    } catch (const std::exception&) {
        return NoteLinkInvalid{};
    }
    if (destination.kind != ReadingDestination::Kind::ayah || !destination.ayah) {
        return NoteLinkNeedsAyah{};
    }
    const AyahNoteLink link{destination.ayah->surah, destination.ayah->ayah};
    if (*destination.ayah == *ayah_) {
        return NoteLinkSameAyah{};
    }
    if (std::find(links_.begin(), links_.end(), link) != links_.end()) {
        return NoteLinkDuplicate{};
    }
    links_.push_back(link);
    Q_EMIT linksChanged();
    scheduleSave();
    return NoteLinkAdded{link};
}

void NoteEditor::removeLink(const AyahNoteLink& link) {
    const auto found = std::find(links_.begin(), links_.end(), link);
    if (found == links_.end()) {
        return;
    }
    links_.erase(found);
    Q_EMIT linksChanged();
    scheduleSave();
}

void NoteEditor::scheduleSave() {
    dirty_ = true;
    // Each edit starts the wait over, so edits closer together than debounce_ end in one save. The
    // QPointer is null once the editor is destroyed, which makes a late call do nothing.
    timer_->start(debounce_, [editor = QPointer<NoteEditor>(this)] {
        if (editor) {
            editor->flush();
        }
    });
}

void NoteEditor::setContent(std::optional<MushafAyahKey> ayah, Content content) {
    // Differences are taken before the fields are overwritten, and all four fields are set before
    // the first signal, so a slot never sees the new ayah with the old text.
    const bool ayahChanged = ayah != ayah_;
    const bool textChanged = content.text != text_;
    const bool tagsChanged = content.tags != tags_;
    const bool linksChanged = content.links != links_;
    ayah_ = ayah;
    text_ = std::move(content.text);
    tags_ = std::move(content.tags);
    links_ = std::move(content.links);
    if (ayahChanged) {
        // The local bool hides the signal of the same name, hence this->.
        Q_EMIT this->ayahChanged();
    }
    if (textChanged) {
        Q_EMIT this->textChanged();
    }
    if (tagsChanged) {
        Q_EMIT this->tagsChanged();
    }
    if (linksChanged) {
        Q_EMIT this->linksChanged();
    }
    // Must follow the assignment of ayah_: switching ayahs need not change the library's pending
    // set, so no signal would refresh the flag.
    updateUnsaved();
}

void NoteEditor::updateUnsaved() {
    const bool unsaved = ayah_ && library_ && library_->hasPendingWrite(*ayah_);
    if (unsaved != unsaved_) {
        unsaved_ = unsaved;
        Q_EMIT unsavedChanged();
    }
}

} // namespace tarvilo
