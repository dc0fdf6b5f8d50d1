/*
 * Supplies the credits records of the shipped fonts from a fixed table, built on the first call
 * and returned by reference from then on.
 */
#include "design/TarviloFontLicenses.h"

namespace tarvilo {

const std::vector<TarviloFontLicense>& TarviloFontLicenses::all() {
    // Entries are filled by position and every field is a QString, so two swapped values would
    // still compile; keep the field order of TarviloFontLicense. Literals split over lines join
    // without a separator, so each piece needs its own space at the break.
    static const std::vector<TarviloFontLicense> licenses{
        {QStringLiteral("Aref Ruqaa"), QStringLiteral("ArefRuqaa-Bold.ttf"),
         QStringLiteral(
             "Copyright 2015-2020 The Aref Ruqaa Project Authors (https://github.com/alif-type/aref-ruqaa), "
             "with Reserved Font Name EURM10."),
         QStringLiteral("SIL Open Font License 1.1"), QStringLiteral("OFL-ArefRuqaa.txt"),
         QStringLiteral("https://github.com/alif-type/aref-ruqaa")},
        {QStringLiteral("Plus Jakarta Sans"),
         QStringLiteral(
             "PlusJakartaSans-Bold.ttf, PlusJakartaSans-ExtraBold.ttf, PlusJakartaSans-Regular.ttf, "
             "PlusJakartaSans-SemiBold.ttf"),
         QStringLiteral("Copyright 2020 The Plus Jakarta Sans Project Authors "
                        "(https://github.com/tokotype/PlusJakartaSans)"),
         QStringLiteral("SIL Open Font License 1.1"), QStringLiteral("OFL-PlusJakartaSans.txt"),
         QStringLiteral("https://github.com/tokotype/PlusJakartaSans")},
    };
    return licenses;
}

} // namespace tarvilo
