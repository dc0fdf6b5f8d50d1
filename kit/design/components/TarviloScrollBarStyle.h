#pragma once

#include "design/TarviloTheme.h"

#include <QObject>
#include <QString>

class QAbstractScrollArea;

namespace tarvilo {

/// Draws a scroll area's scroll bars in the theme of the area: a slim rounded handle in the theme's muted
/// text colour on a clear track (the background shows through), with no arrow buttons. It follows every
/// change of the theme.
class TarviloScrollBarStyle : public QObject {
public:
    /// Breadth of a scroll bar.
    static constexpr int breadth = 10;

    /// Styles `area`'s scroll bars from now on; the style lives as long as the area.
    static void apply(QAbstractScrollArea& area);
    /// The style sheet of scroll bars in `theme`.
    static QString styleSheet(TarviloTheme theme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TarviloScrollBarStyle(QAbstractScrollArea& area);
    void restyle();

    QAbstractScrollArea& area_;
};

} // namespace tarvilo
