#pragma once

#include "pagereader/MemorizationPlayback.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace tarvilo {

class MemorizationBarView;
class MemorizationMode;

/// The memorization bar of a window: builds the bar's content from the memorization mode (and the window's
/// recitation, when there is one) at every change while the mode is active, and gives the bar's buttons their
/// effects. While the mode is inactive (the bar hidden) the pages turning change nothing here; the content
/// is built again when the mode is entered.
class MemorizationBar : public QWidget {
    Q_OBJECT
public:
    MemorizationBar(MemorizationMode& memorization, std::optional<MemorizationPlayback> playback,
                    QWidget* parent = nullptr);

    MemorizationBarView* view() const { return view_; }

    void revealNext();
    void hideAll();
    void toggleHint();
    void listen();
    void repeat();
    void close();
    /// Builds the content again, after the window's recitation changed its repeat mode; nothing while the
    /// mode is inactive.
    void refresh();

private:
    QPointer<MemorizationMode> memorization_;
    std::optional<MemorizationPlayback> playback_;
    MemorizationBarView* view_ = nullptr;
};

} // namespace tarvilo
