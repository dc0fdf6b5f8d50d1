#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace tarvilo {

/// The accessible face of the design's selectable buttons (option cards, surah rows): a button that is
/// selectable and reports itself selected while the widget's selected property is true (see
/// `TarviloAccessibility::setSelected`), named by the widget's accessible name.
class TarviloAccessibleButton : public QAccessibleWidget {
public:
    explicit TarviloAccessibleButton(QAbstractButton* button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

} // namespace tarvilo
