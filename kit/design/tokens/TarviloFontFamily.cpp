#include "design/tokens/TarviloFontFamily.h"

#include "design/TarviloFonts.h"
#include "design/tokens/RawValueTable.h"
#include "platform/FontRegistrar.h"

#include <QFontDatabase>

namespace tarvilo {

namespace {

constexpr RawValueTable<TarviloFontFamily, 3> kFontFamilyRawValues{{"quran", "logo", "ui"}};

} // namespace

const std::vector<TarviloFontFamily>& TarviloFontFamily::allCases() {
    return kFontFamilyRawValues.allCases();
}

std::optional<TarviloFontFamily> TarviloFontFamily::fromRawValue(const QString& rawValue) {
    return kFontFamilyRawValues.fromRawValue(rawValue);
}

QString TarviloFontFamily::rawValue() const {
    return kFontFamilyRawValues.rawValue(*this);
}

QStringList TarviloFontFamily::preferredNames() const {
    switch (value_) {
    case quran:
        // The QPC Hafs font names its family in two word orders across releases; either is the same face.
        return {QStringLiteral("QMH Old Madina"), QStringLiteral("KFGQPC Uthmanic Script HAFS"),
                QStringLiteral("KFGQPC HAFS Uthmanic Script")};
    case logo:
        return {QStringLiteral("Aref Ruqaa")};
    case ui:
        return {QStringLiteral("Plus Jakarta Sans")};
    }
    return {};
}

std::optional<QString> TarviloFontFamily::installedName(const QStringList& installedFamilies) const {
    for (const QString& name : preferredNames()) {
        if (installedFamilies.contains(name, Qt::CaseSensitive)) {
            return name;
        }
    }
    return std::nullopt;
}

std::optional<QString> TarviloFontFamily::installedName() const {
    TarviloFonts::registerAll();
    return installedName(FontRegistrar::shared().families());
}

QFont TarviloFontFamily::fallbackFont() const {
    if (value_ == ui) {
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    }
    // Looked up once: asking the font database for a family goes through fontconfig, and pages ask at every
    // paint. The system's fonts do not change while the application runs.
    static const QString quranFamily = [] {
        // Arabic labels need a face with Arabic letters; the application's packages install Amiri.
        for (const QString& name : {QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")}) {
            if (QFontDatabase::hasFamily(name)) {
                return name;
            }
        }
        return QStringLiteral("serif");
    }();
    QFont font(value_ == quran ? quranFamily : QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
    return font;
}

} // namespace tarvilo
