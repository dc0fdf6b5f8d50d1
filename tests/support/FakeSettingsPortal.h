#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>
#include <map>
#include <memory>
#include <utility>

namespace tarvilo::test {

/// The desktop portal's settings interface ("org.freedesktop.portal.Settings" of
/// "org.freedesktop.portal.Desktop") on a bus of the test's own, answering "Read" with the values the test
/// gives and nothing else: a program started on that bus reads its desktop preferences from it. It answers on
/// a thread of its own, so a program's call is answered while the test waits without running its event loop.
class FakeSettingsPortal {
public:
    /// (namespace, key) → value.
    using Values = std::map<std::pair<QString, QString>, QVariant>;

    /// Serves `values` on the bus at `address`; check `error()` afterwards.
    FakeSettingsPortal(const QString& address, Values values);
    ~FakeSettingsPortal();

    FakeSettingsPortal(const FakeSettingsPortal&) = delete;
    FakeSettingsPortal& operator=(const FakeSettingsPortal&) = delete;

    /// Empty once the portal is on the bus, else why it is not.
    const QString& error() const { return error_; }

private:
    QString connectionName_;
    QThread thread_;
    std::unique_ptr<QObject> settings_;
    QString error_;
};

} // namespace tarvilo::test
