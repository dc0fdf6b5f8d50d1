#pragma once

#include <QString>
#include <variant>
#include <vector>

namespace tarvilo {

/// One run of text with one style; entities are already decoded. Texts are always drawn as plain text.
struct SurahInfoRun {
    QString text;
    bool isBold = false;
    bool isItalic = false;

    SurahInfoRun() = default;
    SurahInfoRun(QString text, bool isBold = false, bool isItalic = false)
        : text(std::move(text)), isBold(isBold), isItalic(isItalic) {}

    bool operator==(const SurahInfoRun&) const = default;
};

/// One block of a rich text built from an HTML fragment: a paragraph, a heading, a flat list or a quote
/// (a passage marked as translation text).
struct SurahInfoBlock {
    struct Paragraph {
        std::vector<SurahInfoRun> runs;
        bool operator==(const Paragraph&) const = default;
    };
    struct Heading {
        /// 1 to 6.
        int level = 1;
        std::vector<SurahInfoRun> runs;
        bool operator==(const Heading&) const = default;
    };
    struct List {
        bool isOrdered = false;
        /// Each item a list of runs.
        std::vector<std::vector<SurahInfoRun>> items;
        bool operator==(const List&) const = default;
    };
    struct Quote {
        std::vector<SurahInfoRun> runs;
        bool operator==(const Quote&) const = default;
    };

    static SurahInfoBlock paragraph(std::vector<SurahInfoRun> runs) { return {Paragraph{std::move(runs)}}; }
    static SurahInfoBlock heading(int level, std::vector<SurahInfoRun> runs) {
        return {Heading{level, std::move(runs)}};
    }
    static SurahInfoBlock list(bool isOrdered, std::vector<std::vector<SurahInfoRun>> items) {
        return {List{isOrdered, std::move(items)}};
    }
    static SurahInfoBlock quote(std::vector<SurahInfoRun> runs) { return {Quote{std::move(runs)}}; }

    /// The run texts joined without separator; for a list, each item's text with the items joined by "\n".
    QString plainText() const;

    std::variant<Paragraph, Heading, List, Quote> value;

    bool operator==(const SurahInfoBlock&) const = default;
};

} // namespace tarvilo
