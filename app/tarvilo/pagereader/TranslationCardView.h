#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/ayahmenu/TranslationCard.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace tarvilo {

class Clipboard;
class FootnoteDivider;
class TarviloChip;
class TarviloLabel;
class TarviloSelectableText;

/// The floating card with an ayah's translation: the ayah's reference, the installed translations as chips
/// when there are two or more, and the verse with its raised footnote markers, its footnotes and the
/// attribution line; or a text saying that no translation is installed or that the verse is missing. The
/// verse and footnotes can be selected and copied; longer texts scroll within 240 points. At most 440 points
/// wide, padded 16, on "paper-raised" with a border and the pop shadow.
class TranslationCardView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal maximumWidth = 440;
    static constexpr qreal padding = 16;
    static constexpr qreal spacing = 12;
    static constexpr qreal chipSpacing = 8;
    static constexpr qreal chipVerticalPadding = 8;
    static constexpr qreal maximumScrollHeight = 240;
    static constexpr qreal cornerRadius = 16;

    struct Scene {
        QSizeF size;
        QRectF reference;
        /// The chip row and each chip in it; none with fewer than two choices.
        std::optional<QRectF> chips;
        std::vector<QRectF> chipFrames;
        /// The scrolling text and the full height of what it holds.
        std::optional<QRectF> scroll;
        qreal scrollContentHeight = 0;
        std::optional<QRectF> attribution;
        std::optional<QRectF> message;
    };

    TranslationCardView(const TranslationCard& card, const QString& reference, Clipboard* clipboard,
                        QWidget* parent = nullptr);

    /// Called with the chosen translation when a chip is pressed.
    std::function<void(IndonesianTranslation)> onSelect;

    const TranslationCard& card() const { return card_; }
    /// The card's size: its content's width up to 440 (within `availableWidth`), and the height for that.
    QSize idealSize(qreal availableWidth) const;
    Scene scene() const;
    Scene scene(qreal width) const;

    const std::vector<TarviloChip*>& chips() const { return chips_; }
    TarviloSelectableText* verse() const { return verse_; }
    TarviloSelectableText* footnotes() const { return footnotes_; }
    TarviloLabel* attribution() const { return attribution_; }
    TarviloLabel* message() const { return message_; }
    QScrollArea* scrollArea() const { return scroll_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    /// The height of the scrolling texts in `width`.
    qreal textsHeight(qreal width) const;
    /// The width the texts give up while they scroll.
    qreal scrollBarRoom() const;
    void place();

    TranslationCard card_;
    TarviloLabel* reference_ = nullptr;
    QWidget* chipRow_ = nullptr;
    std::vector<TarviloChip*> chips_;
    QScrollArea* scroll_ = nullptr;
    QWidget* texts_ = nullptr;
    TarviloSelectableText* verse_ = nullptr;
    FootnoteDivider* divider_ = nullptr;
    TarviloSelectableText* footnotes_ = nullptr;
    TarviloLabel* attribution_ = nullptr;
    TarviloLabel* message_ = nullptr;
};

} // namespace tarvilo
