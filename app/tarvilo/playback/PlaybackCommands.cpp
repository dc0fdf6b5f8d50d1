/*
 * Binds the menu command to the focused scene's value under the toggle's focus key; that value
 * arrives as a plain QObject, so it is cast first, and one of another type does nothing.
 */
#include "playback/PlaybackCommands.h"

#include "playback/PlaybackToggle.h"

namespace tarvilo {

PlaybackCommands::PlaybackCommands(FocusedScene& scene, QObject* parent)
    : QObject(parent), scene_(scene),
      toggle_(scene, PlaybackToggle::focusKey, qtTrId("player.toggle.menu"),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), [](QObject& value) {
                  if (auto* toggle = qobject_cast<PlaybackToggle*>(&value)) {
                      toggle->perform();
                  }
              }) {}

PlaybackCommands::~PlaybackCommands() = default;

PlaybackToggle* PlaybackCommands::toggleValue() const {
    return scene_.value<PlaybackToggle>(PlaybackToggle::focusKey);
}

} // namespace tarvilo
