/*
 * Answers lookups about a source class from one constant table: its raw value, case name, rule
 * code and colour group. The forward lookups index the table by ordinal, while
 * tajweedSourceClassFromRawValue searches it and casts the found index back to the enum. Both
 * directions hold only while the rows follow the enum's order and its values run from 0 without
 * gaps.
 */
#include "data/tajweed/TajweedSourceClass.h"

namespace tarvilo {

namespace {

// One class's fixed data. A table with too many rows doesn't compile, but one with too few does,
// leaving the last classes with null texts, so a new class needs its row in the matching place.
struct TajweedClassRow {
    const char16_t* rawValue;
    const char16_t* caseName;
    const char16_t* ruleCode; // null: none
    TajweedGroup group;
};

// Indexed by the case ordinal.
constexpr std::array<TajweedClassRow, TajweedSourceClasses::count> kRows{{
    {u"ikhafa", u"ikhafa", u"ikhfa-haqiqi", TajweedGroup::ikhfa},
    {u"iqlab", u"iqlab", u"iqlab", TajweedGroup::iqlab},
    {u"idgham_ghunnah", u"idghamGhunnah", u"idgham-bighunnah", TajweedGroup::idgham},
    {u"idgham_wo_ghunnah", u"idghamWoGhunnah", u"idgham-bilaghunnah", TajweedGroup::idgham},
    {u"idgham_mutajanisayn", u"idghamMutajanisayn", u"idgham-mutajanisain", TajweedGroup::idgham},
    {u"idgham_mutaqaribayn", u"idghamMutaqaribayn", u"idgham-mutaqaribain", TajweedGroup::idgham},
    {u"ikhafa_shafawi", u"ikhafaShafawi", u"ikhfa-syafawi", TajweedGroup::mim},
    {u"idgham_shafawi", u"idghamShafawi", u"idgham-mimi", TajweedGroup::mim},
    {u"ghunnah", u"ghunnah", u"ghunnah", TajweedGroup::ghunnah},
    {u"qalaqah", u"qalaqah", u"qalqalah", TajweedGroup::qalqalah},
    {u"madda_normal", u"maddaNormal", u"mad-thabii", TajweedGroup::mad},
    {u"madda_obligatory_mottasel", u"maddaObligatoryMottasel", u"mad-wajib-muttashil", TajweedGroup::mad},
    {u"madda_obligatory_monfasel", u"maddaObligatoryMonfasel", u"mad-jaiz-munfashil", TajweedGroup::mad},
    {u"madda_necessary", u"maddaNecessary", u"mad-lazim", TajweedGroup::mad},
    {u"madda_permissible", u"maddaPermissible", nullptr, TajweedGroup::mad},
    {u"laam_shamsiyah", u"laamShamsiyah", u"alif-lam-syamsiyyah", TajweedGroup::alifLam},
    {u"ham_wasl", u"hamWasl", u"hamzah-washal", TajweedGroup::lainnya},
    {u"slnt", u"slnt", u"huruf-tidak-dibaca", TajweedGroup::lainnya},
}};

} // namespace

const std::array<TajweedSourceClass, TajweedSourceClasses::count>& TajweedSourceClasses::allCases() {
    // Built once, on the first call, by casting 0 to count - 1; later calls return the same array.
    static const std::array<TajweedSourceClass, count> cases = [] {
        std::array<TajweedSourceClass, count> all{};
        for (std::size_t index = 0; index < count; ++index) {
            all[index] = static_cast<TajweedSourceClass>(index);
        }
        return all;
    }();
    return cases;
}

QString toRawValue(TajweedSourceClass sourceClass) {
    return QString::fromUtf16(kRows[ordinal(sourceClass)].rawValue);
}

std::optional<TajweedSourceClass> tajweedSourceClassFromRawValue(const QString& rawValue) {
    for (std::size_t index = 0; index < kRows.size(); ++index) {
        // Exact match on the raw value only: "ham_wasl" is found, while its case name "hamWasl"
        // and its rule code "hamzah-washal" are not.
        if (rawValue == QStringView(kRows[index].rawValue)) {
            return static_cast<TajweedSourceClass>(index);
        }
    }
    return std::nullopt;
}

QString caseName(TajweedSourceClass sourceClass) {
    return QString::fromUtf16(kRows[ordinal(sourceClass)].caseName);
}

std::optional<QString> ruleCode(TajweedSourceClass sourceClass) {
    const char16_t* code = kRows[ordinal(sourceClass)].ruleCode;
    // madda_permissible is the one row without a code. Returning here keeps "no code" distinct
    // from the empty string that fromUtf16 would make of a null pointer.
    if (code == nullptr) {
        return std::nullopt;
    }
    return QString::fromUtf16(code);
}

TajweedGroup group(TajweedSourceClass sourceClass) {
    return kRows[ordinal(sourceClass)].group;
}

} // namespace tarvilo
