#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace tarvilo {

/// The common part of the accessible face of one element a painted widget draws (a page word, a list row):
/// a leaf without an object of its own, in its owner's window, whose parent is the owner, that can be
/// pressed. Subclasses say whether it is still valid, and give its texts, place, role, state and actions.
class TarviloAccessibleElement : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit TarviloAccessibleElement(QWidget* owner) : owner_(owner) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    QWidget* owner() const { return owner_.data(); }

private:
    QPointer<QWidget> owner_;
};

} // namespace tarvilo
