/*
 * Cleans note input and defines the folding that makes two spellings count as equal. Tags are
 * trimmed, then compared by folded key, while links are compared by value.
 */
#include "data/library/AyahNoteNormalizer.h"

#include "data/text/LatinText.h"

#include <QSet>
#include <algorithm>

namespace tarvilo {

QString AyahNoteNormalizer::fold(const QString& text) {
    return LatinText::folded(text);
}

QString AyahNoteNormalizer::text(const QString& text) {
    // QString::trimmed removes the Unicode separators and the control characters of line ends and tabs.
    return text.trimmed();
}

// The folded key decides what is a repeat, but the trimmed spelling is stored: " Sabar", "sabar",
// "" yields just "Sabar".
std::vector<QString> AyahNoteNormalizer::tags(const std::vector<QString>& tags) {
    std::vector<QString> kept;
    QSet<QString> seen;
    for (const QString& tag : tags) {
        QString trimmed = text(tag);
        if (trimmed.isEmpty()) {
            continue;
        }
        const QString key = fold(trimmed);
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        kept.push_back(std::move(trimmed));
    }
    return kept;
}

// Repeats are found by scanning the links kept so far, which preserves order but costs quadratic
// time on long lists.
std::vector<AyahNoteLink> AyahNoteNormalizer::links(const std::vector<AyahNoteLink>& links, qint64 surah,
                                                    qint64 ayah) {
    std::vector<AyahNoteLink> kept;
    const AyahNoteLink self{surah, ayah};
    for (const AyahNoteLink& link : links) {
        if (link == self || std::find(kept.begin(), kept.end(), link) != kept.end()) {
            continue;
        }
        kept.push_back(link);
    }
    return kept;
}

} // namespace tarvilo
