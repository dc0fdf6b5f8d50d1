#pragma once

#include <QObject>

namespace tarvilo {

/// The desktop's light or dark appearance, followed while the program runs. Used on the GUI thread.
class ColorSchemePreference : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// True while the desktop asks for a dark appearance.
    virtual bool prefersDark() const = 0;

Q_SIGNALS:
    /// The appearance changed.
    void prefersDarkChanged();
};

} // namespace tarvilo
