#pragma once

#include "design/poster/PosterArabicWord.h"
#include "reader/library/SnippetModel.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QColor>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafPageFontRegistry;
class MushafStore;

/// A short line of mushaf glyph text that identifies an ayah in a list: its first words in the edition's page
/// fonts at the mushaf page's type size, right to left on one line, cut off at the widget's width. It holds
/// the pages of its words in the registry while it is shown (`appear`) and releases them when it is not
/// (`disappear`, a hide, its deletion). Inside a scroll area its owner tells it when it comes into view and
/// leaves it (RowAppearance). Draws nothing when the words cannot be had.
class AyahSnippetView : public QWidget {
    Q_OBJECT
public:
    /// The mushaf page's type size the words are set at.
    static const qreal wordSize;
    static constexpr qreal spacing = 8;
    /// The widest a snippet asks to be.
    static constexpr int preferredWidth = 280;
    /// The height of the line: the words' marks above and below need more than the type size.
    static constexpr int rowHeight = 44;

    struct Word {
        QString glyph;
        QString fontName;
        QString spokenText;
        QRectF frame;
        /// Distance from the frame's top to the baseline.
        qreal ascent = 0;
        bool inside = false;
    };
    struct Scene {
        std::vector<Word> words;
        QColor color;
    };
    /// The words laid out right to left in `width` by `height` (ideal sizes from the glyph widths and font
    /// metrics at `wordSize`): the line takes its natural width, at most `width`, at the trailing side.
    static Scene layout(const std::vector<PosterArabicWord>& words, qreal width, qreal height, QColor color,
                        Qt::LayoutDirection direction = Qt::LeftToRight);

    AyahSnippetView(const MushafAyahKey& ayah, std::shared_ptr<MushafStore> store,
                    std::shared_ptr<MushafPageFontRegistry> fonts, QWidget* parent = nullptr);
    ~AyahSnippetView() override;

    const MushafAyahKey& ayah() const { return ayah_; }
    /// Shows another ayah, or the same one from another edition's store and registry.
    void setAyah(const MushafAyahKey& ayah, std::shared_ptr<MushafStore> store,
                 std::shared_ptr<MushafPageFontRegistry> fonts);

    /// Loads the words (holding their pages) and repaints.
    void appear();
    /// Releases the held pages.
    void disappear();

    const SnippetModel& model() const { return model_; }
    /// The scene at the current size; loads the words like a paint does.
    Scene scene();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::optional<std::vector<PosterArabicWord>> words();

    MushafAyahKey ayah_;
    std::shared_ptr<MushafStore> store_;
    std::shared_ptr<MushafPageFontRegistry> fonts_;
    SnippetModel model_;
};

} // namespace tarvilo
