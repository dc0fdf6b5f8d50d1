// Feeds arbitrary bytes to the release feed decoder and, as text, to the version parser, and checks what must
// hold whatever the input: the decoder returns a release whose address is trusted and whose version parses,
// or throws one of its own errors; a parsed version orders consistently against itself and its re-written
// form.

#include "FuzzRequire.h"
#include "data/appupdate/AppRelease.h"
#include "data/appupdate/AppReleaseDecoding.h"
#include "data/appupdate/AppUpdateError.h"
#include "data/appupdate/AppVersion.h"

#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));

    try {
        const AppRelease release = AppReleaseDecoding::release(body);
        require(AppRelease::isTrusted(release.url), "trusted address");
        require(AppVersion::parse(release.version, QStringView(release.build)).has_value(),
                "readable version");
        require(!release.size || *release.size > 0, "positive size");
        require(!release.notes || (!release.notes->isEmpty() && *release.notes == release.notes->trimmed()),
                "trimmed notes");
    } catch (const AppUpdateError& error) {
        require(error.kind == AppUpdateError::Kind::malformedResponse ||
                    error.kind == AppUpdateError::Kind::untrustedURL,
                "decoder error");
    }

    // The first line is a version, the second a build.
    const QStringList lines = QString::fromUtf8(body).split(u'\n');
    const std::optional<QStringView> build =
        lines.size() > 1 ? std::optional<QStringView>(lines.at(1)) : std::optional<QStringView>();
    if (const std::optional<AppVersion> version = AppVersion::parse(lines.at(0), build)) {
        require(!version->components.empty(), "components");
        QStringList pieces;
        for (const qint64 component : version->components) {
            require(component >= 0, "non-negative component");
            pieces.append(QString::number(component));
        }
        const QString buildText = version->build ? QString::number(*version->build) : QString();
        const std::optional<AppVersion> again = AppVersion::parse(pieces.join(u'.'), QStringView(buildText));
        require(again && *again == *version && !(*again < *version) && !(*version < *again),
                "re-written version");
        AppVersion bigger = *version;
        bigger.components.push_back(1);
        require(*version < bigger && !(bigger < *version), "a longer version orders after");
    }
    return 0;
}
