#pragma once

#include <QAbstractButton>

class QVBoxLayout;

namespace tarvilo {

/// A study card that opens an ayah: the whole framed card is one plain button (a theme range, a similar ayah,
/// an ayah of a topic). What it shows goes into `column()`; those parts take no clicks of their own. Its
/// accessible name is "tadabbur.link.open" with the card's reference.
class StudyLinkCard : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int padding = 12;

    StudyLinkCard(const QString& reference, int spacing, QWidget* parent = nullptr);

    QVBoxLayout* column() const;
    /// Adds `part` to the column, letting clicks on it reach the card.
    void addPart(QWidget* part);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
