#pragma once

#include "playback/PlayerScene.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

class QWidget;

namespace tarvilo {

class PlayerSceneButton;
class PlayerSceneText;

/// The accessible children of a painted player view: a push button per control, reporting clicks to the
/// view's action for it; a pool of static texts reused from one layout to the next; and which element took
/// the focus from the keyboard, since only that one shows a focus ring (the view repaints when it changes).
class PlayerSceneElements : public QObject {
    Q_OBJECT
public:
    explicit PlayerSceneElements(QWidget& view);

    /// A button for each control, whose click calls the view's action (`view.*action`) when it is set.
    template <typename View>
    void addButtons(
        View& view,
        std::initializer_list<std::pair<PlayerScene::Control, std::function<void()> View::*>> controls) {
        for (const auto& [control, action] : controls) {
            addButton(control, [&view, action = action] {
                if (const std::function<void()>& call = view.*action) {
                    call();
                }
            });
        }
    }
    /// The button of `control`; null when there is none.
    PlayerSceneButton* button(PlayerScene::Control control) const;
    const std::map<PlayerScene::Control, PlayerSceneButton*>& buttons() const { return buttons_; }
    /// Tracks keyboard focus on `element` as on the buttons.
    void watchFocus(QWidget& element);
    /// The element that took the focus from the keyboard; null when none has it.
    QWidget* keyboardFocus() const { return keyboardFocus_.data(); }

    /// The `index`th static text, made when there are fewer.
    PlayerSceneText* text(std::size_t index);
    /// Hides the static texts from `index` on.
    void hideTextsFrom(std::size_t index);
    /// The static texts shown, in order.
    std::vector<PlayerSceneText*> shownTexts() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addButton(PlayerScene::Control control, std::function<void()> onClick);

    QWidget& view_;
    std::map<PlayerScene::Control, PlayerSceneButton*> buttons_;
    std::vector<PlayerSceneText*> texts_;
    QPointer<QWidget> keyboardFocus_;
};

} // namespace tarvilo
