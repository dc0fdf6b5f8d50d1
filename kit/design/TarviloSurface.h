#pragma once

#include "design/tokens/TarviloColorToken.h"

#include <QWidget>

namespace tarvilo {

/// A container whose whole area is filled with a colour token of its theme (the themed background of a
/// screen, panel or sheet). It recolours itself when its theme changes.
class TarviloSurface : public QWidget {
    Q_OBJECT
public:
    explicit TarviloSurface(TarviloColorToken token = TarviloColorToken::paper, QWidget* parent = nullptr);

    TarviloColorToken token() const { return token_; }
    void setToken(TarviloColorToken token);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TarviloColorToken token_;
};

} // namespace tarvilo
