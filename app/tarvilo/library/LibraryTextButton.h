#pragma once

#include "design/tokens/TarviloColorToken.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QAbstractButton>

namespace tarvilo {

/// A plain button that is only its text, in one text style and colour token of the theme it is shown in;
/// the whole text's rectangle is clickable. Its accessible name is its text.
class LibraryTextButton : public QAbstractButton {
    Q_OBJECT
public:
    LibraryTextButton(const QString& text, TarviloTextStyle style, TarviloColorToken color,
                      QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TarviloTextStyle style_;
    TarviloColorToken color_;
};

} // namespace tarvilo
