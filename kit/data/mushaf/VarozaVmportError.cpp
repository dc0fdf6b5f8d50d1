/*
 * Builds the error's text once, at construction: case name, colon, detail, as in "malformed:
 * a.json".
 */
#include "data/mushaf/VarozaVmportError.h"

namespace tarvilo {

namespace {

QString caseName(VarozaVmportError::Kind kind) {
    switch (kind) {
    case VarozaVmportError::Kind::unreadableFile:
        return QStringLiteral("unreadableFile");
    case VarozaVmportError::Kind::malformed:
        return QStringLiteral("malformed");
    case VarozaVmportError::Kind::inconsistent:
        return QStringLiteral("inconsistent");
    }
    return {};
}

} // namespace

// The members are initialised in declaration order, so kind and detail are set before
// description() reads them for utf8_, whose bytes what() returns.
VarozaVmportError::VarozaVmportError(Kind kind, QString detail)
    : kind(kind), detail(std::move(detail)), utf8_(description().toUtf8()) {}

QString VarozaVmportError::description() const {
    return caseName(kind) + QStringLiteral(": ") + detail;
}

} // namespace tarvilo
