#pragma once

#include "data/tajweed/TajweedGroup.h"

#include <QString>
#include <array>
#include <optional>

namespace tarvilo {

/// The eighteen rule classes of the QUL tajweed markup, in declaration order. The raw value is the class
/// name exactly as the markup writes it ("idgham_ghunnah"; "ikhafa" and "qalaqah" as the source spells them).
enum class TajweedSourceClass : unsigned char {
    ikhafa,
    iqlab,
    idghamGhunnah,
    idghamWoGhunnah,
    idghamMutajanisayn,
    idghamMutaqaribayn,
    ikhafaShafawi,
    idghamShafawi,
    ghunnah,
    qalaqah,
    maddaNormal,
    maddaObligatoryMottasel,
    maddaObligatoryMonfasel,
    maddaNecessary,
    maddaPermissible,
    laamShamsiyah,
    hamWasl,
    slnt
};

struct TajweedSourceClasses {
    static constexpr std::size_t count = 18;
    /// Every class in declaration order.
    static const std::array<TajweedSourceClass, count>& allCases();
};

constexpr std::size_t ordinal(TajweedSourceClass sourceClass) {
    return static_cast<std::size_t>(sourceClass);
}

QString toRawValue(TajweedSourceClass sourceClass);
/// The class whose raw value equals `rawValue` exactly; any other text (other letter case, blanks, a rule
/// code, a case name) gives none.
std::optional<TajweedSourceClass> tajweedSourceClassFromRawValue(const QString& rawValue);
/// The case name ("idghamGhunnah"), from which the rule's label key is built.
QString caseName(TajweedSourceClass sourceClass);
/// The Indonesian rule code ("idgham-bighunnah"); none only for maddaPermissible.
std::optional<QString> ruleCode(TajweedSourceClass sourceClass);
/// The colour group the class folds into.
TajweedGroup group(TajweedSourceClass sourceClass);

} // namespace tarvilo
