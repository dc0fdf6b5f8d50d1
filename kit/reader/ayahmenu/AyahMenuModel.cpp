/*
 * Lists the actions with their enabled state and runs one on request. Both go through the same
 * handler look-up, so apart from copying, an enabled entry is one that `perform` can run.
 */
#include "reader/ayahmenu/AyahMenuModel.h"

namespace tarvilo {

namespace {

// The pointer refers into `actions` and must not outlive it. Null means that the action has no
// handler slot, as for copying; a slot that exists may still hold an empty function.
const AyahMenuActions::Handler* handler(AyahMenuAction action, const AyahMenuActions& actions) {
    switch (action) {
    case AyahMenuAction::translation:
        return &actions.translation;
    case AyahMenuAction::tafsir:
        return &actions.tafsir;
    case AyahMenuAction::play:
        return &actions.play;
    case AyahMenuAction::bookmark:
        return &actions.bookmark;
    case AyahMenuAction::share:
        return &actions.share;
    case AyahMenuAction::copy:
        break;
    }
    return nullptr;
}

} // namespace

std::vector<AyahMenuEntry> AyahMenuModel::entries(const AyahMenuActions& actions) {
    std::vector<AyahMenuEntry> entries;
    entries.reserve(allAyahMenuActions.size());
    for (const AyahMenuAction action : allAyahMenuActions) {
        const AyahMenuActions::Handler* found = handler(action, actions);
        entries.push_back(AyahMenuEntry{action, action == AyahMenuAction::copy || (found && *found)});
    }
    return entries;
}

bool AyahMenuModel::perform(AyahMenuAction action, MushafAyahKey ayah, const AyahMenuActions& actions) {
    const AyahMenuActions::Handler* found = handler(action, actions);
    // Both checks are needed: the first for a missing slot, the second because calling an empty
    // `std::function` throws.
    if (!found || !*found) {
        return false;
    }
    (*found)(ayah);
    return true;
}

} // namespace tarvilo
