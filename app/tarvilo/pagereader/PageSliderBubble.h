#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "reader/navigation/PageSliderPreview.h"

#include <QWidget>
#include <optional>

namespace tarvilo {

/// The bubble above the page slider naming the pages, surahs and juz under the pointer. Never takes the
/// pointer: clicks go to what lies beneath.
class PageSliderBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal horizontalPadding = 12;
    static constexpr qreal verticalPadding = 8;
    static constexpr qreal cornerRadius = 10;

    struct Scene {
        QSizeF size;
        QRectF shape;
        QColor fill;
        QColor border;
        /// The surah names joined by " · "; none without names.
        std::optional<QRectF> names;
        QColor namesColor;
        QRectF detail;
        QColor detailColor;
    };

    struct Texts {
        std::optional<TarviloTextBlock> names;
        TarviloTextBlock detail;
    };
    static Texts texts(const PageSliderPreview& preview, Qt::LayoutDirection direction);
    /// At its ideal size: the texts unwrapped.
    static Scene layout(Texts& texts, TarviloTheme theme);

    explicit PageSliderBubble(QWidget* parent = nullptr);

    const PageSliderPreview& preview() const { return preview_; }
    void setPreview(const PageSliderPreview& preview, Qt::LayoutDirection direction);
    Scene scene() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageSliderPreview preview_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
};

} // namespace tarvilo
