#pragma once

#include <QAccessibleWidget>

namespace tarvilo {

class AyahRowView;

/// The accessible face of an ayah row: a selectable list item named by its ayah number, described by its
/// Arabic text and translation, and reporting itself selected while its ayah is. Its action buttons are its
/// children.
class AyahRowAccessible : public QAccessibleWidget {
public:
    explicit AyahRowAccessible(AyahRowView* row);

    /// Makes ayah rows use this face (once per process).
    static void install();

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

} // namespace tarvilo
