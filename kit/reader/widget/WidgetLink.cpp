#include "reader/widget/WidgetLink.h"

#include "data/text/DecimalInteger.h"

#include <QStringList>

namespace tarvilo {

const QString WidgetLink::scheme = QStringLiteral("tarvilo");

namespace {

constexpr qint64 kLinkSurahCount = 114;

/// The decoded path components, without the empty ones and those that are only "/".
QStringList pathComponents(const QUrl& url) {
    QStringList components;
    // Split while still encoded, so an escaped slash does not separate components: "a%2Fb" stays
    // one, decoded to "a/b".
    const QStringList encoded = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : encoded) {
        const QString decoded = QUrl::fromPercentEncoding(part.toUtf8());
        bool onlySlashes = true;
        for (const QChar character : decoded) {
            onlySlashes = onlySlashes && character == QLatin1Char('/');
        }
        // A component such as "%2F" is not empty before decoding but holds only a slash
        // afterwards.
        if (!onlySlashes) {
            components.append(decoded);
        }
    }
    return components;
}

} // namespace

std::optional<MushafAyahKey> WidgetLink::ayahKey() const {
    if (const auto* ayah = std::get_if<Ayah>(&value)) {
        return MushafAyahKey(ayah->surah, ayah->ayah);
    }
    return std::nullopt;
}

QUrl WidgetLink::url() const {
    if (const auto* ayah = std::get_if<Ayah>(&value)) {
        return QUrl(QStringLiteral("%1://ayah/%2/%3").arg(scheme).arg(ayah->surah).arg(ayah->ayah));
    }
    return QUrl(QStringLiteral("%1://continue").arg(scheme));
}

std::optional<WidgetLink> WidgetLink::fromURL(const QUrl& url) {
    if (!url.isValid() || url.toString(QUrl::FullyEncoded).size() > maximumLength) {
        return std::nullopt;
    }
    if (url.scheme().toLower() != scheme) {
        return std::nullopt;
    }
    const QString host = url.host(QUrl::FullyDecoded).toLower();
    // A URL without "//", such as "tarvilo:continue", has no host and ends here.
    if (host.isEmpty()) {
        return std::nullopt;
    }
    const QStringList components = pathComponents(url);
    if (host == QLatin1String("continue")) {
        return components.isEmpty() ? std::optional(continueReading()) : std::nullopt;
    }
    if (host == QLatin1String("ayah") && components.size() == 2) {
        const std::optional<qint64> surah = decimalInteger(components[0]);
        const std::optional<qint64> ayah = decimalInteger(components[1]);
        if (surah && ayah && *surah >= 1 && *surah <= kLinkSurahCount && *ayah >= 1) {
            // The qualified name is needed: the local `ayah` hides the function of that name.
            return WidgetLink::ayah(*surah, *ayah);
        }
    }
    return std::nullopt;
}

} // namespace tarvilo
