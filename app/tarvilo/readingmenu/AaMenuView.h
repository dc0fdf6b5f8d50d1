#pragma once

#include "reader/MushafEdition.h"
#include "reader/ReadingPreferences.h"
#include "readingmenu/AaMenuTajweed.h"
#include "readingmenu/MushafDownloadOption.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace tarvilo {

class MemorizationMode;
class MushafEditionDownloads;
class ReadingSettings;

/// The reading menu: theme, page font size, reading mode, page display mode, edition, and the translation,
/// memorization and tajweed switches, in one scrolling column 360 wide. Every choice is written at once into
/// the reading settings (memorization goes to the window's own mode); the menu keeps no state and is drawn
/// again whenever the preferences, the memorization mode or the values it is given change.
class AaMenuView : public QWidget {
    Q_OBJECT
public:
    static constexpr int menuWidth = 360;
    /// What the menu keeps free of the screen's visible height.
    static constexpr qreal screenMargin = 144;
    static constexpr qreal minimumHeight = 48;

    /// One choice card: its title key, subtitle text, selection and whether it can be chosen.
    struct Card {
        QString titleKey;
        std::optional<QString> subtitle;
        bool selected = false;
        bool enabled = true;
        bool operator==(const Card&) const = default;
    };
    struct Switch {
        QString titleKey;
        QString hintKey;
        bool on = false;
        bool enabled = true;
        bool operator==(const Switch&) const = default;
    };
    /// What the menu shows for a set of inputs, in column order.
    struct Scene {
        /// The section title keys, in order.
        QStringList sections;
        std::vector<Card> themes;
        QString fontSizeValue;
        bool canDecreaseFontScale = false;
        bool canIncreaseFontScale = false;
        std::vector<Card> readingModes;
        /// Empty in the ayah reading mode.
        std::vector<Card> pageModes;
        std::vector<Card> editions;
        std::optional<Switch> translation;
        std::optional<Switch> memorization;
        Switch tajweed;
        bool showsLegend = false;
        /// The download's status row under the editions, when the downloadable edition can be downloaded.
        std::optional<MushafDownloadOption> download;
    };

    /// With `download`, the downloadable edition without data offers its download in its card (subtitle from
    /// the option; choosing it starts the download) and the download's status row follows the editions.
    static Scene scene(const ReadingPreferences& preferences, const AaMenuTajweed& tajweed,
                       const std::set<MushafEdition>& availableMushaf, const MemorizationMode* memorization,
                       const std::optional<MushafDownloadOption>& download = std::nullopt);

    /// The menu's height limit: the given one, else the screen's visible height less 144 but at least 48,
    /// else none (no screen).
    static std::optional<qreal> heightLimit(std::optional<qreal> maxHeight,
                                            std::optional<qreal> screenHeight);

    AaMenuView(ReadingSettings& settings, AaMenuTajweed tajweed, std::set<MushafEdition> availableMushaf,
               std::optional<qreal> maxHeight, MemorizationMode* memorization, QWidget* parent = nullptr);

    void setTajweed(const AaMenuTajweed& tajweed);
    void setAvailableMushaf(const std::set<MushafEdition>& availableMushaf);
    /// Makes the tajweed legend shown under the switch while it applies; none by default.
    void setLegendFactory(std::function<QWidget*()> factory);
    /// The download model of the downloadable edition (none by default); the menu follows its state.
    void setDownloads(MushafEditionDownloads* downloads);

    Scene currentScene() const;
    /// The card, switch or font button whose title (or accessibility) key is `key`, for tests and keyboard
    /// access; null when the menu does not show it.
    QAbstractButton* control(const QString& key) const;
    /// The height limit in force now.
    std::optional<qreal> currentHeightLimit() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();
    QWidget* makeColumn();

    ReadingSettings& settings_;
    AaMenuTajweed tajweed_;
    std::set<MushafEdition> availableMushaf_;
    std::optional<qreal> maxHeight_;
    QPointer<MemorizationMode> memorization_;
    std::function<QWidget*()> legendFactory_;
    QPointer<MushafEditionDownloads> downloads_;
    QScrollArea* scroll_ = nullptr;
    std::map<QString, QPointer<QAbstractButton>> controls_;
};

} // namespace tarvilo
