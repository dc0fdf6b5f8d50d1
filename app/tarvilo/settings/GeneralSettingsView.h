#pragma once

#include "localization/LanguageChoice.h"
#include "localization/LanguagePreference.h"
#include "reader/ReadingPreferences.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace tarvilo {

class OptionCard;
class ReadingSettings;
class TarviloButton;
class TarviloLabel;
class TarviloSwitch;

/// The General tab: the interface language (with a relaunch button while the choice differs from the
/// language the application started with), the reading theme, the preferred translation and whether tapping
/// an ayah shows its translation. Theme, translation and switch write the shared reading preferences at
/// once; the language goes into the application's override, which takes effect at the next start.
class GeneralSettingsView : public QWidget {
    Q_OBJECT

public:
    static constexpr int blockSpacing = 24;
    static constexpr int rowSpacing = 8;

    /// Starts a new instance of the application and ends this one; calls its argument (on the GUI thread)
    /// when the new instance could not be started.
    using Relaunch = std::function<void(std::function<void()> onFailure)>;

    /// One choice card.
    struct Card {
        QString title;
        std::optional<QString> subtitle;
        bool selected = false;
        bool operator==(const Card&) const = default;
    };
    /// What the tab shows.
    struct Scene {
        /// One card per LanguageChoice, in order.
        std::vector<Card> languages;
        /// The key of the note under the language cards.
        QString languageNoteKey;
        bool showsRelaunch = false;
        /// One card per ReadingTheme, in order.
        std::vector<Card> themes;
        /// One card per IndonesianTranslation, in order.
        std::vector<Card> translations;
        bool showsTranslationOnAyahTap = false;
        bool operator==(const Scene&) const = default;
    };
    static Scene scene(LanguageChoice language, LanguageChoice languageAtLaunch, bool relaunchFailed,
                       const ReadingPreferences& preferences);

    /// The language shown selected starts at the stored override.
    GeneralSettingsView(ReadingSettings& settings, LanguagePreference languagePreference,
                        LanguageChoice languageAtLaunch, Relaunch relaunch, QWidget* parent = nullptr);

    Scene currentScene() const;
    LanguageChoice language() const { return language_; }
    bool relaunchFailed() const { return relaunchFailed_; }

    /// What the controls do.
    void chooseLanguage(LanguageChoice choice);
    void relaunch();
    void chooseTheme(ReadingTheme theme);
    void chooseTranslation(IndonesianTranslation translation);
    void setShowsTranslationOnAyahTap(bool shows);

    OptionCard* languageCard(LanguageChoice choice) const;
    OptionCard* themeCard(ReadingTheme theme) const;
    OptionCard* translationCard(IndonesianTranslation translation) const;
    TarviloButton* relaunchButton() const { return relaunchButton_; }
    TarviloSwitch* translationSwitch() const { return switch_; }
    TarviloLabel* languageNote() const { return languageNote_; }

private:
    void apply();

    ReadingSettings& settings_;
    LanguagePreference languagePreference_;
    LanguageChoice languageAtLaunch_;
    Relaunch relaunch_;
    LanguageChoice language_;
    bool relaunchFailed_ = false;

    std::vector<OptionCard*> languageCards_;
    std::vector<OptionCard*> themeCards_;
    std::vector<OptionCard*> translationCards_;
    TarviloLabel* languageNote_ = nullptr;
    TarviloButton* relaunchButton_ = nullptr;
    TarviloSwitch* switch_ = nullptr;
};

} // namespace tarvilo
