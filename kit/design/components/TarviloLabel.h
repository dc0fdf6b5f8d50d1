#pragma once

#include "design/tokens/TarviloColorToken.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QLabel>

namespace tarvilo {

/// A plain-text, word-wrapped label in one text style, coloured with one colour token of the theme it is
/// shown in (and recoloured when that theme changes).
class TarviloLabel : public QLabel {
    Q_OBJECT

public:
    TarviloLabel(const QString& text, TarviloTextStyle style, TarviloColorToken color,
                 QWidget* parent = nullptr);

    TarviloTextStyle textStyle() const { return style_; }
    TarviloColorToken colorToken() const { return color_; }

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();

    TarviloTextStyle style_;
    TarviloColorToken color_;
};

} // namespace tarvilo
