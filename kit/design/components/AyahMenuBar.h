#pragma once

#include "design/TarviloTheme.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace tarvilo {

class AyahMenuBarButton;
class AyahMenuBarCloseButton;

/// A compact, dark, floating bar of actions for one selected ayah: its reference, one button per item and a
/// close button, on the toolbar colour with the pop shadow. It always has its ideal size. Texts come from the
/// caller already localized and are shown unchanged.
class AyahMenuBar : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString id;
        QString title;
        bool isEnabled = true;
        bool isPrimary = false;
        std::function<void()> action;
    };

    struct Scene {
        QSizeF size;
        qreal cornerRadius = 0;
        QColor fill;
        QRectF reference;
        QColor referenceColor;
        /// One frame per item, in order.
        std::vector<QRectF> items;
        QRectF close;
    };
    /// The bar's row: the reference (with 8 points after it), the item buttons and the close button, 4 points
    /// apart and centred vertically, padded 12 leading, 4 trailing, 4 above and below.
    static Scene layout(const QSizeF& referenceSize, const std::vector<QSizeF>& itemSizes,
                        const QSizeF& closeSize, TarviloTheme theme,
                        Qt::LayoutDirection direction = Qt::LeftToRight);

    AyahMenuBar(const QString& reference, std::vector<Item> items, const QString& barLabel,
                const QString& closeLabel, std::function<void()> onClose, QWidget* parent = nullptr);

    QString reference() const { return reference_; }
    Scene scene() const;
    const std::vector<AyahMenuBarButton*>& buttons() const { return buttons_; }
    AyahMenuBarCloseButton* closeButton() const { return close_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSizeF referenceSize() const;
    void placeChildren();

    QString reference_;
    std::vector<AyahMenuBarButton*> buttons_;
    AyahMenuBarCloseButton* close_;
};

} // namespace tarvilo
