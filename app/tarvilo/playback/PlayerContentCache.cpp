/*
 * Remembers one answer per question and compares ayah and store address to see whether it still
 * holds. Reference and surah are kept apart: going from 2:5 to 2:6 builds a new reference but
 * reuses surah 2. Reciter names are kept by identifier and never dropped.
 */
#include "playback/PlayerContentCache.h"

#include "data/mushaf/MushafStore.h"
#include "playback/PlayerText.h"
#include "reader/ayahmenu/AyahReference.h"
#include "reader/tafsir/TopicAyahList.h"

namespace tarvilo {

QString PlayerContentCache::reciterName(const Reciter& reciter) {
    const auto found = names_.find(reciter.id);
    if (found != names_.end()) {
        return found->second;
    }
    QString name = PlayerText::reciterName(reciter);
    names_.emplace(reciter.id, name);
    return name;
}

std::optional<QString> PlayerContentCache::reference(const std::optional<MushafAyahKey>& ayah,
                                                     MushafStore* store) {
    if (!ayah || store == nullptr) {
        return std::nullopt;
    }
    if (!reference_ || reference_->ayah != *ayah || reference_->store != store) {
        if (!surah_ || surah_->number != ayah->surah || surah_->store != store) {
            try {
                // A surah the store does not have is kept too, as an empty record, so it is not
                // asked for again at each ayah.
                surah_ = Surah{ayah->surah, store, store->surah(ayah->surah)};
            } catch (...) {
                // Not kept: the next ayah asks the store again; the numbers stand in for the name.
                surah_.reset();
            }
        }
        reference_ = Entry{*ayah, store, AyahReference::text(*ayah, surah_ ? surah_->record : std::nullopt)};
    }
    return reference_->text;
}

std::optional<QString> PlayerContentCache::arabic(const std::optional<MushafAyahKey>& ayah, MushafStore* store) {
    if (!ayah || store == nullptr) {
        return std::nullopt;
    }
    if (!arabic_ || arabic_->ayah != *ayah || arabic_->store != store) {
        // An answer of none is kept as well, so an unreadable ayah is not read again until ayah or
        // store changes.
        arabic_ = Entry{*ayah, store, TopicAyahList::arabicText(*ayah, *store)};
    }
    return arabic_->text;
}

} // namespace tarvilo
