#pragma once

#include "design/tokens/TarviloColorToken.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// The colour behind a poster, always one of the light theme's dark tokens.
class PosterBackground {
public:
    enum Value : unsigned char { sage, frame, night };

    constexpr PosterBackground(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<PosterBackground>& allCases();
    /// "sage", "frame" or "night", matched exactly; none otherwise.
    static std::optional<PosterBackground> fromRawValue(const QString& rawValue);
    QString rawValue() const;
    QString id() const { return rawValue(); }

    /// The colour token that paints the background.
    TarviloColorToken token() const;

private:
    Value value_;
};

} // namespace tarvilo
