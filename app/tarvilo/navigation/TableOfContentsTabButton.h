#pragma once

#include <QAbstractButton>

namespace tarvilo {

/// One segment of the table-of-contents tab picker: its title centred on a rounded rectangle that is filled
/// "paper-raised" while its tab is shown and clear otherwise.
class TableOfContentsTabButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal verticalPadding = 8;

    explicit TableOfContentsTabButton(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
