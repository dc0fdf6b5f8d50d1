#pragma once

#include "settings/SettingsCard.h"

#include <vector>

namespace tarvilo {

class ReciterAudioRow;
class ReciterDownloads;

/// The audio section's card: one row per built-in reciter in their fixed order, with a divider of the soft
/// border colour between rows.
class ReciterAudioList : public SettingsCard {
    Q_OBJECT

public:
    explicit ReciterAudioList(ReciterDownloads& audio, QWidget* parent = nullptr);

    const std::vector<ReciterAudioRow*>& rows() const { return rows_; }

private:
    std::vector<ReciterAudioRow*> rows_;
};

} // namespace tarvilo
