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

    /// The value under `key`; null when none is published (or it was destroyed).
    QObject* value(const QString& key) const;
    template <typename T> T* value(const QString& key) const { return qobject_cast<T*>(value(key)); }

Q_SIGNALS:
    void valueChanged(const QString& key);

private:
    std::map<QString, QPointer<QObject>> values_;
    std::map<QString, QMetaObject::Connection> watches_;
};

} // namespace tarvilo
