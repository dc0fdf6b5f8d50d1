#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"

#include <QWidget>

namespace tarvilo {

/// An ayah reference as a small yellow pill, and the one formatter of reference texts ("QS. Yasin: 9",
/// "QS. Al-Fatihah: 1–7").
class RefBadge : public QWidget {
    Q_OBJECT
public:
    /// A closed range of ayahs; `lower` is never above `upper`.
    struct AyahRange {
        int lower = 1;
        int upper = 1;
        bool operator==(const AyahRange&) const = default;

        static AyahRange single(int ayah) { return {ayah, ayah}; }
        /// From `from` to the larger of `from` and `to` (a `to` below `from` gives the single ayah `from`).
        static AyahRange between(int from, int to) { return {from, to < from ? from : to}; }
    };

    /// "QS. ", the surah name unchanged, ": ", then the ayah, or the lower and upper bounds joined by an en
    /// dash without spaces. Not localized; the inputs are neither trimmed nor checked.
    static QString format(const QString& surahName, AyahRange ayah);

    struct Scene {
        QSizeF size;
        /// The capsule: corners of half its height.
        QRectF capsule;
        QColor fill;
        QRectF text;
        QColor textColor;
    };
    /// The badge around `text` laid out in at most `maxWidth` (the text wraps when it does not fit).
    static Scene layout(TarviloTextBlock& text, qreal maxWidth, TarviloTheme theme);

    RefBadge(const QString& surahName, AyahRange ayah, QWidget* parent = nullptr);

    QString surahName() const { return surahName_; }
    AyahRange ayah() const { return ayah_; }
    /// `format` of the badge's surah name and range.
    QString text() const { return format(surahName_, ayah_); }

    Scene scene() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TarviloTextBlock block() const;

    QString surahName_;
    AyahRange ayah_;
};

} // namespace tarvilo
