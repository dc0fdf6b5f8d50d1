/*
 * Finds footnote markers in a text and prepares the text for display with small raised labels.
 * allMarkers() gathers both written forms into one sorted list, on which segments() and
 * markerRanges() build. attributed() walks the segments, copies ordinary text as it is and puts a
 * label in place of each marker. Ranges from markerRanges() refer to the input, while those in
 * Attributed refer to the shorter display text, so the two must not be mixed.
 */
#include "design/components/FootnoteMarkers.h"

#include "data/text/InlineFootnoteMarkers.h"
#include "design/tokens/TarviloComponentMetrics.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <algorithm>

namespace tarvilo {

namespace {

const QRegularExpression& markerPattern() {
    // The pattern is compiled once, at the first call. Its one capture group leaves out the
    // brackets, so "[3 a]" yields the label "3 a", while "[3a]" does not match because the letter
    // needs its space.
    static const QRegularExpression pattern(QStringLiteral(R"(\[([0-9]+(?: [a-z])?)\])"));
    return pattern;
}

/// Every marker of both forms in text order, with its range and label.
struct Found {
    qsizetype start = 0;
    qsizetype length = 0;
    QString label;
};

std::vector<Found> allMarkers(const QString& text) {
    // The two searches each append their own run of matches, so the list must be sorted
    // afterwards: segments() moves its cursor forward only and needs ascending starts.
    std::vector<Found> found;
    for (const QRegularExpressionMatch& match : markerPattern().globalMatch(text)) {
        found.push_back({match.capturedStart(), match.capturedLength(), match.captured(1)});
    }
    for (const InlineFootnoteMarkers::Marker& marker : InlineFootnoteMarkers::find(text)) {
        found.push_back({marker.start, marker.length, marker.number});
    }
    // The two forms never overlap: one ends in "]", the other in ")".
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.start < b.start; });
    return found;
}

} // namespace

std::vector<FootnoteMarkers::Segment> FootnoteMarkers::segments(const QString& text) {
    std::vector<Segment> result;
    // The cursor is the end of the last marker handled. "a[1]b" gives the text "a", the marker
    // "[1]" with label "1", and the text "b".
    qsizetype cursor = 0;
    for (const Found& marker : allMarkers(text)) {
        // Equal positions mean a marker at the very start or directly after another one; skipping
        // them avoids empty text pieces.
        if (marker.start > cursor) {
            result.emplace_back(Text{text.mid(cursor, marker.start - cursor)});
        }
        result.emplace_back(Marker{text.mid(marker.start, marker.length), marker.label});
        cursor = marker.start + marker.length;
    }
    // Takes the text after the last marker, or the whole input when there is none. Empty input
    // gives no segments.
    if (cursor < text.size()) {
        result.emplace_back(Text{text.mid(cursor)});
    }
    return result;
}

QString FootnoteMarkers::raw(const Segment& segment) {
    if (const auto* text = std::get_if<Text>(&segment)) {
        return text->text;
    }
    return std::get<Marker>(segment).raw;
}

std::vector<FootnoteMarkers::Range> FootnoteMarkers::markerRanges(const QString& text) {
    std::vector<Range> ranges;
    for (const Found& marker : allMarkers(text)) {
        ranges.push_back({marker.start, marker.length});
    }
    return ranges;
}

FootnoteMarkers::Attributed FootnoteMarkers::attributed(const QString& text, TarviloTextStyle style,
                                                        qreal scale) {
    // The size is unscaled, because style.font() takes a scale and not a point size. With size 20,
    // scale 1.5 and ratio 0.7, the label is 21 points and the lambda asks for 21 / 20 = 1.05,
    // which is 0.7 × 1.5.
    const qreal size = style.spec().size;
    return attributed(text, scale * size,
                      [style, size](qreal markerSize) { return style.font(markerSize / size); });
}

FootnoteMarkers::Attributed FootnoteMarkers::attributed(const QString& text, qreal size,
                                                        const std::function<QFont(qreal)>& font) {
    const qreal markerSize = size * TarviloComponentMetrics::footnoteMarkerSizeRatio;
    const qreal rise = size * TarviloComponentMetrics::footnoteMarkerRiseRatio;
    Attributed result;
    for (const Segment& segment : segments(text)) {
        if (const auto* piece = std::get_if<Text>(&segment)) {
            result.text += piece->text;
            continue;
        }
        const QString& label = std::get<Marker>(segment).label;
        // Must be read before the label is appended, while the length of the result is still the
        // label's start. For "a[1]b" the display text is "a1b" and the range starts at 1 with
        // length 1.
        const Range range{result.text.size(), label.size()};
        result.text += label;
        QTextCharFormat format;
        // The same font is set on the label and measured for the offset, since the percentage
        // relates to its height: a rise of 7 with a height of 20 gives 35.
        const QFont markerFont = font(markerSize);
        format.setFont(markerFont, QTextCharFormat::FontPropertiesAll);
        // Qt raises by a percentage of the fragment font's height.
        format.setBaselineOffset(rise / QFontMetricsF(markerFont).height() * 100);
        result.formats.append({static_cast<int>(range.start), static_cast<int>(range.length), format});
        result.labels.push_back({range, markerSize, rise});
    }
    return result;
}

} // namespace tarvilo
