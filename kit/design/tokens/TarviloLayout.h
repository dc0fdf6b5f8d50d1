#pragma once

#include <QtGlobal>

namespace tarvilo {

/// One mushaf page at its design size, and the side panels, in points.
struct TarviloLayout {
    static constexpr qreal pageWidth = 480;
    static constexpr qreal pageHeight = 704;
    static constexpr qreal textBlockWidth = 384;
    static constexpr int linesPerPage = 15;
    static constexpr qreal lineHeight = 38;
    static constexpr qreal sidePanelWidth = 320;
    static constexpr qreal tadabburPanelWidth = 400;
};

} // namespace tarvilo
