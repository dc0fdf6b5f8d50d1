#pragma once

#include <QWidget>

namespace tarvilo {

/// The product mark at the head of the About tab: the product name in Arabic script on one line in the
/// logo style, on a rounded sage tile. It shrinks to fit its width, down to half its size. Decoration only.
class AboutProductMark : public QWidget {
    Q_OBJECT

public:
    static constexpr int horizontalInset = 24;
    static constexpr int verticalInset = 16;
    static constexpr qreal cornerRadius = 22;
    static constexpr qreal minimumScale = 0.5;
    /// The product name as the mark writes it.
    static const QString text;

    explicit AboutProductMark(QWidget* parent = nullptr);

    /// The text's scale in a tile at most `width` wide: 1 when it fits, else as small as it needs, but not
    /// below `minimumScale`.
    static qreal scale(qreal width);
    /// The tile's size at scale 1.
    static QSizeF naturalSize();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
