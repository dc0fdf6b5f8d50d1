#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// The image format of a poster: the canvas is always 540 points wide; the export doubles it in pixels.
class PosterFormat {
public:
    enum Value : unsigned char { square, portrait, story };

    constexpr PosterFormat(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<PosterFormat>& allCases();
    /// "square", "portrait" or "story", matched exactly (letter case included); none otherwise.
    static std::optional<PosterFormat> fromRawValue(const QString& rawValue);
    QString rawValue() const;
    QString id() const { return rawValue(); }

    /// "1:1", "4:5" or "9:16"; shown as it stands.
    QString ratioLabel() const;
    /// 540 × 540, 540 × 675 or 540 × 960 points.
    QSizeF canvasSize() const;
    /// The canvas size times the export scale, in pixels.
    QSize exportPixelSize() const;

private:
    Value value_;
};

} // namespace tarvilo
