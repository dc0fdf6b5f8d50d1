#include "playback/PlayerContentCache.h"

#include "playback/PlayerText.h"
#include "readerview/AyahMenuOverlay.h"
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
        reference_ = Entry{*ayah, store, AyahMenuOverlay::reference(*ayah, *store)};
    }
    return reference_->text;
}

std::optional<QString> PlayerContentCache::arabic(const std::optional<MushafAyahKey>& ayah, MushafStore* store) {
    if (!ayah || store == nullptr) {
        return std::nullopt;
    }
    if (!arabic_ || arabic_->ayah != *ayah || arabic_->store != store) {
        arabic_ = Entry{*ayah, store, TopicAyahList::arabicText(*ayah, *store)};
    }
    return arabic_->text;
}

} // namespace tarvilo
