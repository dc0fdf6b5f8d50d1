#pragma once

#include "design/tokens/TarviloTextStyle.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <functional>
#include <variant>
#include <vector>

namespace tarvilo {

/// Footnote references written inline in translation texts: a number in square brackets, optionally
/// followed by a space and one lower-case letter ("[12]", "[3 a]"), or a number and ")" as
/// InlineFootnoteMarkers finds them ("Kursi-Nya96)"). A marker's label is its number (and letter).
class FootnoteMarkers {
public:
    /// A piece of ordinary text.
    struct Text {
        QString text;
        bool operator==(const Text&) const = default;
    };
    /// One marker: `raw` is the whole match with its brackets or parenthesis, `label` the number (and
    /// letter).
    struct Marker {
        QString raw;
        QString label;
        bool operator==(const Marker&) const = default;
    };
    using Segment = std::variant<Text, Marker>;

    /// A range of string positions (UTF-16 code units).
    struct Range {
        qsizetype start = 0;
        qsizetype length = 0;
        bool operator==(const Range&) const = default;
    };

    /// Display text: the input with every marker replaced by its label, and the character formats that
    /// shrink and raise the labels. The other text carries no format of its own.
    struct Attributed {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        /// Where each label lies in `text`, with the point size of its font and its rise above the baseline.
        struct Label {
            Range range;
            qreal fontSize = 0;
            qreal rise = 0;
        };
        std::vector<Label> labels;
    };

    /// The text split into pieces and markers in text order; no empty text piece; the raw texts joined give
    /// back the input.
    static std::vector<Segment> segments(const QString& text);
    /// The text of a piece, or the raw text of a marker.
    static QString raw(const Segment& segment);
    /// The ranges of all markers, brackets and parenthesis included, in text order.
    static std::vector<Range> markerRanges(const QString& text);

    /// Display text for a text style at `scale`: with s the style's size, each label is set in the style's
    /// face at 0.7 × scale × s points and raised by 0.35 × scale × s points.
    static Attributed attributed(const QString& text, TarviloTextStyle style, qreal scale);
    /// The same for a point size, with the label font made by `font` from the label's point size.
    static Attributed attributed(const QString& text, qreal size, const std::function<QFont(qreal)>& font);
};

} // namespace tarvilo
