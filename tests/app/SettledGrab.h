#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace tarvilo::test {

/// `widget` as drawn once the events its last change posted (layouts, deferred loads) have run.
inline QImage grabSettled(QWidget& widget) {
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
    }
    return widget.grab().toImage();
}

} // namespace tarvilo::test
