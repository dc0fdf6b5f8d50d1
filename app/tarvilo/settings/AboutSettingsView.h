#pragma once

#include "design/TarviloFontLicense.h"

#include <QUrl>
#include <QWidget>
#include <optional>
#include <vector>

namespace tarvilo {

class AppUpdateModel;
class AppUpdateSettingsCard;
class UrlOpener;

/// The About tab: the product mark, the title, the installed version, the project's web site and a tagline;
/// the update card; and the credits of the Quranic Universal Library, of the translation service and of the
/// shipped fonts. Only the update card acts.
class AboutSettingsView : public QWidget {
    Q_OBJECT

public:
    static constexpr int blockSpacing = 24;
    static constexpr int identitySpacing = 8;
    static constexpr int fontEntrySpacing = 4;
    static constexpr int fontEntryInset = 8;

    /// The addresses and records the credits are made from.
    struct Sources {
        /// The project's web site.
        QString homeURL;
        /// The translation service's home page.
        QString quranEncURL;
        /// The address of the Quranic Universal Library.
        QString qulURL;
        std::vector<TarviloFontLicense> fonts;

        /// The build's addresses, the library's licence record and the shipped fonts.
        static Sources builtIn();
    };

    struct Link {
        QUrl url;
        QString title;
        bool operator==(const Link&) const = default;
    };
    struct FontEntry {
        QString family;
        QString copyright;
        /// The licence's name and, in parentheses, its file.
        QString license;
        /// None when the font's source address is no web address.
        std::optional<Link> source;
        bool operator==(const FontEntry&) const = default;
    };
    struct Scene {
        /// None for an empty version.
        std::optional<QString> versionLine;
        /// Each link is left out when its address is no web address.
        std::optional<Link> home;
        std::optional<Link> qul;
        /// One line per known translation, in their fixed order.
        std::vector<QString> translationLines;
        std::optional<Link> quranEnc;
        std::vector<FontEntry> fonts;
        bool operator==(const Scene&) const = default;
    };
    static Scene scene(const QString& version, const Sources& sources);

    /// `version` is the installed version, empty when unknown.
    AboutSettingsView(AppUpdateModel* appUpdates, QString version, UrlOpener& opener,
                      Sources sources = Sources::builtIn(), QWidget* parent = nullptr);

    const Scene& currentScene() const { return scene_; }
    AppUpdateSettingsCard& updateCard() const { return *updateCard_; }

private:
    Scene scene_;
    AppUpdateSettingsCard* updateCard_ = nullptr;
};

} // namespace tarvilo
