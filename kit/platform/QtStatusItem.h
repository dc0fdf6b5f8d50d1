#pragma once

#include "platform/StatusItem.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

namespace tarvilo {

/// The tray item over QSystemTrayIcon: a StatusNotifierItem on the session bus while a tray host is
/// registered there, else an icon in the X11 tray. Only a primary click (Qt's trigger) counts as an
/// activation; a context click, a middle click, a double click's second click or a scroll does nothing, as
/// any process on the bus may send those. The platform's icon is made at the first `show()`, so that a tray
/// host that appears after start-up is still found then.
class QtStatusItem : public QObject, public StatusItem {
    Q_OBJECT
public:
    explicit QtStatusItem(QObject* parent = nullptr);
    ~QtStatusItem() override;

    bool isAvailable() const override;
    bool isVisible() const override;
    void show() override;
    void hide() override;
    void setIcon(const QIcon& icon) override;
    void setToolTip(const QString& toolTip) override;

    /// Whether a Qt activation reason is a primary activation.
    static bool isPrimary(QSystemTrayIcon::ActivationReason reason);

private:
    QIcon icon_;
    QString toolTip_;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

} // namespace tarvilo
