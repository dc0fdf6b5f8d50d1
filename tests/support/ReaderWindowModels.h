#pragma once

#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/FakeClipboard.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeUserDefaults.h"

#include <memory>

namespace tarvilo::test {

/// The models one window hands its reader views, over fake defaults: the reading settings, the position in an
/// edition of `pageCount` pages, focus mode, a reduce-motion setting that is on, and a clipboard.
struct ReaderWindowModels {
    explicit ReaderWindowModels(qint64 pageCount) : position(LastReadStore(defaults), pageCount) {}

    std::shared_ptr<FakeUserDefaults> defaults = std::make_shared<FakeUserDefaults>();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    ReaderPosition position;
    FocusMode focus;
    FakeMotionPreference motion{true};
    FakeClipboard clipboard;
};

} // namespace tarvilo::test
