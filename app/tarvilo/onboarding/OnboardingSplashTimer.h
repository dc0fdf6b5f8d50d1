#pragma once

#include "reader/library/NoteSaveTimer.h"

namespace tarvilo {

/// The wait of a window's splash before its onboarding steps: the same single-shot wait as a note's automatic
/// save (a start replaces it, a stop cancels it). The session owns its timer, so a wait never outlives the window.
using OnboardingSplashTimer = NoteSaveTimer;

} // namespace tarvilo
