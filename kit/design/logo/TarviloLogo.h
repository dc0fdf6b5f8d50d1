#pragma once

#include "design/TarviloTheme.h"
#include "design/logo/TarviloLogoStyle.h"

#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <optional>

namespace tarvilo {

/// The brand mark filled in the ink of its style, optionally with a yellow rule and the wordmark below it:
/// a column centred horizontally with 8 points between its children. It reads as one accessible element
/// named by the wordmark text, whether or not the wordmark shows.
class TarviloLogo : public QWidget {
    Q_OBJECT
public:
    /// The fixed wordmark text (not a localization key).
    static const QString wordmarkText;

    /// Where the logo's parts lie, from the top-left corner of the widget's content.
    struct Scene {
        QRectF mark;
        /// The rule and the wordmark, when the wordmark is shown.
        std::optional<QRectF> rule;
        std::optional<QRectF> wordmark;
        QSizeF size;
    };
    /// The column of a mark `height` high, with the rule and a wordmark of `wordmarkSize` when
    /// `showsWordmark`.
    static Scene layout(qreal height, bool showsWordmark, const QSizeF& wordmarkSize);

    TarviloLogo(TarviloLogoStyle style, qreal height, bool showsWordmark, QWidget* parent = nullptr);

    /// The colour of mark and wordmark for `style` in `theme`: on-sage, or sage ink on paper.
    static QColor ink(TarviloLogoStyle style, TarviloTheme theme);

    /// The layout at the widget's size, centred horizontally.
    Scene scene() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF wordmarkSize() const;

    TarviloLogoStyle style_;
    qreal height_;
    bool showsWordmark_;
};

} // namespace tarvilo
