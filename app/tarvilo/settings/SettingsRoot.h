#pragma once

#include "data/download/BackgroundWork.h"
#include "localization/LanguageChoice.h"
#include "localization/LanguagePreference.h"
#include "settings/GeneralSettingsView.h"
#include "settings/SettingsTab.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QScrollArea;

namespace tarvilo {

class AppUpdateModel;
class MushafDataModel;
class MushafEditionDownloads;
class ReadingSettings;
class ReciterDownloads;
class SettingsNavigator;
class SettingsTabBar;
class SourceUpdateModel;
class TranslationStore;
class UrlOpener;

/// The content of the settings window: the tab bar, a divider, and under them a scrolling column with the
/// shown tab's view, at most 520 wide and centred, inset by 32. The whole is 640 wide and `height` high;
/// taller content scrolls. The reading theme colours it and a change of theme recolours it at once. Only the
/// shown tab's view exists: each time a tab is shown its view starts afresh. Obeys the tab requests of its
/// navigator, each exactly once: when it comes on screen and at every later request.
class SettingsRoot : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 640;
    static constexpr int columnWidth = 520;
    static constexpr int columnInset = 32;

    /// What the tabs are made from; the objects outlive the root. Absent (null) objects leave their parts
    /// of the tabs empty or disabled.
    struct Inputs {
        ReadingSettings& settings;
        MushafDataModel& data;
        std::shared_ptr<TranslationStore> translations;
        SourceUpdateModel* updates = nullptr;
        /// The folder the downloads tab measures; none: the application's folder in `dataFolder`.
        std::optional<QString> storageDirectory;
        /// The user's data folder; empty when it cannot be located.
        QString dataFolder;
        ReciterDownloads* audio = nullptr;
        MushafEditionDownloads* editionDownloads = nullptr;
        AppUpdateModel* appUpdates = nullptr;
        /// Where the tabs run their background work (the storage measuring); the shared background work when
        /// empty.
        BackgroundWork::Runner backgroundRunner = {};
        int height = 560;
        LanguagePreference languagePreference;
        LanguageChoice languageAtLaunch;
        GeneralSettingsView::Relaunch relaunch;
        /// The installed version; empty when unknown.
        QString version;
        UrlOpener& urlOpener;
        SettingsNavigator& navigator;
    };

    explicit SettingsRoot(Inputs inputs, SettingsTab tab = SettingsTab::general, QWidget* parent = nullptr);
    ~SettingsRoot() override;

    SettingsTab tab() const { return tab_; }
    /// Shows `tab` (a new view of it, unless it is shown already). A new tab takes the keyboard focus onto
    /// its button when the focus was on the bar, in the old view or nowhere in the window.
    void setTab(SettingsTab tab);
    /// Shows the navigator's requested tab, if any, and clears the request.
    void applyRequestedTab();

    SettingsTabBar& tabBar() const { return *tabBar_; }
    QScrollArea& scrollArea() const { return *scroll_; }
    /// The view of the shown tab.
    QWidget* tabView() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeView(SettingsTab tab);
    void applyTheme();

    Inputs inputs_;
    SettingsTab tab_;
    SettingsTabBar* tabBar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPointer<QWidget> view_;
};

} // namespace tarvilo
