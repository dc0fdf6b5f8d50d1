#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace tarvilo {

/// The play/pause action a main window offers to the menu commands while it has a recitation controller.
/// The window publishes it in its focused values under `focusKey` and withdraws it without a controller.
class PlaybackToggle : public QObject {
    Q_OBJECT

public:
    /// The key under which a window publishes its toggle.
    static const QString focusKey;

    explicit PlaybackToggle(std::function<void()> perform, QObject* parent = nullptr);

    void perform() const;

private:
    std::function<void()> perform_;
};

} // namespace tarvilo
