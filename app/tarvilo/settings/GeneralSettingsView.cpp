/*
 * Shows the language, theme, translation and tap choices as cards and a switch, and passes what
 * the user picks to the stored settings. The static scene() works out what should be shown, and
 * apply() copies the changing parts of it to the widgets. Theme, translation and switch changes go
 * to ReadingSettings, and the view redraws when preferencesChanged arrives. The language is kept
 * apart in LanguagePreference and language_, so that path calls apply() itself. Cards are matched
 * to choices by their position in allCases().
 */
#include "settings/GeneralSettingsView.h"

#include "data/translation/InstalledTranslation.h"
#include "design/components/OptionCard.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSwitch.h"
#include "reader/ReadingSettings.h"
#include "settings/SettingsSectionTitle.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarvilo {

namespace {

constexpr int kSwitchLabelSpacing = 4;

// Only the system choice is translated. The language names are fixed text and read the same in
// whichever language the interface is shown.
QString languageTitle(LanguageChoice choice) {
    switch (choice) {
    case LanguageChoice::system:
        return qtTrId("settings.general.language.system");
    case LanguageChoice::indonesian:
        return QStringLiteral("Bahasa Indonesia");
    case LanguageChoice::english:
        return QStringLiteral("English");
    case LanguageChoice::arabic:
        return QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064A\u0629");
    }
    // Reached only by a value outside the cases above; the card would then have an empty title.
    return {};
}

QString themeTitle(ReadingTheme theme) {
    switch (theme) {
    case ReadingTheme::light:
        return qtTrId("aa.theme.light");
    case ReadingTheme::sepia:
        return qtTrId("aa.theme.sepia");
    case ReadingTheme::dark:
        return qtTrId("aa.theme.dark");
    }
    return {};
}

// Adds a nested layout to `column`, which takes ownership of it, and returns it for the caller to
// fill. Rows inside a block are rowSpacing apart, while the blocks themselves are separated by the
// column's own spacing.
QVBoxLayout* settingsBlock(QVBoxLayout* column) {
    auto* box = new QVBoxLayout;
    box->setSpacing(GeneralSettingsView::rowSpacing);
    column->addLayout(box);
    return box;
}

} // namespace

// Depends only on its arguments. Each list follows allCases(), which lets the constructor and
// apply() use the same index for a card, its choice and its entry here.
GeneralSettingsView::Scene GeneralSettingsView::scene(LanguageChoice language, LanguageChoice languageAtLaunch,
                                                      bool relaunchFailed,
                                                      const ReadingPreferences& preferences) {
    Scene scene;
    for (const LanguageChoice choice : LanguageChoice::allCases()) {
        scene.languages.push_back({languageTitle(choice), std::nullopt, choice == language});
    }
    // Holds a text id and not the text; apply() translates it. A failed relaunch replaces the
    // usual hint, so the two never show together.
    scene.languageNoteKey = relaunchFailed ? QStringLiteral(QT_TRID_NOOP("settings.general.language.relaunchFailed"))
                                           : QStringLiteral(QT_TRID_NOOP("settings.general.language.hint"));
    // Compares with the language the program started in, not with the previous choice. Started in
    // English, choosing Arabic shows the button, and going back to English hides it again.
    scene.showsRelaunch = language != languageAtLaunch;
    for (const ReadingTheme theme : ReadingTheme::allCases()) {
        scene.themes.push_back({themeTitle(theme), std::nullopt, theme == preferences.theme});
    }
    for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
        scene.translations.push_back(
            {translation.shortName(), QString(quranEncSourceName), translation == preferences.translation});
    }
    scene.showsTranslationOnAyahTap = preferences.showsTranslationOnAyahTap;
    return scene;
}

// `settings` is held by reference and must outlive the view. The stored language is read from the
// member languagePreference_, since the parameter has been moved from by then; members are
// initialized in the order of their declaration, so languagePreference_ has to be declared before
// language_.
GeneralSettingsView::GeneralSettingsView(ReadingSettings& settings, LanguagePreference languagePreference,
                                         LanguageChoice languageAtLaunch, Relaunch relaunch, QWidget* parent)
    : QWidget(parent), settings_(settings), languagePreference_(std::move(languagePreference)),
      languageAtLaunch_(languageAtLaunch), relaunch_(std::move(relaunch)),
      language_(languagePreference_.stored()) {
    // Used only for the number of cards and their titles. The cards are made unselected, and the
    // apply() at the end sets the selection.
    const Scene look = currentScene();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(blockSpacing);

    // The language, its note and the relaunch button.
    QVBoxLayout* languages = settingsBlock(column);
    languages->addWidget(new SettingsSectionTitle(QT_TRID_NOOP("settings.general.language")));
    for (std::size_t i = 0; i < look.languages.size(); ++i) {
        auto* card = new OptionCard(look.languages[i].title, std::nullopt, false, OptionCard::Style::wide);
        // The scene was filled in this same order, so index i gives the choice behind the title.
        // The click handler captures it by value, because the loop variable is gone when the click
        // comes.
        const LanguageChoice choice = LanguageChoice::allCases()[i];
        connect(card, &QAbstractButton::clicked, this, [this, choice] { chooseLanguage(choice); });
        languageCards_.push_back(card);
        languages->addWidget(card);
    }
    languageNote_ = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted);
    languages->addWidget(languageNote_);
    // Always created, even when no relaunch is needed; apply() shows or hides it.
    relaunchButton_ = new TarviloButton(qtTrId("settings.general.language.relaunch"), TarviloButtonKind::primary);
    connect(relaunchButton_, &QAbstractButton::clicked, this, &GeneralSettingsView::relaunch);
    languages->addWidget(relaunchButton_);

    // The reading theme, three cards in a row.
    QVBoxLayout* themes = settingsBlock(column);
    themes->addWidget(new SettingsSectionTitle(QT_TRID_NOOP("aa.theme")));
    auto* themeRow = new QHBoxLayout;
    themeRow->setSpacing(rowSpacing);
    for (std::size_t i = 0; i < look.themes.size(); ++i) {
        auto* card = new OptionCard(look.themes[i].title, std::nullopt, false, OptionCard::Style::wide);
        const ReadingTheme theme = ReadingTheme::allCases()[i];
        connect(card, &QAbstractButton::clicked, this, [this, theme] { chooseTheme(theme); });
        themeCards_.push_back(card);
        themeRow->addWidget(card, 1, Qt::AlignVCenter);
    }
    themes->addLayout(themeRow);

    // The preferred translation; choosing one downloads nothing.
    QVBoxLayout* translations = settingsBlock(column);
    translations->addWidget(new SettingsSectionTitle(QT_TRID_NOOP("settings.general.translation")));
    for (std::size_t i = 0; i < look.translations.size(); ++i) {
        const Card& entry = look.translations[i];
        auto* card = new OptionCard(entry.title, entry.subtitle, false, OptionCard::Style::wide);
        const IndonesianTranslation translation = IndonesianTranslation::allCases()[i];
        connect(card, &QAbstractButton::clicked, this, [this, translation] { chooseTranslation(translation); });
        translationCards_.push_back(card);
        translations->addWidget(card);
    }
    translations->addWidget(new TarviloLabel(qtTrId("settings.general.translation.hint"),
                                             TarviloTextStyle::caption, TarviloColorToken::textMuted));

    // Translation on tap.
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(rowSpacing);
    auto* switchLabel = new QVBoxLayout;
    switchLabel->setSpacing(kSwitchLabelSpacing);
    const QString switchTitle = qtTrId("aa.translation");
    switchLabel->addWidget(new TarviloLabel(switchTitle, TarviloTextStyle::bodyStrong, TarviloColorToken::text));
    switchLabel->addWidget(
        new TarviloLabel(qtTrId("aa.translation.hint"), TarviloTextStyle::caption, TarviloColorToken::textMuted));
    switchRow->addLayout(switchLabel, 1);
    switch_ = new TarviloSwitch(switchTitle);
    switch_->setCheckable(true);
    // For a checkable button, clicked carries the state after the click, so the slot receives the
    // new value. Unlike toggled, it is not emitted by the setChecked() in apply().
    connect(switch_, &QAbstractButton::clicked, this, &GeneralSettingsView::setShowsTranslationOnAyahTap);
    switchRow->addWidget(switch_, 0, Qt::AlignVCenter);
    column->addLayout(switchRow);

    column->addWidget(
        new TarviloLabel(qtTrId("settings.general.aaNote"), TarviloTextStyle::caption, TarviloColorToken::textMuted));

    // With this view as the receiver, Qt drops the connection when the view is destroyed, even
    // though settings_ lives on.
    connect(&settings_, &ReadingSettings::preferencesChanged, this, &GeneralSettingsView::apply);
    // The widgets have no selection, note or switch state until this first call, since no change
    // signal has been received yet.
    apply();
}

GeneralSettingsView::Scene GeneralSettingsView::currentScene() const {
    return scene(language_, languageAtLaunch_, relaunchFailed_, settings_.preferences());
}

// A new choice also clears an earlier relaunch failure, so the note returns to the hint. Both
// members are set before apply(), which builds the scene from them.
void GeneralSettingsView::chooseLanguage(LanguageChoice choice) {
    language_ = choice;
    relaunchFailed_ = false;
    languagePreference_.store(choice);
    apply();
}

// Does nothing without a relaunch function. The function gets a callback that reports failure, and
// may call it after the view has been closed, hence the QPointer. The callback changes widgets, so
// it has to be called on the GUI thread.
void GeneralSettingsView::relaunch() {
    if (!relaunch_) {
        return;
    }
    const QPointer<GeneralSettingsView> self(this);
    relaunch_([self] {
        if (self) {
            self->relaunchFailed_ = true;
            self->apply();
        }
    });
}

// Changes one field inside the update and leaves the other preferences alone. No card is touched
// here; the selection moves when apply() runs on preferencesChanged.
void GeneralSettingsView::chooseTheme(ReadingTheme theme) {
    settings_.update([theme](ReadingPreferences& preferences) { preferences.theme = theme; });
}

void GeneralSettingsView::chooseTranslation(IndonesianTranslation translation) {
    settings_.update([translation](ReadingPreferences& preferences) { preferences.translation = translation; });
}

void GeneralSettingsView::setShowsTranslationOnAyahTap(bool shows) {
    settings_.update([shows](ReadingPreferences& preferences) { preferences.showsTranslationOnAyahTap = shows; });
}

// Uses the enumerator's number as the index, so the values must count up from 0 in the order of
// allCases(). A number beyond the last card makes at() throw std::out_of_range.
OptionCard* GeneralSettingsView::languageCard(LanguageChoice choice) const {
    return languageCards_.at(static_cast<std::size_t>(static_cast<LanguageChoice::Value>(choice)));
}

// Relies on the same numbering as languageCard(): reordering the enumerators without allCases()
// would return the wrong card.
OptionCard* GeneralSettingsView::themeCard(ReadingTheme theme) const {
    return themeCards_.at(static_cast<std::size_t>(static_cast<ReadingTheme::Value>(theme)));
}

OptionCard* GeneralSettingsView::translationCard(IndonesianTranslation translation) const {
    return translationCards_.at(static_cast<std::size_t>(static_cast<IndonesianTranslation::Value>(translation)));
}

// Can be called at any time after construction and any number of times, as it sets each state from
// a fresh scene. The scene's lists have as many entries as there are cards, because both come from
// allCases().
void GeneralSettingsView::apply() {
    const Scene look = currentScene();
    for (std::size_t i = 0; i < languageCards_.size(); ++i) {
        languageCards_[i]->setSelected(look.languages[i].selected);
    }
    for (std::size_t i = 0; i < themeCards_.size(); ++i) {
        themeCards_[i]->setSelected(look.themes[i].selected);
    }
    for (std::size_t i = 0; i < translationCards_.size(); ++i) {
        translationCards_[i]->setSelected(look.translations[i].selected);
    }
    // qtTrId takes a C string, and the ids are plain ASCII, so the Latin-1 conversion loses
    // nothing. The temporary byte array lives until the end of the statement, long enough for the
    // lookup.
    languageNote_->setText(qtTrId(look.languageNoteKey.toLatin1().constData()));
    relaunchButton_->setVisible(look.showsRelaunch);
    // setChecked() emits toggled when the state changes. Blocking the switch's signals until the
    // function returns keeps this redraw from looking like a choice by the user.
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(look.showsTranslationOnAyahTap);
}

} // namespace tarvilo
