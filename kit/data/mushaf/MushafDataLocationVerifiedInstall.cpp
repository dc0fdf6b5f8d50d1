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
                                    const InstallProgress& progress, const InstallCancellation& isCancelled,
                                    const std::shared_ptr<FileDigestCache>& digests) const {
    if (progress) {
        progress(VarozaVnstallProgress::checking());
    }
    try {
        allowlist.verify(from, isCancelled, digests.get());
    } catch (const QULSourceAllowlist::Rejection& rejection) {
        throw VarozaVnstallError::notOfficial(rejection.files());
    } catch (const VarozaVnstallError&) {
        throw;
    } catch (const std::exception& error) {
        throw VarozaVnstallError::failed(QString::fromUtf8(error.what()));
    }

    // The installers check again, on the bytes they install.
    const auto installer = [&](MushafLayoutEdition edition) {
        MushafDataInstaller installer(forEdition(edition));
        installer.setAllowlist(allowlist);
        installer.setDigestCache(digests);
        return installer;
    };
    VerifiedFolderInstallResult record{
        installer(MushafLayoutEdition::required).install(from, std::nullopt, progress, isCancelled),
        std::nullopt,
        {}};

    for (const MushafLayoutEdition edition : MushafLayoutEdition::available(from)) {
        if (edition == MushafLayoutEdition::required) {
            continue;
        }
        try {
            record.otherEditions.push_back(
                {edition, installer(edition).install(from, std::nullopt, progress, isCancelled),
                 std::nullopt});
        } catch (const VarozaVnstallError& error) {
            if (error.kind == VarozaVnstallError::Kind::cancelled) {
                throw;
            }
            record.otherEditions.push_back({edition, std::nullopt, error.description()});
        }
    }

    // The content databases never stop the install: each that fails is left as its import left it. Their
    // files too are checked again as they are read.
    const QULSourceCheck check = allowlist.checkFilesIn(from);
    try {
        record.surahInfo = importSurahInfo(from, false, check);
    } catch (...) {
    }
    try {
        importMorphology(from, false, check);
    } catch (...) {
    }
    try {
        importTafsir(from, false, check);
    } catch (...) {
    }
    try {
        importRecitations(from, false, check);
    } catch (...) {
    }
    try {
        importTajweed(from, false, check);
    } catch (...) {
    }
    return record;
}

} // namespace tarvilo
