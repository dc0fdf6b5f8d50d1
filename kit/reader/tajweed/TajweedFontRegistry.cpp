/*
 * Registers one font file on demand and checks text against its glyphs. fontName() is where the
 * registration happens; covers() goes through it and builds its raw font from the returned name.
 * Both results are kept until unregister() drops them, after which the next call resolves the file
 * again.
 */
#include "reader/tajweed/TajweedFontRegistry.h"

#include "platform/FontRegistrar.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/tajweed/TajweedColoring.h"

#include <QFileInfo>

namespace tarvilo {

TajweedFontRegistry::TajweedFontRegistry(QString url)
    : TajweedFontRegistry(std::move(url), FontRegistrar::shared()) {}

TajweedFontRegistry::TajweedFontRegistry(QString url, FontRegistrar& registrar)
    : url_(std::move(url)), registrar_(registrar) {}

bool TajweedFontRegistry::isAvailable() const {
    return QFileInfo(url_).isFile();
}

std::optional<QString> TajweedFontRegistry::fontName() {
    if (registration_) {
        return registration_->name;
    }
    if (!isAvailable()) {
        return std::nullopt;
    }
    registration_ = MushafPageFontRegistry::registerFont(url_, registrar_);
    if (!registration_) {
        return std::nullopt;
    }
    return registration_->name;
}

bool TajweedFontRegistry::covers(const QString& text) {
    const std::optional<QString> name = fontName();
    if (!name) {
        return false;
    }
    // Built once per registration. An invalid font is kept too, so the answer stays false until
    // unregister().
    if (!coverageFont_) {
        coverageFont_ = QRawFont::fromFont(MushafNamedFont::font(*name, coverageSize, registrar_));
    }
    if (!coverageFont_->isValid()) {
        return false;
    }
    for (const char32_t scalar : TajweedColoring::scalars(text)) {
        if (!coverageFont_->supportsCharacter(scalar)) {
            return false;
        }
    }
    return true;
}

void TajweedFontRegistry::unregister() {
    coverageFont_.reset();
    // The name is read from the registration, so the reset comes last; a second call finds nothing
    // and releases nothing.
    if (registration_) {
        MushafPageFontRegistry::forgetShapes(registration_->name);
        MushafPageFontRegistry::unregisterFont(*registration_, registrar_);
    }
    registration_.reset();
}

} // namespace tarvilo
