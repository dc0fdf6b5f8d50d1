#pragma once

#include "design/tokens/TarviloColorToken.h"

#include <QWidget>

namespace tarvilo {

/// A full-width rule one point high in a colour token of its theme; decoration only.
class SettingsDivider : public QWidget {
    Q_OBJECT

public:
    explicit SettingsDivider(TarviloColorToken color, QWidget* parent = nullptr);

    TarviloColorToken color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TarviloColorToken color_;
};

} // namespace tarvilo
