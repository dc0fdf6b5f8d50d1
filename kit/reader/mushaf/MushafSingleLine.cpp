/*
 * Sets the text options, then creates the single line between beginLayout and endLayout, since Qt
 * allows createLine only within that span.
 */
#include "reader/mushaf/MushafSingleLine.h"

namespace tarvilo {

QTextLine layOutSingleLine(QTextLayout& layout) {
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
    }
    layout.endLayout();
    return line;
}

} // namespace tarvilo
