#pragma once

#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloColorToken.h"

#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

namespace tarvilo {

class Clipboard;

/// Read-only text the reader can select and copy: a `TarviloTextBlock` (its format ranges kept, so raised
/// footnote markers stay raised) laid out in the widget's width, selected by dragging, double-clicking a
/// word or with Shift and the movement keys once it has the focus, and copied with the copy shortcut as
/// plain text, never rich text, through the clipboard it is given. Its text is readable by assistive
/// technologies as static text with a text interface. Keys it does not use go on to its parent.
class TarviloSelectableText : public QWidget {
    Q_OBJECT
public:
    /// The colours of selected text and of the band behind it.
    static constexpr TarviloColorToken selectionToken = TarviloColorToken::sage;
    static constexpr TarviloColorToken selectedTextToken = TarviloColorToken::onSage;

    explicit TarviloSelectableText(TarviloTextBlock block = {},
                                   TarviloColorToken color = TarviloColorToken::text,
                                   Clipboard* clipboard = nullptr, QWidget* parent = nullptr);

    /// Shows another text; the selection goes.
    void setBlock(TarviloTextBlock block);
    /// The text as laid out in the widget's width now.
    const TarviloTextBlock& block() const;
    /// The plain text shown (footnote markers as their labels).
    const QString& text() const { return block_.text(); }
    void setColorToken(TarviloColorToken color);
    TarviloColorToken colorToken() const { return color_; }
    /// Where copies go; none: copying does nothing.
    void setClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
    /// For long texts in a column: once the layout has given the text its width, the size hint asks for
    /// that width (and the height there) instead of the unwrapped text's, which costs a layout of its own.
    void setHintsCurrentWidth(bool hints) { hintsCurrentWidth_ = hints; }

    // Selection, in text positions (UTF-16 offsets). The anchor stays where the selection began; the cursor
    // is the end that moves.
    qsizetype anchor() const { return anchor_; }
    qsizetype cursorPosition() const { return cursor_; }
    qsizetype selectionStart() const { return std::min(anchor_, cursor_); }
    qsizetype selectionEnd() const { return std::max(anchor_, cursor_); }
    bool hasSelection() const { return anchor_ != cursor_; }
    /// The selected text as plain text, line breaks of the text as line feeds.
    QString selectedText() const;
    /// Selects from `anchor` to `cursor`, both clamped into the text.
    void select(qsizetype anchor, qsizetype cursor);
    void selectAll();
    void clearSelection();
    /// Puts the selected text on the clipboard; false without a selection or a clipboard, or when the
    /// clipboard refused it (its content then stays).
    bool copy();

    /// The text position nearest to a point in widget coordinates.
    qsizetype positionAt(const QPointF& point) const;
    /// The selection's extent on each line it covers, in widget coordinates.
    std::vector<QRectF> selectionRects() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Lays the text out in the widget's width unless it is already: texts are laid out when first needed,
    /// and lines made for the width the widget then gets are kept rather than made again.
    void ensureLayout() const;
    /// Lays the text out (wrapped) in `width` unless it is already.
    void layOut(int width) const;
    void setSelection(qsizetype anchor, qsizetype cursor);
    /// The position the keys of `event` move the cursor to; none for a key that moves nothing.
    std::optional<qsizetype> movedCursor(const QKeyEvent& event) const;
    qsizetype lineMove(qsizetype position, int lines) const;

    mutable TarviloTextBlock block_;
    TarviloColorToken color_;
    Clipboard* clipboard_ = nullptr;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
    bool dragging_ = false;
    /// Layouts are the costly part of long texts: the natural size and the heights of the last widths asked
    /// for are kept until the text changes, and the block keeps its text shaped from one width to the next.
    mutable std::optional<QSize> naturalSize_;
    mutable std::vector<std::pair<int, int>> heightsForWidths_;
    /// The width the block's lines are wrapped in; none before a layout or after the unwrapped one.
    mutable std::optional<int> laidOutWidth_;
    bool hintsCurrentWidth_ = false;
};

} // namespace tarvilo
