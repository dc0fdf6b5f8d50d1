#pragma once

#include <QAccessibleWidget>

namespace tarvilo {

class TarviloSelectableText;

/// The accessible face of selectable text: static text named by its accessible name, else by its whole text,
/// with a text interface that reads the text, its selection and the places of its characters, and sets the
/// selection.
class TarviloAccessibleSelectableText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TarviloAccessibleSelectableText(TarviloSelectableText* text);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TarviloSelectableText* selectable() const;
};

} // namespace tarvilo
