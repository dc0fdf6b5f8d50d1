#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/TableOfContents.h"

#include <QAbstractButton>
#include <optional>

namespace tarvilo {

/// A full-width card offering to continue from the last-read position: a small label, the surah and page,
/// and, when the position's ayah lies in the card's surah, the ayah reference. A click anywhere on the card
/// emits `clicked()`; the card decides nothing else.
class ResumeCard : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal padding = 12;
    static constexpr qreal spacing = 4;
    static constexpr qreal cornerRadius = 10;

    struct Scene {
        QSizeF size;
        QRectF shape;
        QColor fill;
        QRectF label;
        QColor labelColor;
        QRectF title;
        QColor titleColor;
        std::optional<QRectF> reference;
        QColor referenceColor;
    };

    struct Texts {
        TarviloTextBlock label;
        TarviloTextBlock title;
        std::optional<TarviloTextBlock> reference;
    };
    /// "toc.resume.label" in upper case; "toc.resume.title" with the surah's Latin name and the page; the
    /// reference of the position's ayah when it lies in the surah.
    static Texts texts(const TableOfContents::SurahEntry& surah, const LastReadPosition& lastRead,
                       Qt::LayoutDirection direction = Qt::LeftToRight);
    static Scene layout(Texts& texts, qreal width, TarviloTheme theme);

    ResumeCard(TableOfContents::SurahEntry surah, LastReadPosition lastRead, QWidget* parent = nullptr);

    const TableOfContents::SurahEntry& surah() const { return surah_; }
    const LastReadPosition& lastRead() const { return lastRead_; }
    Scene scene() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TableOfContents::SurahEntry surah_;
    LastReadPosition lastRead_;
};

} // namespace tarvilo
