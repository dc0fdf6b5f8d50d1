#pragma once

#include "design/tokens/TarviloColorToken.h"

#include <QWidget>

namespace tarvilo {

/// A 1-point line across the full width (or, vertical, the full height) in one colour token of the theme:
/// the dividers and borders of the study panel and its sheets. Hidden from assistive technologies.
class StudyRule : public QWidget {
    Q_OBJECT
public:
    explicit StudyRule(TarviloColorToken color, Qt::Orientation orientation = Qt::Horizontal,
                       QWidget* parent = nullptr);

    TarviloColorToken colorToken() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TarviloColorToken color_;
};

} // namespace tarvilo
