#pragma once

#include "reader/ReadingTextSize.h"

#include <QWidget>
#include <functional>

class QShortcut;

namespace tarvilo {

class TarviloIconButton;

/// A pair of small buttons that make long texts one size smaller or larger. It changes only the size it is
/// given, telling its owner through `onChange`. With shortcuts it also answers Ctrl+minus, Ctrl+plus and
/// Ctrl+equals anywhere in its window.
class LongTextSizeControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 4;

    LongTextSizeControl(ReadingTextSize size, bool usesShortcuts, QWidget* parent = nullptr);

    ReadingTextSize size() const { return size_; }
    /// Shows a size set by the owner (no `onChange`).
    void setSize(ReadingTextSize size);
    bool usesShortcuts() const { return usesShortcuts_; }

    std::function<void(ReadingTextSize)> onChange;

    TarviloIconButton* decreaseButton() const { return decrease_; }
    TarviloIconButton* increaseButton() const { return increase_; }
    /// Ctrl+minus, Ctrl+plus and Ctrl+equals; null without shortcuts.
    QShortcut* decreaseShortcut() const { return decreaseShortcut_; }
    QShortcut* increaseShortcut() const { return increaseShortcut_; }
    QShortcut* equalsShortcut() const { return equalsShortcut_; }

    void decrease();
    void increase();

private:
    void change(std::optional<ReadingTextSize> size);
    void refresh();

    ReadingTextSize size_;
    bool usesShortcuts_;
    TarviloIconButton* decrease_ = nullptr;
    TarviloIconButton* increase_ = nullptr;
    QShortcut* decreaseShortcut_ = nullptr;
    QShortcut* increaseShortcut_ = nullptr;
    QShortcut* equalsShortcut_ = nullptr;
};

} // namespace tarvilo
