/*
 * Keeps three menu actions in step with whichever memorization mode the focused scene publishes. A
 * change of the scene runs follow(), which moves the signal connections to the new mode; a change
 * within that mode runs refresh(), which sets the title and enabled states. Triggering an action
 * calls the mode, whose signals then lead back to refresh().
 */
#include "pagereader/MemorizationCommands.h"

#include "navigation/FocusedScene.h"
#include "reader/memorization/MemorizationMode.h"

#include <QAction>

namespace tarvilo {

namespace {

// Adapts a function on the mode to the general command signature. A published value of another
// type fails the cast and is ignored. As `act` is a plain function pointer, the lambdas passed in
// cannot capture anything.
FocusedCommand::Perform onMemorization(void (*act)(MemorizationMode&)) {
    return [act](QObject& value) {
        if (auto* memorization = qobject_cast<MemorizationMode*>(&value)) {
            act(*memorization);
        }
    };
}

} // namespace

const QString MemorizationCommands::focusKey = QStringLiteral("memorization");

MemorizationCommands::MemorizationCommands(FocusedScene& scene, QObject* parent)
    : QObject(parent), scene_(scene),
      toggle_(scene, focusKey, qtTrId("memorization.menu"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H),
              onMemorization([](MemorizationMode& m) { m.toggle(); })),
      revealNext_(scene, focusKey, qtTrId("memorization.revealNext.menu"),
                  QKeySequence(Qt::CTRL | Qt::Key_Down),
                  onMemorization([](MemorizationMode& m) { m.revealNext(); })),
      hideAll_(scene, focusKey, qtTrId("memorization.hideAll.menu"), QKeySequence(Qt::CTRL | Qt::Key_Up),
               onMemorization([](MemorizationMode& m) { m.hideAll(); })) {
    // Runs after each command's own update, which only looks at whether a value is published.
    connect(&scene, &FocusedScene::changed, this, &MemorizationCommands::follow);
    // The signal reports only later changes, so a mode that is already published is picked up
    // here.
    follow();
}

MemorizationMode* MemorizationCommands::published() const {
    return scene_.value<MemorizationMode>(focusKey);
}

void MemorizationCommands::addTo(QWidget* window) const {
    toggle_.addTo(window);
    revealNext_.addTo(window);
    hideAll_.addTo(window);
}

void MemorizationCommands::follow() {
    MemorizationMode* memorization = published();
    // The scene may report a change while the same mode stays published; connecting again would
    // then run refresh() several times for each signal.
    if (memorization != followed_) {
        for (QMetaObject::Connection& connection : connections_) {
            // On the first pass the connections are still empty, and disconnecting an empty one
            // has no effect.
            disconnect(connection);
        }
        followed_ = memorization;
        if (memorization) {
            connections_[0] = connect(memorization, &MemorizationMode::isActiveChanged, this,
                                      &MemorizationCommands::refresh);
            connections_[1] = connect(memorization, &MemorizationMode::revealedLinesChanged, this,
                                      &MemorizationCommands::refresh);
            connections_[2] = connect(memorization, &MemorizationMode::visibleLinesChanged, this,
                                      &MemorizationCommands::refresh);
        }
    }
    // Also runs for an unchanged mode, because the commands' own updates look only at whether a
    // value is published and not at whether the mode is active.
    refresh();
}

void MemorizationCommands::refresh() {
    MemorizationMode* memorization = published();
    const bool active = memorization && memorization->isActive();
    toggle()->setText(active ? qtTrId("memorization.menu.exit") : qtTrId("memorization.menu"));
    toggle()->setEnabled(memorization != nullptr);
    // `active` is false when nothing is published, so the null pointer is not followed here or in
    // the next line.
    revealNext()->setEnabled(active && memorization->nextHiddenLine().has_value());
    hideAll()->setEnabled(active && memorization->revealedCount() > 0);
}

} // namespace tarvilo
