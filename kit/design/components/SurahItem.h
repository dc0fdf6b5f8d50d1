#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"

#include <QAbstractButton>
#include <optional>

namespace tarvilo {

/// The clickable row of one surah in the lists of the table of contents: the number in a gold outlined
/// diamond, the Latin name over a line of detail, and the Arabic name at the trailing end. The row of the
/// surah being read has a highlight fill and reads as selected to assistive technologies. Clicks anywhere in
/// the row, and keyboard activation, emit `clicked()`.
class SurahItem : public QAbstractButton {
    Q_OBJECT
public:
    struct Diamond {
        /// The 40-point frame.
        QRectF frame;
        /// The square before it is turned by 45 degrees about the frame's centre.
        QRectF square;
        qreal cornerRadius = 0;
        qreal lineWidth = 0;
        QColor lineColor;
        /// The number's box, its point size after shrinking to fit, and whether it still had to be cut.
        QRectF number;
        qreal numberFontSize = 0;
        bool numberClipped = false;
        QColor numberColor;
    };

    struct Scene {
        QSizeF size;
        /// The highlight behind a current row (rounded corners of radius 10); the hit area either way.
        QRectF background;
        qreal cornerRadius = 0;
        std::optional<QColor> fill;
        Diamond diamond;
        QRectF latinName;
        QColor latinColor;
        QRectF detail;
        QColor detailColor;
        QRectF arabicName;
        QColor arabicColor;
    };

    /// The texts a row lays out: the Latin name, the detail, the Arabic name and the number.
    struct Texts {
        TarviloTextBlock latinName;
        TarviloTextBlock detail;
        TarviloTextBlock arabicName;
        TarviloTextBlock number;
    };
    static Texts texts(int number, const QString& latinName, const QString& detail, const QString& arabicName,
                       Qt::LayoutDirection direction = Qt::LeftToRight);

    /// The row `width` wide; lays the texts out in the room they get.
    static Scene layout(Texts& texts, qreal width, bool isCurrent, TarviloTheme theme,
                        Qt::LayoutDirection direction = Qt::LeftToRight);
    /// Paints a laid-out row with its top-left corner at the painter's origin (lists that paint rows
    /// themselves use it too).
    static void paint(QPainter& painter, const Scene& scene, const Texts& texts);

    SurahItem(int number, const QString& latinName, const QString& detail, const QString& arabicName,
              bool isCurrent, QWidget* parent = nullptr);

    int number() const { return number_; }
    QString latinName() const { return latinName_; }
    QString detail() const { return detail_; }
    QString arabicName() const { return arabicName_; }
    bool isCurrent() const { return isCurrent_; }
    void setCurrent(bool isCurrent);

    Scene scene() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Texts texts() const;

    int number_;
    QString latinName_;
    QString detail_;
    QString arabicName_;
    bool isCurrent_;
};

} // namespace tarvilo
