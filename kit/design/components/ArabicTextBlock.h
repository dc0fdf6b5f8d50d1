#pragma once

#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloColorToken.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QWidget>
#include <vector>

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

    /// A stretch of the text, from `start` up to `end` (UTF-16 offsets).
    struct Mark {
        qsizetype start = 0;
        qsizetype end = 0;
        bool operator==(const Mark&) const = default;
    };
    /// Stretches drawn on a band of `token` behind their glyphs (for example the words two ayahs share); the
    /// text's font and colour stay as they are.
    void setMarks(std::vector<Mark> marks, TarviloColorToken token);
    const std::vector<Mark>& marks() const { return marks_; }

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
    std::vector<Mark> marks_;
    TarviloColorToken markToken_ = TarviloColorToken::hlWord;
};

} // namespace tarvilo
