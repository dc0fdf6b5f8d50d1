#pragma once

#include "readingmenu/MushafDownloadOption.h"
#include "readingmenu/MushafDownloadStatusRow.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafDataModel;
class MushafEditionDownloads;
class ReadingSettings;

/// The downloadable edition's row in the settings window: its title, a status line, the start, resume,
/// discard and remove buttons (discard and remove ask first) and the download's status row beneath.
/// Follows the download model's state and partial size.
class MushafDownloadSettingsRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int labelSpacing = 4;

    enum class Action { discard, start, remove };
    struct Button {
        Action action;
        QString titleKey;
        bool operator==(const Button&) const = default;
    };

    struct Scene {
        QString statusText;
        std::vector<Button> actions;
        MushafDownloadStatusRow::Scene status;
        bool operator==(const Scene&) const = default;
    };
    /// What the row reads of the download model.
    struct Model {
        MushafEditionDownloadState state;
        qint64 partialBytes = 0;
        bool isInstalled = false;
        std::optional<qint64> installedBytes;
    };
    static Model modelOf(const MushafEditionDownloads& downloads);
    static Scene scene(const Model& model, const MushafDownloadOption& option);

    /// `data` may be null (no mushaf data model): removal then only removes the files.
    MushafDownloadSettingsRow(MushafEditionDownloads& downloads, ReadingSettings& settings,
                              MushafDataModel* data, QWidget* parent = nullptr);

    Scene currentScene() const;
    /// The option handed to the status row: the model's, with the row's own removal.
    MushafDownloadOption option() const;
    QAbstractButton* actionButton(Action action) const;
    const MushafDownloadStatusRow* statusRow() const { return statusRow_; }
    /// The open confirmation dialog, if any.
    QMessageBox* confirmation() const { return confirmation_; }
    bool confirmingDiscard() const { return confirmingDiscard_; }
    bool confirmingRemove() const { return confirmingRemove_; }

    /// Stops reading the edition (switching the preference to the default edition when it was chosen),
    /// withdraws it from the data model and asks the download model to remove it. Returns at once.
    void remove();

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();
    void confirm(Action action);

    MushafEditionDownloads& downloads_;
    ReadingSettings& settings_;
    QPointer<MushafDataModel> data_;
    QWidget* actionsBox_ = nullptr;
    class TarviloLabel* statusLabel_ = nullptr;
    MushafDownloadStatusRow* statusRow_ = nullptr;
    std::vector<std::pair<Action, QPointer<QAbstractButton>>> buttons_;
    QPointer<QMessageBox> confirmation_;
    bool confirmingDiscard_ = false;
    bool confirmingRemove_ = false;
};

} // namespace tarvilo
