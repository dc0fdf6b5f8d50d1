/*
 * Configures a QScrollArea whose content widget is resized with the viewport, so content must fit
 * the width offered.
 */
#include "study/StudyScrollArea.h"

namespace tarvilo {

StudyScrollArea::StudyScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(false);
}

} // namespace tarvilo
