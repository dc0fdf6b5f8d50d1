/*
 * Finds footnote numbers written as digits and ")" in running text, and can cut them out. find
 * makes one pass from left to right, keeping a stack of open parentheses to tell a marker from a
 * parenthesis of the text itself. removed relies on the markers coming in text order without
 * overlap, and mends the spacing around each cut.
 */
#include "data/text/InlineFootnoteMarkers.h"

namespace tarvilo {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c.isMark();
}

/// Whether the word that ends at `runStart` (back to the last white space or "(") holds a digit.
bool wordHoldsDigit(const QString& text, qsizetype runStart) {
    // For "2:255)" the run starts at index 2; going back passes ":" and meets "2", so the number
    // stays text.
    for (qsizetype i = runStart - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c.isSpace() || c == QLatin1Char('(')) {
            return false;
        }
        if (c.isDigit()) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<InlineFootnoteMarkers::Marker> InlineFootnoteMarkers::find(const QString& text) {
    std::vector<Marker> markers;
    // The "(" still open, by position; a verse carried on from the one before opens with one it never closes.
    std::vector<qsizetype> open;
    // Index of the first character that is not white space, where a "(" carried over from the
    // verse before would stand.
    qsizetype leading = 0;
    while (leading < text.size() && text.at(leading).isSpace()) {
        ++leading;
    }
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('(')) {
            open.push_back(i);
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            // An unmatched ")" is ignored, since popping an empty vector is undefined.
            if (!open.empty()) {
                open.pop_back();
            }
            ++i;
            continue;
        }
        if (!isAsciiDigit(c)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isAsciiDigit(text.at(end))) {
            ++end;
        }
        // Continuing at the run's end, not past it, lets the next round handle the character
        // there, which may be a ")" that has to pop the stack.
        if (end == text.size() || text.at(end) != QLatin1Char(')') || i == 0) {
            i = end;
            continue;
        }
        const QChar before = text.at(i - 1);
        bool marker = false;
        if (before == QLatin1Char('(')) {
            marker = false;
        } else if (before.isSpace()) {
            // Only the innermost "(" counts: if it opens the text, "12)" after a space is a
            // marker; if it was opened later, the ")" belongs to it.
            marker = open.empty() || open.back() == leading;
        } else {
            marker = !wordHoldsDigit(text, i);
        }
        if (marker) {
            // The marker's ")" is skipped without popping, so an enclosing "(" stays open for the
            // text that follows.
            markers.push_back({i, end + 1 - i, text.mid(i, end - i)});
            i = end + 1;
        } else {
            // The ")" is the text's own and closes what it closes.
            i = end;
        }
    }
    return markers;
}

QString InlineFootnoteMarkers::removed(const QString& text) {
    const std::vector<Marker> markers = find(text);
    if (markers.empty()) {
        return text;
    }
    QString result;
    result.reserve(text.size());
    qsizetype cursor = 0;
    for (const Marker& marker : markers) {
        result += QStringView(text).mid(cursor, marker.start - cursor);
        cursor = marker.start + marker.length;
        const bool followedByWord = cursor < text.size() && isWordCharacter(text.at(cursor));
        // Looks at the output, not the source, so neighbouring markers work: "word 1) 2) next"
        // loses one space at each cut and ends as "word next".
        const bool afterSpace = !result.isEmpty() && result.back().isSpace();
        if (afterSpace && !followedByWord) {
            result.chop(1);
        } else if (!afterSpace && followedByWord && !result.isEmpty()) {
            result += QLatin1Char(' ');
        }
    }
    result += QStringView(text).mid(cursor);
    return result;
}

} // namespace tarvilo
