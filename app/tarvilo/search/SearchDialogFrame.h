#pragma once

#include <QWidget>

namespace tarvilo {

/// The search panel's dialog: a rounded rectangle (radius 16) filled with "paper-raised", its footer band
/// in "cream", outlined inside its edge with "border", and what it holds clipped to its shape. It takes the
/// clicks that land on it, so that they never reach the backdrop behind. To assistive technologies it is a
/// dialog named by "search.title".
class SearchDialogFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal cornerRadius = 16;

    explicit SearchDialogFrame(QWidget* parent = nullptr);

    /// The footer whose band is painted in "cream"; none paints no band.
    void setFooter(QWidget* footer) { footer_ = footer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* footer_ = nullptr;
};

} // namespace tarvilo
