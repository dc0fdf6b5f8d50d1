#pragma once

#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloColorToken.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QWidget>

namespace tarvilo {

/// A block of Arabic text laid out right to left: lines are right-aligned and wrap within the width. When
/// `fillsWidth` is set the block takes the whole width offered and its text hugs the right edge; otherwise
/// it is only as wide as its text.
class ArabicTextBlock : public QWidget {
    Q_OBJECT
public:
    /// The lines' extent inside a widget `width` wide (ending at its right edge), and the block's size: the
    /// whole width when filling, else the text's width.
    struct Scene {
        QRectF text;
        QSizeF size;
    };
    /// The scene of `block` in a widget `width` wide; lays `block` out in the width its text gets.
    static Scene layout(TarviloTextBlock& block, qreal width, bool fillsWidth);

    explicit ArabicTextBlock(const QString& text = {}, TarviloTextStyle style = TarviloTextStyle::quranLabel,
                             bool fillsWidth = false, QWidget* parent = nullptr);

    QString text() const { return block_.text(); }
    void setText(const QString& text);
    void setTextStyle(TarviloTextStyle style);
    void setTextFormat(const TarviloTextFormat& format);
    void setColorToken(TarviloColorToken token);
    bool fillsWidth() const { return fillsWidth_; }
    void setFillsWidth(bool fillsWidth);

    Scene scene() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild(const QString& text, const TarviloTextFormat& format);

    TarviloTextBlock block_;
    TarviloColorToken colorToken_ = TarviloColorToken::inkQuran;
    bool fillsWidth_;
};

} // namespace tarvilo
