#include "design/components/ArabicScript.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <algorithm>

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

bool isWhiteSpace(QStringView character) {
    const QList<uint> codePoints = character.toUcs4();
    return !codePoints.isEmpty() && QChar::isSpace(static_cast<char32_t>(codePoints.first()));
}

} // namespace

bool ArabicScript::isArabic(QStringView character) {
    const QList<uint> codePoints = character.toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(),
                       [](uint codePoint) { return isArabicCodePoint(static_cast<char32_t>(codePoint)); });
}

std::vector<ArabicScript::Segment> ArabicScript::segments(const QString& text) {
    std::vector<Segment> result;
    QString run;
    bool runIsArabic = false;
    QString heldSpace;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1 && start < text.size();
         end = graphemes.toNextBoundary()) {
        const QStringView character = QStringView(text).mid(start, end - start);
        start = end;
        const bool arabic = isArabic(character);
        if (runIsArabic && isWhiteSpace(character)) {
            heldSpace += character;
        } else if (arabic && runIsArabic) {
            run += heldSpace;
            run += character;
            heldSpace.clear();
        } else if (arabic) {
            if (!run.isEmpty()) {
                result.push_back({run, false});
            }
            run = character.toString();
            runIsArabic = true;
        } else if (runIsArabic) {
            result.push_back({run, true});
            run = heldSpace + character.toString();
            runIsArabic = false;
            heldSpace.clear();
        } else {
            run += character;
        }
    }
    if (!run.isEmpty()) {
        result.push_back({run, runIsArabic});
    }
    if (!heldSpace.isEmpty()) {
        result.push_back({heldSpace, true});
    }
    return result;
}

} // namespace tarvilo
