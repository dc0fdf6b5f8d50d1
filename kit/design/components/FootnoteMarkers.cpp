#include "design/components/FootnoteMarkers.h"

#include "design/tokens/TarviloComponentMetrics.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextCharFormat>

namespace tarvilo {

namespace {

const QRegularExpression& markerPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(\[([0-9]+(?: [a-z])?)\])"));
    return pattern;
}

} // namespace

std::vector<FootnoteMarkers::Segment> FootnoteMarkers::segments(const QString& text) {
    std::vector<Segment> result;
    qsizetype cursor = 0;
    for (const QRegularExpressionMatch& match : markerPattern().globalMatch(text)) {
        if (match.capturedStart() > cursor) {
            result.emplace_back(Text{text.mid(cursor, match.capturedStart() - cursor)});
        }
        result.emplace_back(Marker{match.captured(0), match.captured(1)});
        cursor = match.capturedEnd();
    }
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
    for (const QRegularExpressionMatch& match : markerPattern().globalMatch(text)) {
        ranges.push_back({match.capturedStart(), match.capturedLength()});
    }
    return ranges;
}

FootnoteMarkers::Attributed FootnoteMarkers::attributed(const QString& text, TarviloTextStyle style,
                                                        qreal scale) {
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
        const Range range{result.text.size(), label.size()};
        result.text += label;
        QTextCharFormat format;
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
