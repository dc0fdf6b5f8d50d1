/*
 * Maps each poster background to its raw text and its colour token. Reading a raw value compares
 * it with the text of each listed case, so a new case must be added to the list as well as to both
 * switches.
 */
#include "design/poster/PosterBackground.h"

namespace tarvilo {

const std::vector<PosterBackground>& PosterBackground::allCases() {
    static const std::vector<PosterBackground> cases{sage, frame, night};
    return cases;
}

std::optional<PosterBackground> PosterBackground::fromRawValue(const QString& rawValue) {
    for (const PosterBackground background : allCases()) {
        if (background.rawValue() == rawValue) {
            return background;
        }
    }
    return std::nullopt;
}

QString PosterBackground::rawValue() const {
    switch (value_) {
    case sage:
        return QStringLiteral("sage");
    case frame:
        return QStringLiteral("frame");
    case night:
        return QStringLiteral("night");
    }
    return {};
}

TarviloColorToken PosterBackground::token() const {
    switch (value_) {
    case sage:
        return TarviloColorToken::sage;
    case frame:
        return TarviloColorToken::frame;
    case night:
        return TarviloColorToken::night;
    }
    // Reached only by a value outside the three enumerators.
    return TarviloColorToken::sage;
}

} // namespace tarvilo
