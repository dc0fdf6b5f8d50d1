#pragma once

#include <QObject>

namespace tarvilo {

/// The desktop's "reduce motion" accessibility setting, followed while the application runs. Views skip
/// their animations while it is on. Used on the GUI thread.
class MotionPreference : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool reducesMotion() const = 0;

Q_SIGNALS:
    /// The setting changed.
    void reducesMotionChanged();
};

} // namespace tarvilo
