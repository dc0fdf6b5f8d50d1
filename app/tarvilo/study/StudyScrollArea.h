#pragma once

#include <QScrollArea>

namespace tarvilo {

/// The vertical scroll area of the study panel and its sheets: no frame, no horizontal scrolling, its bar
/// always shown (so the content's width stays put), and the surface behind it showing through.
class StudyScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit StudyScrollArea(QWidget* parent = nullptr);
};

} // namespace tarvilo
