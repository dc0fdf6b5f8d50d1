/*
 * Reads version texts into numbers and orders them, so that 1.10 comes after 1.9. The version text
 * must parse completely, while an unreadable build is merely left out.
 */
#include "data/appupdate/AppVersion.h"

#include "data/text/DecimalInteger.h"

namespace tarvilo {

namespace {

bool isHorizontalSpace(QChar c) {
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

QStringView trimmedHorizontalSpace(QStringView text) {
    while (!text.isEmpty() && isHorizontalSpace(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && isHorizontalSpace(text.back())) {
        text.chop(1);
    }
    return text;
}

std::optional<AppVersion> AppVersion::parse(QStringView version, std::optional<QStringView> build) {
    AppVersion parsed;
    // split() keeps empty pieces, so "1..2", "1." and an empty text each yield one and are
    // rejected; a parsed version therefore has at least one component.
    for (const QStringView piece : trimmedHorizontalSpace(version).split(u'.')) {
        // Digits only: no sign, which the shared parser would accept.
        if (piece.isEmpty() || piece.front() == u'+' || piece.front() == u'-') {
            return std::nullopt;
        }
        const std::optional<qint64> number = decimalInteger(piece);
        if (!number) {
            return std::nullopt;
        }
        parsed.components.push_back(*number);
    }
    if (build) {
        // A build such as "beta" leaves this empty without failing the parse.
        parsed.build = decimalInteger(trimmedHorizontalSpace(*build));
    }
    return parsed;
}

std::weak_ordering operator<=>(const AppVersion& a, const AppVersion& b) {
    const std::size_t length = std::max(a.components.size(), b.components.size());
    for (std::size_t i = 0; i < length; ++i) {
        // Missing components count as zero: 1.2 equals 1.2.0 but orders before 1.2.1.
        const qint64 left = i < a.components.size() ? a.components[i] : 0;
        const qint64 right = i < b.components.size() ? b.components[i] : 0;
        if (left != right) {
            return left < right ? std::weak_ordering::less : std::weak_ordering::greater;
        }
    }
    // Builds only break a tie, and only when both are known; otherwise the versions are
    // equivalent.
    if (a.build && b.build && *a.build != *b.build) {
        return *a.build < *b.build ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    return std::weak_ordering::equivalent;
}

} // namespace tarvilo
