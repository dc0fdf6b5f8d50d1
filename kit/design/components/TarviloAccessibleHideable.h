#pragma once

#include <QAccessibleWidget>

namespace tarvilo {

/// The accessible face of a container that can be hidden from assistive technologies with everything it
/// holds (`TarviloAccessibility::setHidden`): while hidden it reports itself invisible, with no name and no
/// children; otherwise it is a plain widget of its role.
class TarviloAccessibleHideable : public QAccessibleWidget {
public:
    explicit TarviloAccessibleHideable(QWidget* widget);

    bool isHidden() const;

    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
};

} // namespace tarvilo
