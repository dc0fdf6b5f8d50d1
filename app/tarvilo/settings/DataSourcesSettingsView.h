#pragma once

#include "data/settings/DataSourceReport.h"
#include "data/translation/SourceUpdateModel.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace tarvilo {

class MushafDataModel;
class TarviloButton;
class TarviloLabel;
class TranslationStore;

/// The Data sources tab: which version of each dataset is installed (the active edition's source files,
/// the surah introductions, every reciter's timing data and the three translations), and the check for
/// translation updates with its progress and cancellation. Everything is drawn from one data-source report,
/// read again after every reload of the mushaf data or the surah information and after every finished check.
class DataSourcesSettingsView : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 12;
    static constexpr int labelSpacing = 4;
    static constexpr int checkSpacing = 8;
    static constexpr int checkInset = 8;
    static constexpr int buttonMaximumWidth = 240;

    /// A card of imported source files (the edition's, the surah introductions').
    struct SourcesCard {
        QString titleKey;
        QString originKey;
        /// Shown while the report is missing or lists nothing.
        bool notInstalled = true;
        /// Name and short version of each record.
        std::vector<std::pair<QString, QString>> rows;
        bool operator==(const SourcesCard&) const = default;
    };
    struct RecitationRow {
        QString label;
        /// The timing version; none shows the not-installed badge.
        std::optional<QString> version;
        bool operator==(const RecitationRow&) const = default;
    };
    struct TranslationCard {
        QString title;
        /// The badge: the installed version, or the not-installed mark.
        QString badge;
        bool operator==(const TranslationCard&) const = default;
    };
    struct Scene {
        SourcesCard mushaf;
        SourcesCard surahInfo;
        std::vector<RecitationRow> recitation;
        /// Whether the recitation card carries the version note (some reciter has timing data).
        bool recitationVersionNote = false;
        /// The recitation card's closing line: where reciters' audio is downloaded, or that this build has
        /// none.
        QString recitationAudio;
        std::vector<TranslationCard> translations;
        bool operator==(const Scene&) const = default;
    };
    /// The cards of `report` (none before the first load) in a program that downloads reciters' audio
    /// (`downloadsAudio`) or not.
    static Scene scene(const std::optional<DataSourceReport>& report, bool downloadsAudio);

    /// The line under the check buttons: "unavailable" without a check model, the progress while checking,
    /// the outcome after a check, none while idle. Numbers in the locale named `locale`.
    static std::optional<QString> statusMessage(const std::optional<SourceUpdateModel::State>& state,
                                                const std::optional<TranslationCheckProgress>& progress,
                                                const QString& locale);
    static std::optional<QString> progressMessage(const std::optional<TranslationCheckProgress>& progress,
                                                  const QString& locale);
    /// When translations were last checked: the check model's time, else the report's, else never.
    static QString lastCheckedMessage(const std::optional<QDateTime>& modelTime,
                                      const std::optional<QDateTime>& reportTime, const QString& locale);

    /// `downloadsAudio`: the program has reciter downloads.
    DataSourcesSettingsView(MushafDataModel& data, std::shared_ptr<TranslationStore> translations,
                            SourceUpdateModel* updates, bool downloadsAudio, QWidget* parent = nullptr);

    /// None until the first load has ended.
    const std::optional<DataSourceReport>& report() const { return report_; }
    Scene currentScene() const;
    /// The lines of the check section as shown: the status line (if any), the last-check line and the
    /// network note.
    QStringList checkLines() const;
    TarviloButton* checkButton() const { return checkButton_; }
    TarviloButton* cancelButton() const { return cancelButton_; }

    /// Reads the report now.
    void reload();

Q_SIGNALS:
    /// A load ended.
    void reportChanged();

private:
    void scheduleReload();
    void rebuildCards();
    void applyCheck();

    MushafDataModel& data_;
    std::shared_ptr<TranslationStore> translations_;
    QPointer<SourceUpdateModel> updates_;
    bool downloadsAudio_;
    std::optional<DataSourceReport> report_;
    bool reloadPending_ = false;

    QWidget* cards_ = nullptr;
    TarviloButton* checkButton_ = nullptr;
    TarviloButton* cancelButton_ = nullptr;
    TarviloLabel* statusLabel_ = nullptr;
    TarviloLabel* lastCheckedLabel_ = nullptr;
    TarviloLabel* networkLabel_ = nullptr;
};

} // namespace tarvilo
