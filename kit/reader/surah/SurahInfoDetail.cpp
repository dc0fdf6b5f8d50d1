/*
 * Assembles the details of one surah from the mushaf store and the optional introduction store.
 * Only the surah record is required; without it there is no detail. Start page, revelation place
 * and introduction are each left empty when they cannot be found.
 */
#include "reader/surah/SurahInfoDetail.h"

#include "data/surahinfo/SurahInfoHTML.h"

#include <exception>

namespace tarvilo {

std::optional<SurahInfoDetail> SurahInfoDetail::load(qint64 surah, const QString& uiLanguageCode,
                                                     MushafStore& mushaf,
                                                     const std::shared_ptr<SurahInfoStore>& info) {
    std::optional<MushafSurah> record;
    try {
        record = mushaf.surah(surah);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!record) {
        return std::nullopt;
    }
    SurahInfoDetail detail{*record, std::nullopt, revelationOf(record->revelationPlace), std::nullopt};

    if (info) {
        const SurahInfoLanguage preferred = SurahInfoLanguage::preferred(uiLanguageCode);
        // The preferred language goes first and is skipped in the loop, so it is not looked up
        // twice.
        std::vector<SurahInfoLanguage> order{preferred};
        for (const SurahInfoLanguage language : SurahInfoLanguage::allCases()) {
            if (language != preferred) {
                order.push_back(language);
            }
        }
        // The first entry found wins and its language is kept with it, as it may differ from the
        // preferred one. The try block sits inside the loop so that a failure in one language
        // still lets the next be tried.
        for (const SurahInfoLanguage language : order) {
            std::optional<SurahInfoEntry> entry;
            try {
                entry = info->entry(language, surah);
            } catch (const std::exception&) {
                continue;
            }
            if (entry) {
                detail.body = Body{language, SurahInfoHTML::parse(entry->text)};
                break;
            }
        }
    }

    // A failure here costs only the start page; the record and introduction already gathered are
    // still returned.
    try {
        detail.startPage = mushaf.startPage(surah);
    } catch (const std::exception&) {
        detail.startPage.reset();
    }
    return detail;
}

std::optional<SurahInfoDetail::Revelation> SurahInfoDetail::revelationOf(const QString& place) {
    if (place == QLatin1String("makkah")) {
        return Revelation::makkah;
    }
    if (place == QLatin1String("madinah")) {
        return Revelation::madinah;
    }
    return std::nullopt;
}

} // namespace tarvilo
