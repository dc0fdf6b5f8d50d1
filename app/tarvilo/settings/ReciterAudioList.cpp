/*
 * Fills the card once, at construction; each row then follows the shared downloads object by
 * itself, so the list needs no refresh.
 */
#include "settings/ReciterAudioList.h"

#include "data/recitation/Reciter.h"
#include "settings/ReciterAudioRow.h"
#include "settings/SettingsDivider.h"

#include <QVBoxLayout>

namespace tarvilo {

ReciterAudioList::ReciterAudioList(ReciterDownloads& audio, QWidget* parent) : SettingsCard(parent) {
    for (const Reciter& reciter : Reciter::all()) {
        // Skipped for the first row: three reciters give two dividers.
        if (!rows_.empty()) {
            content()->addWidget(new SettingsDivider(TarviloColorToken::borderSoft));
        }
        auto* row = new ReciterAudioRow(audio, reciter);
        rows_.push_back(row);
        content()->addWidget(row);
    }
}

} // namespace tarvilo
