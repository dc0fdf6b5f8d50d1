#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>

namespace tarvilo {

/// The values one main window offers to the menu commands while a feature can be used there: its table of
/// contents, its search request, its focus mode and the like, each under the key its command looks for. A
/// window publishes a value while the feature is usable and withdraws it otherwise; a command whose key has
/// no value in the focused window is disabled.
///
/// While something covers the window's content (the onboarding overlay), the registry is covered: every value
/// stays published but reads as none, so every command of the window turns disabled and its shortcut does
/// nothing; uncovered, the values read again as they were published meanwhile.
///
/// Values are QObjects owned elsewhere (usually by the window); the registry only points at them, and a value
/// that is destroyed counts as withdrawn. Lives on the GUI thread.
class FocusedValues : public QObject {
    Q_OBJECT

public:
    explicit FocusedValues(QObject* parent = nullptr);
    ~FocusedValues() override;

    /// Publishes `value` under `key`, replacing what was there; a null value withdraws the key. Signals only
    /// when the value under the key really changes.
    void publish(const QString& key, QObject* value);
    void withdraw(const QString& key) { publish(key, nullptr); }

    /// Covers or uncovers the published values; signals for every published key when that changes.
    void setCovered(bool covered);
    bool isCovered() const { return covered_; }

    /// The value under `key`; null when none is published (or it was destroyed) and while covered.
    QObject* value(const QString& key) const;
    template <typename T> T* value(const QString& key) const { return qobject_cast<T*>(value(key)); }

Q_SIGNALS:
    void valueChanged(const QString& key);

private:
    std::map<QString, QPointer<QObject>> values_;
    std::map<QString, QMetaObject::Connection> watches_;
    bool covered_ = false;
};

} // namespace tarvilo
