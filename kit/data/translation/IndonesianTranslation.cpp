/*
 * Maps the translations to their service keys and display names, and back from a key. key() is the
 * single source of the raw values: fromRawValue compares against it, and fromJson goes through
 * fromRawValue.
 */
#include "data/translation/IndonesianTranslation.h"

#include <QHashFunctions>

namespace tarvilo {

const std::vector<IndonesianTranslation>& IndonesianTranslation::allCases() {
    // A new enumerator must be added here as well, or fromRawValue cannot find it.
    static const std::vector<IndonesianTranslation> cases{kemenag, sabiq, kompleksRajaFahd};
    return cases;
}

QString IndonesianTranslation::key() const {
    switch (value_) {
    case kemenag:
        return QStringLiteral("indonesian_affairs");
    case sabiq:
        return QStringLiteral("indonesian_sabiq");
    case kompleksRajaFahd:
        return QStringLiteral("indonesian_complex");
    }
    // Reached only for a value outside the enumerators; the switch has no default, so compilers
    // can warn about an unhandled case.
    return {};
}

std::optional<IndonesianTranslation> IndonesianTranslation::fromRawValue(const QString& rawValue) {
    for (const IndonesianTranslation translation : allCases()) {
        if (translation.key() == rawValue) {
            return translation;
        }
    }
    return std::nullopt;
}

QString IndonesianTranslation::shortName() const {
    switch (value_) {
    case kemenag:
        return QStringLiteral("Kemenag");
    case sabiq:
        return QStringLiteral("Sabiq");
    case kompleksRajaFahd:
        return QStringLiteral("Kompleks Raja Fahd");
    }
    return {};
}

std::optional<IndonesianTranslation> IndonesianTranslation::fromJson(const QJsonValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    return fromRawValue(value.toString());
}

size_t qHash(IndonesianTranslation translation, size_t seed) noexcept {
    // The leading :: is needed: the function's own name hides Qt's overload for int.
    return ::qHash(static_cast<int>(static_cast<IndonesianTranslation::Value>(translation)), seed);
}

} // namespace tarvilo
