/*
 * Filters notes by words and tag, and ranks the tags in use, working on folded copies while
 * returning the original notes and spellings. A query is folded and split into words, then tested
 * against each note's folded text and tags. The shorter `filter` folds all notes on every call and
 * passes them to the longer one, which does the matching.
 */
#include "data/library/AyahNoteSearch.h"

#include "data/library/AyahNoteNormalizer.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace tarvilo {

std::vector<QString> AyahNoteSearch::tokens(const QString& query) {
    std::vector<QString> tokens;
    QString current;
    for (const QChar c : AyahNoteNormalizer::fold(query)) {
        if (c.isSpace()) {
            if (!current.isEmpty()) {
                // Leaves `current` empty, ready for the next word.
                tokens.push_back(std::exchange(current, {}));
            }
            continue;
        }
        current.append(c);
    }
    // The last word has no white space after it to trigger the push in the loop.
    if (!current.isEmpty()) {
        tokens.push_back(std::move(current));
    }
    return tokens;
}

AyahNoteSearch::Folded AyahNoteSearch::fold(const AyahNote& note) {
    Folded folded{AyahNoteNormalizer::fold(note.text), {}};
    folded.tags.reserve(note.tags.size());
    for (const QString& tag : note.tags) {
        folded.tags.push_back(AyahNoteNormalizer::fold(tag));
    }
    return folded;
}

std::vector<AyahNote> AyahNoteSearch::filter(const std::vector<AyahNote>& notes, const QString& query,
                                             const std::optional<QString>& tag) {
    std::vector<Folded> folded;
    folded.reserve(notes.size());
    for (const AyahNote& note : notes) {
        folded.push_back(fold(note));
    }
    return filter(notes, folded, query, tag);
}

std::vector<AyahNote> AyahNoteSearch::filter(const std::vector<AyahNote>& notes,
                                             const std::vector<Folded>& folded, const QString& query,
                                             const std::optional<QString>& tag) {
    const std::vector<QString> words = tokens(query);
    const std::optional<QString> foldedTag =
        tag ? std::optional<QString>(AyahNoteNormalizer::fold(*tag)) : std::nullopt;
    std::vector<AyahNote> kept;
    // Notes and folded forms are paired by index, so both vectors must have the same order. If the
    // lengths differ, the surplus notes are left out of the result.
    const std::size_t count = std::min(notes.size(), folded.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<QString>& noteTags = folded[i].tags;
        if (foldedTag && std::find(noteTags.begin(), noteTags.end(), *foldedTag) == noteTags.end()) {
            continue;
        }
        const QString& text = folded[i].text;
        // Words may match in different places: "sabar doa" finds a note with "sabar" in its text
        // and "doa" inside a tag. Without words `all_of` is true, which is how a blank query keeps
        // every note that passed the tag test.
        const bool matches = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return text.contains(word) || std::any_of(noteTags.begin(), noteTags.end(),
                                                      [&](const QString& t) { return t.contains(word); });
        });
        if (matches) {
            kept.push_back(notes[i]);
        }
    }
    return kept;
}

std::vector<QString> AyahNoteSearch::tags(const std::vector<AyahNote>& notes) {
    struct Entry {
        QString spelling;
        qint64 count = 0;
    };
    std::vector<Entry> entries;
    QHash<QString, size_t> byKey;
    for (const AyahNote& note : notes) {
        for (const QString& tag : note.tags) {
            const QString key = AyahNoteNormalizer::fold(tag);
            const auto found = byKey.constFind(key);
            if (found != byKey.constEnd()) {
                ++entries[*found].count;
                continue;
            }
            // The map holds an index, not a pointer, because `entries` may reallocate as it grows.
            // The size must be read before the push to be the new entry's index.
            byKey.insert(key, entries.size());
            entries.push_back({tag, 1});
        }
    }
    const QCollator collator{QLocale()};
    // Tags with equal counts that the collator also ranks equal stay in first-seen order, thanks
    // to the stable sort.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.count != b.count) {
            return a.count > b.count;
        }
        return collator.compare(a.spelling, b.spelling) < 0;
    });
    std::vector<QString> spellings;
    spellings.reserve(entries.size());
    for (Entry& entry : entries) {
        spellings.push_back(std::move(entry.spelling));
    }
    return spellings;
}

} // namespace tarvilo
