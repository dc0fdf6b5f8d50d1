#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "readingmenu/MushafDownloadOption.h"
#include "reader/MushafEdition.h"
#include "reader/onboarding/OnboardingFlow.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QPropertyAnimation;
class QVBoxLayout;

namespace tarvilo {

class MotionPreference;
class MushafDataModel;
class MushafEditionDownloads;
class OnboardingPreviewPane;
class OnboardingSession;
class OptionCard;
class TarviloButton;
class TarviloLabel;

/// The onboarding steps that follow the splash: a header with the progress, the step indicator, the title
/// and subtitle, the step's options (the editions, with the optional edition's download offer; the
/// installed translations or none; a notice on the reciter step) and a footer with back, a hint, skip and
/// next or start. From 1000 points wide the live preview stands beside the steps. Every choice changes the
/// window's session flow at once; skip and start finish onboarding. Return presses next or start.
///
/// The view keeps only the installed translations (read again at every data generation) and whether it
/// started the edition download, so that the edition is chosen once it is installed. Lives on the GUI
/// thread; the session, the settings, the data model and the downloads outlive it.
class OnboardingView : public QWidget {
    Q_OBJECT

public:
    /// The width from which the preview shows beside the steps.
    static constexpr int wideWidth = 1000;
    static constexpr int columnMinimumWidth = 480;
    static constexpr int backWidth = 124;
    static constexpr int primaryWidth = 188;
    static constexpr int stepAnimationMs = 150;

    /// One option card as it shows.
    struct OptionLook {
        QString title;
        QString subtitle;
        bool selected = false;
        bool enabled = true;
        /// The edition's download status row shows under the card.
        bool showsStatusRow = false;
        bool operator==(const OptionLook&) const = default;
    };

    /// What the steps show for a flow.
    struct Scene {
        QString progress;
        /// One per step: filled (sage) for the current and earlier steps, else border.
        std::vector<bool> capsulesFilled;
        QString title;
        QString subtitle;
        std::vector<OptionLook> options;
        /// The reciter step's notice and download checkbox.
        bool showsReciterNotice = false;
        bool showsBack = false;
        QString primaryTitle;
    };

    /// What a click on an edition's card does.
    enum class EditionAction { select, startDownload, nothing };

    static bool isWide(qreal width) { return width >= wideWidth; }
    /// The steps for `flow` with `installed` translations; `download` is the optional edition's offer.
    static Scene scene(const OnboardingFlow& flow, const std::vector<IndonesianTranslation>& installed,
                       const std::optional<MushafDownloadOption>& download);
    /// The download offer of `edition`: madinah1441's alone, when there is an offer, its start first running
    /// `onStart`.
    static std::optional<MushafDownloadOption> downloadOption(MushafEdition edition,
                                                              const std::optional<MushafDownloadOption>& download,
                                                              const std::function<void()>& onStart);
    /// A click on the card of `edition`: an available edition is chosen; an offer that can be started (idle,
    /// cancelled, failed other than by a gone source) starts; anything else does nothing.
    static EditionAction editionAction(bool available, const std::optional<MushafDownloadOption>& option);
    /// The installed translations in their fixed order, as the store of the data's page source says.
    static std::vector<IndonesianTranslation> installedTranslations(const MushafDataModel& data);

    OnboardingView(OnboardingSession& session, MushafDataModel& data, MushafEditionDownloads* downloads,
                   MotionPreference& motion, QWidget* parent = nullptr);
    ~OnboardingView() override;

    Scene currentScene() const;
    const std::vector<IndonesianTranslation>& installed() const { return installed_; }
    bool pendingDownloadSelection() const { return pendingDownloadSelection_; }

    // The parts, for the presenter and tests.
    OnboardingPreviewPane& preview() const { return *preview_; }
    /// The option cards of the current step, in order.
    const std::vector<OptionCard*>& cards() const { return cards_; }
    TarviloButton& backButton() const { return *back_; }
    QAbstractButton& skipButton() const { return *skip_; }
    TarviloButton& primaryButton() const { return *primary_; }
    QCheckBox* downloadCheckbox() const { return checkbox_; }
    /// The edition download's status row; null when none shows.
    QWidget* statusRow() const { return statusRow_; }
    QWidget& column() const { return *column_; }
    /// The running fade of a new step over the column; null when none runs.
    QPropertyAnimation* stepFade() const;

    /// Reads the installed translations again and corrects the flow's translation to an installed one.
    void loadInstalledTranslations();

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Indicator;
    class SkipButton;
    class NoticeCard;

    std::optional<MushafDownloadOption> baseDownload() const;
    void rebuildOptions(const Scene& look);
    void refresh();
    void flowChanged();
    void availableChanged();
    void chooseEdition(MushafEdition edition);
    void animateStep();
    void endStepFade();

    OnboardingSession& session_;
    MushafDataModel& data_;
    QPointer<MushafEditionDownloads> downloads_;
    MotionPreference& motion_;
    std::vector<IndonesianTranslation> installed_;
    bool pendingDownloadSelection_ = false;
    OnboardingStep shownStep_;
    QPointer<QPropertyAnimation> stepFade_;

    OnboardingPreviewPane* preview_ = nullptr;
    QWidget* column_ = nullptr;
    TarviloLabel* progress_ = nullptr;
    Indicator* indicator_ = nullptr;
    TarviloLabel* title_ = nullptr;
    TarviloLabel* subtitle_ = nullptr;
    QWidget* options_ = nullptr;
    QVBoxLayout* optionsLayout_ = nullptr;
    std::vector<OptionCard*> cards_;
    QWidget* statusRow_ = nullptr;
    NoticeCard* notice_ = nullptr;
    QWidget* checkboxBlock_ = nullptr;
    QCheckBox* checkbox_ = nullptr;
    TarviloButton* back_ = nullptr;
    TarviloLabel* hint_ = nullptr;
    QAbstractButton* skip_ = nullptr;
    TarviloButton* primary_ = nullptr;
};

} // namespace tarvilo
