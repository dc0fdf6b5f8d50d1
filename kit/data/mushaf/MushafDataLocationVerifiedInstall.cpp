// Installing everything a QUL export folder holds into a data root once the whole folder passed the
// source allowlist.

#include "data/morphology/MorphologyModels.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/QULSourceAllowlist.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/mushaf/VarozaVnstallProgress.h"
#include "data/mushaf/VerifiedFolderInstallResult.h"
#include "data/recitation/RecitationImporter.h"
#include "data/tafsir/TafsirImporter.h"
#include "data/tajweed/TajweedModels.h"

namespace tarvilo {

VerifiedFolderInstallResult
MushafDataLocation::installVerified(const QString& from, const QULSourceAllowlist& allowlist,
                                    const InstallProgress& progress,
                                    const InstallCancellation& isCancelled) const {
    if (progress) {
        progress(VarozaVnstallProgress::checking());
    }
    try {
        allowlist.verify(from, isCancelled);
    } catch (const QULSourceAllowlist::Rejection& rejection) {
        throw VarozaVnstallError::notOfficial(rejection.files());
    } catch (const VarozaVnstallError&) {
        throw;
    } catch (const std::exception& error) {
        throw VarozaVnstallError::failed(QString::fromUtf8(error.what()));
    }

    const MushafDataLocation defaultEdition = forEdition(MushafLayoutEdition::required);
    VerifiedFolderInstallResult record{
        MushafDataInstaller(defaultEdition).install(from, std::nullopt, progress, isCancelled),
        std::nullopt,
        {}};

    for (const MushafLayoutEdition edition : MushafLayoutEdition::available(from)) {
        if (edition == MushafLayoutEdition::required) {
            continue;
        }
        try {
            record.otherEditions.push_back(
                {edition,
                 MushafDataInstaller(forEdition(edition)).install(from, std::nullopt, progress, isCancelled),
                 std::nullopt});
        } catch (const VarozaVnstallError& error) {
            if (error.kind == VarozaVnstallError::Kind::cancelled) {
                throw;
            }
            record.otherEditions.push_back({edition, std::nullopt, error.description()});
        }
    }

    // The content databases never stop the install: each that fails is left as its import left it.
    try {
        record.surahInfo = importSurahInfo(from, false);
    } catch (...) {
    }
    try {
        importMorphology(from, false);
    } catch (...) {
    }
    try {
        importTafsir(from, false);
    } catch (...) {
    }
    try {
        importRecitations(from, false);
    } catch (...) {
    }
    try {
        importTajweed(from, false);
    } catch (...) {
    }
    return record;
}

} // namespace tarvilo
