/*
 * Binds one command without a shortcut to the focus mode that the focused scene publishes under
 * `focusKey`.
 */
#include "pagereader/FocusModeCommands.h"

#include "reader/focus/FocusMode.h"

namespace tarvilo {

const QString FocusModeCommands::focusKey = QStringLiteral("focusMode");

FocusModeCommands::FocusModeCommands(FocusedScene& scene, QObject* parent)
    : QObject(parent), toggle_(scene, focusKey, qtTrId("focus.menu"), QKeySequence(), [](QObject& value) {
          // A published object of another type is ignored.
          if (auto* focus = qobject_cast<FocusMode*>(&value)) {
              focus->toggle();
          }
      }) {}

} // namespace tarvilo
