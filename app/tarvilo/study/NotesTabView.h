#pragma once

#include "data/library/AyahNoteLink.h"
#include "reader/library/NoteLinkResult.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tarvilo {

class TadabburPanel;

/// The study panel's notes tab: the reader's note on the ayah (a text box, its tags and its links to other
/// ayahs as chips, with two chips that open inline fields to add a tag or a link). Every edit goes to the
/// panel's note editor, which saves it after its delay; the tab keeps only its widgets, and the drafts and
/// open fields live in the panel's state. Notes, tags and links are shown exactly as typed, as plain text.
///
/// Under the text box a line says when the note is not saved yet (the library keeps a write the store
/// refused, to try again), and when the text has reached the editor's limit, which the box takes no text
/// beyond (a paste is cut there). A stored note longer than the limit shows its beginning, read-only, and
/// says so; its tags and links stay editable and its whole text stays as it is. The link field takes a
/// reference of at most ReadingDestinationResolver::maxReferenceLength characters.
class NotesTabView : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 12;
    static constexpr int chipSpacing = 8;
    static constexpr int editorHeight = 100;
    static constexpr int editorPadding = 8;
    static constexpr int fieldWidth = 144;

    /// The message under the chips for the last failed link: none without one.
    static std::optional<QString> linkErrorMessage(const std::optional<NoteLinkResult>& error);
    /// The line under the text box about the note's text: none while it is within the limit.
    static std::optional<QString> limitMessage(qsizetype textLength, qsizetype shownLength);

    NotesTabView(TadabburPanel& panel, QWidget* parent = nullptr);

    /// Follows the panel's note fields and link error.
    void refresh();
    /// Puts the keyboard focus in the note's text box.
    void focusEditor();

    // Actions of the controls.
    void openTagField();
    void openLinkField();
    /// Return in the tag field: adds the draft as typed (the editor cleans it), closes the field.
    void commitTag();
    /// Return in the link field: adds the link, or keeps the field open with the error shown.
    void commitLink();
    /// Escape in the tag field.
    void cancelTag();
    /// Escape in the link field.
    void cancelLink();

    // Parts, for tests.
    QPlainTextEdit* noteEditor() const { return text_; }
    QLabel* placeholder() const { return placeholder_; }
    QWidget* chipArea() const { return chips_; }
    /// The chips in their order: tags, links, then the two add chips (or their open fields).
    std::vector<QWidget*> chipWidgets() const;
    /// The tags' and links' remove buttons, in chip order.
    const std::vector<QAbstractButton*>& removeButtons() const { return removeButtons_; }
    /// The links' open buttons, in link order.
    const std::vector<QAbstractButton*>& linkButtons() const { return linkButtons_; }
    /// Null while the field is open.
    QAbstractButton* addTagChip() const { return addTag_; }
    QAbstractButton* addLinkChip() const { return addLink_; }
    /// Null while the field is closed.
    QLineEdit* tagField() const { return tagField_; }
    QLineEdit* linkField() const { return linkField_; }
    /// Hidden without a link error.
    QLabel* linkErrorLabel() const { return error_; }
    /// Shown while the note is not saved yet.
    QLabel* unsavedLabel() const { return unsaved_; }
    /// Shown while the text is at the limit or beyond it.
    QLabel* limitLabel() const { return limit_; }

protected:
    bool event(QEvent* event) override;

private:
    struct Shown {
        std::vector<QString> tags;
        std::vector<AyahNoteLink> links;
        bool isAddingTag = false;
        bool isAddingLink = false;
        bool operator==(const Shown&) const = default;
    };

    void syncText();
    void textEdited();
    void syncStatus();
    void rebuildChips();
    QWidget* tagChip(const QString& tag);
    QWidget* linkChip(const AyahNoteLink& link);
    QWidget* addChip(bool isTag);

    TadabburPanel& panel_;
    std::optional<Shown> shown_;
    QPlainTextEdit* text_ = nullptr;
    QLabel* placeholder_ = nullptr;
    QWidget* chips_ = nullptr;
    std::vector<QPointer<QWidget>> chipWidgets_;
    std::vector<QAbstractButton*> removeButtons_;
    std::vector<QAbstractButton*> linkButtons_;
    QAbstractButton* addTag_ = nullptr;
    QAbstractButton* addLink_ = nullptr;
    QLineEdit* tagField_ = nullptr;
    QLineEdit* linkField_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* unsaved_ = nullptr;
    QLabel* limit_ = nullptr;
    /// Set while the box is given the editor's text, whose change is then no edit.
    bool syncing_ = false;
};

} // namespace tarvilo
