#pragma once

#include "pagereader/MemorizationBarContent.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace tarvilo {

class MemorizationChip;

/// The floating memorization bar: the title over the progress, then the reveal-next, cover-all and hint
/// chips, the listen and repeat chips when the window has recitation, and the close button, in a capsule.
/// It only shows its content and reports clicks; `MemorizationBar` decides what they do.
class MemorizationBarView : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 12;

    explicit MemorizationBarView(QWidget* parent = nullptr);

    /// Shows `content`; the same content again changes nothing (the bar is not laid out again).
    void setContent(const MemorizationBarContent& content);
    const MemorizationBarContent& content() const { return content_; }
    /// How many times a content was put into the bar's elements (each time the bar was sized again).
    int contentsApplied() const { return contentsApplied_; }

    std::function<void()> onRevealNext;
    std::function<void()> onHideAll;
    std::function<void()> onToggleHint;
    std::function<void()> onListen;
    std::function<void()> onRepeat;
    std::function<void()> onClose;

    QLabel* title() const { return title_; }
    QLabel* progress() const { return progress_; }
    MemorizationChip* revealNext() const { return revealNext_; }
    MemorizationChip* hideAll() const { return hideAll_; }
    MemorizationChip* hint() const { return hint_; }
    MemorizationChip* listen() const { return listen_; }
    MemorizationChip* repeat() const { return repeat_; }
    MemorizationChip* close() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyTheme();

    MemorizationBarContent content_;
    int contentsApplied_ = 0;
    QLabel* title_ = nullptr;
    QLabel* progress_ = nullptr;
    MemorizationChip* revealNext_ = nullptr;
    MemorizationChip* hideAll_ = nullptr;
    MemorizationChip* hint_ = nullptr;
    MemorizationChip* listen_ = nullptr;
    MemorizationChip* repeat_ = nullptr;
    MemorizationChip* close_ = nullptr;
};

} // namespace tarvilo
