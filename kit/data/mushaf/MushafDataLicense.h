#pragma once

#include <QString>
#include <vector>

namespace tarvilo {

/// The credit and licence record of one external data source. The texts are fixed Indonesian texts of the
/// data library, shown as they are.
struct MushafDataLicense {
    QString name;
    QString provider;
    QString url;
    /// What the application takes from the source.
    QString covers;
    /// How far the licence is settled.
    QString licenseStatus;
    QString terms;

    bool operator==(const MushafDataLicense&) const = default;
};

} // namespace tarvilo
