/*
 * Builds the install error, one factory per kind, and renders its diagnostic text. Each factory
 * sets the kind, moves in the payload that belongs to it and ends with described(), which stores
 * the UTF-8 bytes that what() hands out. Those bytes are a snapshot: changing a public field
 * afterwards alters description() but not what().
 */
#include "data/mushaf/VarozaVnstallError.h"

#include <QStringList>

namespace tarvilo {

namespace {

QString joined(const std::vector<QString>& texts) {
    return QStringList(texts.begin(), texts.end()).join(QStringLiteral(", "));
}

QString joined(const std::vector<qint64>& numbers) {
    QStringList texts;
    for (const qint64 number : numbers) {
        texts.append(QString::number(number));
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

VarozaVnstallError::VarozaVnstallError(Kind kind) : kind(kind) {}

// what() is noexcept and returns a raw pointer, so the bytes must already be held by the object.
// The result refers to the object it was called on; the factories return by value, which moves the
// error out before that object dies.
VarozaVnstallError&& VarozaVnstallError::described() && {
    utf8_ = description().toUtf8();
    return std::move(*this);
}

VarozaVnstallError VarozaVnstallError::sourceIncomplete(std::vector<QString> files) {
    VarozaVnstallError error(Kind::sourceIncomplete);
    error.files = std::move(files);
    return std::move(error).described();
}

VarozaVnstallError VarozaVnstallError::missingFonts(std::vector<qint64> pages) {
    VarozaVnstallError error(Kind::missingFonts);
    error.pages = std::move(pages);
    return std::move(error).described();
}

VarozaVnstallError VarozaVnstallError::fontCopyMismatch(qint64 page) {
    VarozaVnstallError error(Kind::fontCopyMismatch);
    error.page = page;
    return std::move(error).described();
}

VarozaVnstallError VarozaVnstallError::notOfficial(std::vector<QString> files) {
    VarozaVnstallError error(Kind::notOfficial);
    error.files = std::move(files);
    return std::move(error).described();
}

VarozaVnstallError VarozaVnstallError::failed(QString detail) {
    VarozaVnstallError error(Kind::failed);
    error.detail = std::move(detail);
    return std::move(error).described();
}

VarozaVnstallError VarozaVnstallError::cancelled() {
    return VarozaVnstallError(Kind::cancelled).described();
}

QString VarozaVnstallError::description() const {
    switch (kind) {
    case Kind::sourceIncomplete:
        return QStringLiteral("sourceIncomplete: ") + joined(files);
    case Kind::missingFonts:
        return QStringLiteral("missingFonts: ") + joined(pages);
    case Kind::fontCopyMismatch:
        return QStringLiteral("fontCopyMismatch: ") + QString::number(page);
    case Kind::notOfficial:
        return QStringLiteral("notOfficial: ") + joined(files);
    case Kind::failed:
        return QStringLiteral("failed: ") + detail;
    case Kind::cancelled:
        return QStringLiteral("cancelled");
    }
    // Reached only if `kind` holds a value outside the enumeration, since each named kind returns
    // above.
    return {};
}

} // namespace tarvilo
