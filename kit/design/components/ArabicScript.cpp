#include "design/components/ArabicScript.h"

#include <QTextBoundaryFinder>

namespace tarvilo {

namespace {

struct CodePointRange {
    char32_t from;
    char32_t to;
};

constexpr CodePointRange kArabicRanges[] = {
    {0x0600, 0x06FF}, {0x0750, 0x077F}, {0x0870, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF},
};

bool isArabicCodePoint(char32_t codePoint) {
    for (const CodePointRange& range : kArabicRanges) {
        if (codePoint >= range.from && codePoint <= range.to) {
            return true;
        }
    }
    return false;
}

/// True when `predicate` holds for a code point of `text`; surrogate pairs are read as one code point.
template <typename Predicate>
bool anyCodePoint(QStringView text, Predicate predicate) {
    for (qsizetype index = 0; index < text.size(); ++index) {
        char32_t codePoint = text[index].unicode();
        if (text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[index], text[index + 1]);
            ++index;
        }
        if (predicate(codePoint)) {
            return true;
        }
    }
    return false;
}

/// True when the first code point of `character` is white space.
bool isWhiteSpace(QStringView character) {
    bool first = true;
    bool space = false;
    anyCodePoint(character, [&](char32_t codePoint) {
        space = first && QChar::isSpace(codePoint);
        first = false;
        return true;
    });
    return space;
}

} // namespace

bool ArabicScript::isArabic(QStringView character) {
    return anyCodePoint(character, isArabicCodePoint);
}

std::vector<ArabicScript::Segment> ArabicScript::segments(const QString& text) {
    // Runs are kept as ranges of `text` and cut out once they end: long passages have thousands of graphemes.
    std::vector<Segment> result;
    const auto push = [&](qsizetype from, qsizetype to, bool arabic) {
        result.push_back({text.sliced(from, to - from), arabic});
    };
    qsizetype runStart = 0;
    bool runIsArabic = false;
    // White space after an Arabic run, held until what follows it decides which run it joins; -1 for none.
    qsizetype heldStart = -1;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1 && start < text.size();
         end = graphemes.toNextBoundary()) {
        const QStringView character = QStringView(text).mid(start, end - start);
        const qsizetype at = start;
        start = end;
        if (runIsArabic && isWhiteSpace(character)) {
            if (heldStart < 0) {
                heldStart = at;
            }
            continue;
        }
        const bool arabic = isArabic(character);
        if (arabic && runIsArabic) {
            heldStart = -1;
        } else if (arabic) {
            if (at > runStart) {
                push(runStart, at, false);
            }
            runStart = at;
            runIsArabic = true;
        } else if (runIsArabic) {
            const qsizetype runEnd = heldStart < 0 ? at : heldStart;
            push(runStart, runEnd, true);
            runStart = runEnd;
            runIsArabic = false;
            heldStart = -1;
        }
    }
    const qsizetype runEnd = heldStart < 0 ? text.size() : heldStart;
    if (runEnd > runStart) {
        push(runStart, runEnd, runIsArabic);
    }
    if (heldStart >= 0) {
        push(heldStart, text.size(), true);
    }
    return result;
}

} // namespace tarvilo
