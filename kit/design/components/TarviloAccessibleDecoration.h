#pragma once

#include <QAccessibleWidget>

namespace tarvilo {

/// The accessible face of a purely decorative widget (a divider, a background pattern): invisible to
/// assistive technologies, with no name and no children.
class TarviloAccessibleDecoration : public QAccessibleWidget {
public:
    explicit TarviloAccessibleDecoration(QWidget* widget);

    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

} // namespace tarvilo
