#pragma once

#include "design/tokens/TarviloColorToken.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QLabel>

namespace tarvilo {

/// A plain-text, word-wrapped label in one text style, coloured with one colour token of the theme it is
/// shown in (and recoloured when that theme changes).
///
/// Its lines stand at the leading edge of the label's layout direction (the interface's), whatever the
/// direction of the text itself: a Latin reference in a right-to-left column stands at the right, as the
/// Arabic around it does, and still reads left to right. Trailing alignment likewise follows the layout;
/// centred and absolute alignments stay as given.
class TarviloLabel : public QLabel {
    Q_OBJECT

public:
    TarviloLabel(const QString& text, TarviloTextStyle style, TarviloColorToken color,
                 QWidget* parent = nullptr);

    TarviloTextStyle textStyle() const { return style_; }
    TarviloColorToken colorToken() const { return color_; }

    /// The alignment as given (leading, trailing, centred or absolute); the label lays its text out with
    /// `visualAlignment` of it.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment givenAlignment() const { return alignment_; }

    /// `alignment` with a leading or trailing edge turned into the absolute edge it is in `direction`.
    static Qt::Alignment visualAlignment(Qt::Alignment alignment, Qt::LayoutDirection direction);

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();
    void applyAlignment();

    TarviloTextStyle style_;
    TarviloColorToken color_;
    Qt::Alignment alignment_ = Qt::AlignLeading | Qt::AlignVCenter;
};

} // namespace tarvilo
