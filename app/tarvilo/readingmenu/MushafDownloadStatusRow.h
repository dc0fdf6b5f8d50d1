#pragma once

#include "readingmenu/MushafDownloadOption.h"

#include <QWidget>
#include <optional>

class QAbstractButton;

namespace tarvilo {

/// The download's progress bar with a cancel button, or its failure message with a retry button; empty
/// when there is nothing to show. Rebuilt from the option it is given.
class MushafDownloadStatusRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 12;

    enum class Action { cancel, retry, retryRemove };

    /// What the row shows for an option.
    struct Scene {
        /// The bar's fraction, when the bar shows.
        std::optional<double> progress;
        std::optional<QString> failureText;
        /// The button, when one shows: its action and title key.
        std::optional<Action> action;
        bool isEmpty() const { return !progress && !failureText; }
        bool operator==(const Scene&) const = default;
    };
    static Scene scene(const MushafDownloadOption& option);
    static const char* titleKey(Action action);

    explicit MushafDownloadStatusRow(MushafDownloadOption option, QWidget* parent = nullptr);

    void setOption(MushafDownloadOption option);
    const MushafDownloadOption& option() const { return option_; }
    Scene currentScene() const { return scene(option_); }
    /// The row's button; null when it shows none.
    QAbstractButton* button() const { return button_; }

private:
    void rebuild();

    MushafDownloadOption option_;
    QAbstractButton* button_ = nullptr;
};

} // namespace tarvilo
