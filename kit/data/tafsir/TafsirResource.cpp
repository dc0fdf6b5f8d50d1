/*
 * Builds the two tafsir descriptions and the list that pairs each with its database path. Each
 * accessor creates its value on the first call and returns a reference to that same object
 * afterwards, so callers may keep the reference.
 */
#include "data/tafsir/TafsirResource.h"

namespace tarvilo {

const TafsirInfo& TafsirResource::mokhtasar() {
    // The values are positional and must follow the field order of TafsirInfo.
    static const TafsirInfo info{QStringLiteral("id-mokhtasar"),
                                 QStringLiteral("Al-Mukhtasar"),
                                 QStringLiteral("id"),
                                 QStringLiteral("Indoniesua Al-Mukhtasar in Interpreting the Noble Quran"),
                                 639,
                                 TafsirTextFormat::plain,
                                 true};
    return info;
}

const TafsirInfo& TafsirResource::tevrani() {
    static const TafsirInfo info{QStringLiteral("id-tevrani"),
                                 QStringLiteral("Tevrani"),
                                 QStringLiteral("id"),
                                 QStringLiteral("Tafsir Tevrani - Indonesian"),
                                 1223,
                                 TafsirTextFormat::html,
                                 false};
    return info;
}

const std::vector<TafsirResource::KnownTafsir>& TafsirResource::knownTafsirs() {
    // The entries hold copies of the infos, and TafsirSourceFiles probes them in this order.
    static const std::vector<KnownTafsir> known{
        {mokhtasar(), QStringLiteral("tafsir-id-mokhtasar/indonesian-mokhtasar.db")},
        {tevrani(), QStringLiteral("tafsir-id-tevrani/id-tafsir-tevrani.db")},
    };
    return known;
}

} // namespace tarvilo
