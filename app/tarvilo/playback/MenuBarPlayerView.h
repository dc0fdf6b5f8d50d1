#pragma once

#include "playback/MenuBarPlayerContent.h"
#include "playback/MenuBarPlayerFrame.h"
#include "playback/MenuBarPlayerScene.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace tarvilo {

class PlayerSceneElements;
class PlayerSceneProgress;
class PlayerSceneText;

/// The tray's player as drawn: one widget paints the whole `MenuBarPlayerScene` on the raised paper, and
/// every control is an accessible child at its place (push buttons, static texts, the progress bar). The
/// Arabic box scrolls with the wheel when the text is longer than four lines. It shows its content and
/// reports what the user does; a new content equal to the shown one changes nothing and paints nothing.
/// A new ayah is painted as soon as the lines its box shows are laid out: the rest of a long text is laid
/// out after that paint (an event the view posts to itself behind its update), and its scroll indicator
/// shows then.
class MenuBarPlayerView : public QWidget {
    Q_OBJECT
public:
    explicit MenuBarPlayerView(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~MenuBarPlayerView() override;

    void setContent(const MenuBarPlayerContent& content);
    const MenuBarPlayerContent& content() const { return content_; }
    const MenuBarPlayerScene& scene() const { return scene_; }
    /// Whether the settings button shows.
    void setShowsSettings(bool shows);

    /// How far the Arabic text is scrolled, 0 at its first line.
    qreal arabicOffset() const { return arabicOffset_; }
    /// Scrolls the Arabic text by `delta` (positive: towards its end), within its length.
    void scrollArabic(qreal delta);

    /// The accessible element of a control; null when the scene has none.
    QWidget* control(PlayerScene::Control control) const;
    PlayerSceneProgress* progressElement() const { return progress_; }
    /// The static texts shown, in scene order, the Arabic text last.
    std::vector<PlayerSceneText*> textElements() const;

    std::function<void()> onToggle;
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onOpenPage;
    std::function<void()> onOpenSettings;
    std::function<void()> onQuit;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void rebuild();
    void placeElements();
    /// Lays out the rest of the Arabic text and shows its scroll indicator.
    void completeArabic();

    MenuBarPlayerContent content_;
    MenuBarPlayerScene scene_;
    MenuBarPlayerFrame frame_;
    bool showsSettings_ = false;
    qreal arabicOffset_ = 0;
    bool completionPosted_ = false;
    PlayerSceneElements* elements_;
    PlayerSceneProgress* progress_ = nullptr;
};

} // namespace tarvilo
