#pragma once

#include "audio/ReciterDownloadFailure.h"
#include "audio/ReciterDownloadProgress.h"
#include "audio/ReciterDownloadStatus.h"
#include "data/recitation/Reciter.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace tarvilo {

class AudioProgressBar;
class ReciterDownloads;
class TarviloLabel;

/// One built-in reciter's line in the audio list: its title (and the default mark), whether its audio is on
/// disk and how much, how far a running download has come and why the last one failed, with the download,
/// resume, cancel and delete actions (delete after a confirmation). It reads everything from the reciter
/// downloads and keeps no download state of its own.
class ReciterAudioRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int labelSpacing = 4;

    /// What the row reads of the downloads for its reciter.
    struct State {
        bool downloading = false;
        std::optional<ReciterDownloadProgress> progress{};
        ReciterDownloadStatus status = ReciterDownloadStatus::notDownloaded();
        std::optional<qint64> bytesOnDisk{};
        std::optional<ReciterDownloadFailure> failure{};
    };
    enum class Action { download, resume, cancel, remove };
    struct Button {
        Action action;
        QString titleKey;
        bool operator==(const Button&) const = default;
    };

    static State stateOf(const ReciterDownloads& audio, const Reciter& reciter);
    /// `name` with a word joiner after every hyphen, a no-break space, a middle dot, a no-break space and
    /// `style`.
    static QString title(const QString& name, const QString& style);
    /// The title of a reciter from its catalogue texts.
    static QString title(const Reciter& reciter);
    /// The status line: the percentage while downloading, else the status with the size on disk (from 1
    /// byte) in the locale named `locale`.
    static QString statusText(const State& state, const QString& locale);
    /// The last failure's text; none while downloading or without a failure.
    static std::optional<QString> failureText(const State& state);
    static std::vector<Button> actions(const State& state);

    ReciterAudioRow(ReciterDownloads& audio, Reciter reciter, QWidget* parent = nullptr);

    const Reciter& reciter() const { return reciter_; }
    State currentState() const;
    QString currentStatusText() const;
    /// The button of `action`, while shown.
    QAbstractButton* actionButton(Action action) const;
    const AudioProgressBar& progressBar() const { return *progressBar_; }
    const TarviloLabel& failureLabel() const { return *failureLabel_; }
    bool showsDefaultMark() const;
    /// The open delete confirmation, if any.
    QMessageBox* confirmation() const { return confirmation_; }
    bool confirmingDelete() const { return confirmation_ != nullptr; }

private:
    void refresh();
    void confirmDelete();

    ReciterDownloads& audio_;
    Reciter reciter_;
    TarviloLabel* statusLabel_ = nullptr;
    TarviloLabel* defaultMark_ = nullptr;
    QWidget* actionsBox_ = nullptr;
    AudioProgressBar* progressBar_ = nullptr;
    TarviloLabel* failureLabel_ = nullptr;
    std::vector<std::pair<Action, QPointer<QAbstractButton>>> buttons_;
    std::vector<Button> shownActions_;
    QPointer<QMessageBox> confirmation_;
};

} // namespace tarvilo
