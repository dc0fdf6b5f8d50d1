#pragma once

#include "playback/PlayerScene.h"
#include "playback/RecitationPlayerBarContent.h"

#include <QImage>
#include <QMarginsF>
#include <QWidget>
#include <functional>
#include <vector>

class QMenu;
class QToolButton;

namespace tarvilo {

class PlayerSceneElements;
class PlayerSceneProgress;
class PlayerSceneText;

/// The recitation player bar as drawn: one widget paints the capsule with its border and pop shadow, the
/// controls or the notice, chips and progress (`RecitationPlayerBarScene`); every control is an accessible
/// child at its place in the scene (push buttons, the reciter's menu button, static texts and the progress
/// bar). It only shows its content and reports what the user does; a new content that equals the shown one
/// changes nothing and paints nothing. The widget is larger than the capsule by the shadow's reach.
class RecitationPlayerBarView : public QWidget {
    Q_OBJECT
public:
    explicit RecitationPlayerBarView(QWidget* parent = nullptr);
    ~RecitationPlayerBarView() override;

    void setContent(const RecitationPlayerBarContent& content);
    const RecitationPlayerBarContent& content() const { return content_; }
    const PlayerScene& scene() const { return scene_; }
    /// Whether a notice about missing audio offers the open-downloads button.
    void setOffersDownloads(bool offers);

    /// The room the shadow takes around the capsule.
    static QMarginsF shadowMargins();
    /// The capsule in the widget.
    QRectF capsule() const;
    /// The opacity everything is painted at (the bar fades in and out).
    void setOpacity(qreal opacity);
    qreal opacity() const { return opacity_; }

    /// The accessible element of a control; null when the scene has none.
    QWidget* control(PlayerScene::Control control) const;
    QToolButton* reciterButton() const { return reciterButton_; }
    QMenu* reciterMenu() const { return reciterMenu_; }
    PlayerSceneProgress* progressElement() const { return progress_; }
    /// The static texts shown, in scene order.
    std::vector<PlayerSceneText*> textElements() const;

    std::function<void()> onToggle;
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onRepeat;
    std::function<void()> onSpeed;
    std::function<void()> onOpenDownloads;
    std::function<void()> onClose;
    std::function<void()> onReturn;
    std::function<void(const QString& reciterId)> onChooseReciter;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void placeElements();
    void rebuildMenu();
    /// The shadow of the capsule's core (`TarviloShadow::coreSize`), made again only when that changes.
    const QImage& shadow();

    RecitationPlayerBarContent content_;
    PlayerScene scene_;
    bool offersDownloads_ = false;
    qreal opacity_ = 1;
    PlayerSceneElements* elements_;
    QToolButton* reciterButton_ = nullptr;
    QMenu* reciterMenu_ = nullptr;
    std::vector<PlayerReciterChoice> menuChoices_;
    PlayerSceneProgress* progress_ = nullptr;
    QImage shadow_;
    QSizeF shadowSize_;
    qreal shadowRatio_ = 0;
};

} // namespace tarvilo
