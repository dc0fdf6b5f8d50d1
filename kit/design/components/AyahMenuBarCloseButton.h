#pragma once

#include <QAbstractButton>

namespace tarvilo {

/// The close button of the ayah menu bar: an x mark at 12 points in the toolbar's text colour, centred in
/// a 36 by 32 frame that is clickable throughout.
class AyahMenuBarCloseButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal symbolSize = 12;

    explicit AyahMenuBarCloseButton(const QString& accessibilityLabel, QWidget* parent = nullptr);

    /// The x mark's box.
    QRectF symbolRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
