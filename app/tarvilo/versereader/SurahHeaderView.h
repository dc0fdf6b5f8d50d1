#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "reader/ayah/SurahHeaderContent.h"
#include "reader/mushaf/MushafGlyphSource.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace tarvilo {

class MushafPageFontRegistry;

/// The opening of a surah in the verse-by-verse reader: its Arabic name in a capsule, a line with its Latin
/// name and verse count in the interface language, and the basmalah when the surah has one: glyph codes in
/// page 1's font (held while the header exists), else plain Arabic text. Loads its surah when made. The
/// capsule opens the surah information only when the header is given a way to: until then it is no button.
class SurahHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal topPadding = 16;
    static constexpr qreal minimumContentHeight = 48;
    static constexpr qreal spacing = 8;
    static constexpr qreal capsuleHorizontalPadding = 24;
    static constexpr qreal capsuleVerticalPadding = 4;
    static constexpr qreal basmalahTopPadding = 8;

    struct Scene {
        QSizeF size;
        std::optional<QRectF> capsule;
        QColor capsuleFill;
        QColor capsuleBorder;
        std::optional<QRectF> name;
        QColor nameColor;
        qreal nameFontSize = 0;
        std::optional<QRectF> detail;
        QColor detailColor;
        std::optional<QRectF> basmalah;
        QColor basmalahColor;
        /// The basmalah's page font, none for plain text.
        std::optional<QString> basmalahFontName;
        qreal basmalahFontSize = 0;
    };

    SurahHeaderView(qint64 surah, MushafGlyphSource glyphs, double fontScale, QWidget* parent = nullptr);
    ~SurahHeaderView() override;

    qint64 surah() const { return surah_; }
    /// Loads another surah (nothing when it is the same).
    void setSurah(qint64 surah);
    /// Redraws at another scale.
    void setFontScale(double fontScale);
    /// Opens the surah information; none: the capsule is no button.
    void setOnInfo(std::function<void()> onInfo);
    bool opensInfo() const { return static_cast<bool>(onInfo_); }
    /// Runs the information action as assistive technologies do.
    void openInfo();

    const std::optional<SurahHeaderContent>& content() const { return content_; }
    /// The detail line as shown.
    QString detailText() const;
    /// The pages this header holds fonts on (page 1 while it draws a glyph basmalah).
    bool holdsFirstPage() const { return heldFonts_ != nullptr; }

    Scene scene() const;
    Scene scene(qreal width) const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void load();
    void release();
    void rebuildTexts();

    qint64 surah_;
    MushafGlyphSource glyphs_;
    double fontScale_;
    std::function<void()> onInfo_;
    std::optional<SurahHeaderContent> content_;
    std::shared_ptr<MushafPageFontRegistry> heldFonts_;
    std::optional<QString> basmalahFont_;
    TarviloTextBlock name_;
    TarviloTextBlock detail_;
    TarviloTextBlock basmalah_;
    bool pressedOnCapsule_ = false;
};

} // namespace tarvilo
