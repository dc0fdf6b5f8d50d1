#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/recitation/Reciter.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QString>
#include <map>
#include <optional>

namespace tarvilo {

class MushafStore;

/// What the player bar and the menu-bar player read of the catalogue and the mushaf store more often than it
/// changes: the reciters' display names, the surah last named, and the reference and Arabic text of the ayah
/// last asked for. A content rebuilt on every signal of the recitation then reads the store only when the
/// ayah changes, and only its words while the recitation stays in one surah. Made per view: the catalogue in
/// force when a name is first asked for stays for the cache's life.
class PlayerContentCache {
public:
    /// The reciter's display name (`PlayerText::reciterName`).
    QString reciterName(const Reciter& reciter);
    /// `AyahReference::text` of the ayah; none without ayah or store.
    std::optional<QString> reference(const std::optional<MushafAyahKey>& ayah, MushafStore* store);
    /// `TopicAyahList::arabicText` of the ayah; none without ayah or store, or when it cannot be read.
    std::optional<QString> arabic(const std::optional<MushafAyahKey>& ayah, MushafStore* store);

private:
    struct Entry {
        MushafAyahKey ayah;
        const MushafStore* store = nullptr;
        std::optional<QString> text;
    };

    /// A surah as the store read it (none when it has no such surah).
    struct Surah {
        qint64 number = 0;
        const MushafStore* store = nullptr;
        std::optional<MushafSurah> record;
    };

    std::map<QString, QString> names_;
    std::optional<Surah> surah_;
    std::optional<Entry> reference_;
    std::optional<Entry> arabic_;
};

} // namespace tarvilo
