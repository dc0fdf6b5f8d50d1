#pragma once

#include "data/library/AyahNote.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

namespace tarvilo {

class MushafStore;
class NoteLibrary;
class NoteResultsList;

/// Every note of the library for the bookmark screen's notes mode: a search field, a row of tag chips that
/// filters by one tag, and the matching notes as rows (reference, page, the start of the text, the tags).
/// Clicking a row calls `onOpen` with its note. The search and the tag are the list's own state: they start
/// empty each time a list is made, refilter at every change, and survive changes of the library (a selected
/// tag that no note carries any more keeps filtering, so nothing matches). Notes are never edited here.
class NoteListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = 24;
    static constexpr int spacing = 12;
    static constexpr int chipSpacing = 8;

    /// One chip of the tag filter: the clear chip first (no tag), then one per tag of the library.
    struct Chip {
        QString title;
        std::optional<QString> tag;
        bool selected = false;
        bool operator==(const Chip&) const = default;
    };
    /// The chips for the library's tags with `selected` chosen; a tag is selected when its folded form
    /// equals the selection's.
    static std::vector<Chip> chips(const std::vector<QString>& tags, const std::optional<QString>& selected);

    /// The most of a note's text a result carries: far more than the three lines a row shows at any width,
    /// and little enough that a very long note is laid out as quickly as any other.
    static constexpr qsizetype previewLength = 1000;

    /// What fills the area under the filter.
    struct Content {
        /// "notes.empty" without any note, "notes.noResults" when nothing matches; none with results.
        std::optional<QString> messageKey;
        /// The matching notes, each text cut to `previewLength` characters.
        std::vector<AyahNote> results;
    };
    static Content content(const NoteLibrary& notes, const QString& query, const std::optional<QString>& tag);

    /// One result row's texts.
    struct Row {
        QString reference;
        /// "notes.row.detail" with the page; none when the store has no page for the ayah or fails.
        std::optional<QString> detail;
        /// Empty: no text line.
        QString text;
        /// Each tag after "#", joined with spaces; empty without tags.
        QString tags;
        bool operator==(const Row&) const = default;
    };
    static Row row(const AyahNote& note, MushafStore& store);

    NoteListView(NoteLibrary& notes, std::shared_ptr<MushafStore> store,
                 std::function<void(const AyahNote&)> onOpen, QWidget* parent = nullptr);

    const QString& query() const { return query_; }
    const std::optional<QString>& tag() const { return tag_; }
    void setQuery(const QString& query);
    void setTag(const std::optional<QString>& tag);

    QLineEdit* searchField() const { return field_; }
    /// Null while the library has no tags.
    QWidget* tagFilter() const;
    /// The chip buttons, the clear chip first.
    std::vector<QWidget*> chipButtons() const;
    /// The message shown instead of results; hidden while there are results.
    QLabel* message() const { return message_; }
    NoteResultsList* resultList() const { return results_; }

protected:
    bool event(QEvent* event) override;

private:
    /// The library changed: its tags, the chips and the results.
    void notesChanged();
    /// The results for the search and the tag.
    void refreshResults();
    void rebuildChips();
    void applyTheme();

    QPointer<NoteLibrary> notes_;
    std::shared_ptr<MushafStore> store_;
    std::function<void(const AyahNote&)> onOpen_;
    QString query_;
    std::optional<QString> tag_;
    /// The library's tags as last read.
    std::vector<QString> tags_;
    std::vector<Chip> shownChips_;

    QWidget* searchBox_ = nullptr;
    QLabel* magnifier_ = nullptr;
    QLineEdit* field_ = nullptr;
    QWidget* chipBox_ = nullptr;
    QLabel* message_ = nullptr;
    NoteResultsList* results_ = nullptr;
};

} // namespace tarvilo
