/*
 * Derives the parts of a widget snapshot from the reading state and picks an ayah for each day.
 * The picker lists all ayah keys in a fixed order, maps the day to a starting position and walks
 * the list in a circle until an ayah meets the limits. Nothing is random or remembered between
 * calls, so the result depends only on the day, the stores' contents, the preferred translation
 * and the limits. What the days of one call share is gathered once in a PickRun.
 */
#include "reader/widget/WidgetSnapshotBuilder.h"

#include "data/mushaf/MushafStore.h"
#include "data/translation/TranslationStore.h"
#include "reader/ayahmenu/TranslationSelection.h"
#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/TableOfContents.h"
#include "reader/share/PosterWordSource.h"
#include "reader/widget/WidgetDay.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <map>

namespace tarvilo {

namespace {

/// Pool positions between the starts of consecutive days.
constexpr qint64 kDayStride = 1543;

// Counts characters as a reader sees them: a letter with its combining marks is one, though it
// takes several UTF-16 units in a QString. The finder starts at 0 and answers -1 past the end, so
// each positive boundary closes one character and empty text gives 0.
qint64 graphemeCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qint64 count = 0;
    while (finder.toNextBoundary() > 0) {
        ++count;
    }
    return count;
}

/// What every day of one pick shares: the resolved translation and its record, the pool and surah names.
struct PickRun {
    // A reference, so a run must not outlive its picker; `pick` keeps the run as a local.
    const DailyAyahPicker& picker;
    IndonesianTranslation translation;
    InstalledTranslation installed;
    std::vector<MushafAyahKey> pool;
    std::map<qint64, QString> surahNames;

    // Remembers each name found, since neighbouring candidates often share a surah. A surah the
    // store lacks is not remembered and is looked up again. Store exceptions pass through to
    // `candidate`, which catches them.
    std::optional<QString> surahName(qint64 surah) {
        if (const auto found = surahNames.find(surah); found != surahNames.end()) {
            return found->second;
        }
        const std::optional<MushafSurah> entry = picker.store->surah(surah);
        if (!entry) {
            return std::nullopt;
        }
        surahNames.emplace(surah, entry->nameSimple);
        return entry->nameSimple;
    }

    /// The daily ayah `key` makes for `day`, or none when it is not eligible.
    std::optional<WidgetSnapshot::DailyAyah> candidate(const MushafAyahKey& key, const QString& day) {
        try {
            const std::optional<TranslationVerse> verse =
                picker.translations->verse(translation.key(), key.surah, key.ayah);
            // Footnotes made of whitespace alone count as none.
            if (!verse || !verse->footnotes.trimmed().isEmpty()) {
                return std::nullopt;
            }
            const QString text = verse->shownText();
            // The limit itself still passes: with the widget limits, 80 characters are accepted
            // and 81 are not.
            if (text.isEmpty() || graphemeCount(text) > picker.limits.maxTranslationLength) {
                return std::nullopt;
            }
            const std::optional<MushafAyah> ayah = picker.store->ayah(key.surah, key.ayah);
            if (!ayah || ayah->words.empty() || qint64(ayah->words.size()) > picker.limits.maxWords) {
                return std::nullopt;
            }
            const std::vector<PosterWordSource> words = collectWords(*ayah, *picker.store);
            // The snapshot keeps one page for the whole ayah, taken from the first word, so an
            // ayah running over a page break cannot be used.
            if (words.empty() || std::any_of(words.begin(), words.end(), [&](const PosterWordSource& word) {
                    return word.page != words.front().page;
                })) {
                return std::nullopt;
            }
            const std::optional<QString> name = surahName(key.surah);
            if (!name) {
                return std::nullopt;
            }
            // The values are matched to the fields by position, so their order must follow the
            // declaration of DailyAyah. The empty braces stand for the words, which are filled in
            // below.
            WidgetSnapshot::DailyAyah daily{
                day,        key.surah, key.ayah, *name,           words.front().page,
                ayah->text, {},        text,     installed.title, installed.attribution()};
            for (const PosterWordSource& word : words) {
                daily.words.push_back({word.page, word.word.glyphCode, word.word.text});
            }
            return daily;
        } catch (const std::exception&) {
            // A failure counts as not eligible, and the search moves on to the next position.
            return std::nullopt;
        }
    }
};

} // namespace

// Given by position: the word limit first, then the translation length. Both are plain integers,
// so swapping them would still compile.
const DailyAyahPicker::Limits DailyAyahPicker::Limits::widget{7, 80};

std::optional<ReadingTheme> WidgetSnapshotBuilder::theme(ReadingTheme theme) {
    return theme == ReadingTheme::light ? std::nullopt : std::optional<ReadingTheme>(theme);
}

std::optional<WidgetSnapshot::Khatam> WidgetSnapshotBuilder::khatam(const std::set<qint64>& readPages,
                                                                    qint64 completedCount, qint64 totalPages) {
    if (totalPages < 1) {
        return std::nullopt;
    }
    // The set holds each page once, so nothing is counted twice: pages 0, 1, 2 and 605 of 604
    // count as 2.
    const qint64 read = std::count_if(readPages.begin(), readPages.end(),
                                      [&](qint64 page) { return page >= 1 && page <= totalPages; });
    // Only the lower bound is applied here; the upper one is applied by `decode` and by
    // `Khatam::cycle`.
    return WidgetSnapshot::Khatam{read, totalPages, std::max<qint64>(completedCount, 0)};
}

std::optional<WidgetSnapshot::LastRead> WidgetSnapshotBuilder::lastRead(const std::optional<LastReadPosition>& position,
                                                                        const TableOfContents& contents) {
    if (!position) {
        return std::nullopt;
    }
    const std::optional<TableOfContents::SurahEntry> surah = contents.resumeSurah(*position);
    if (!surah) {
        return std::nullopt;
    }
    std::optional<qint64> ayah;
    // The surah to resume may differ from that of the remembered ayah. The ayah number is then
    // left out, as it would be shown beside the wrong surah's name.
    if (position->ayah && position->ayah->surah == surah->number) {
        ayah = position->ayah->ayah;
    }
    std::optional<qint64> juz;
    const std::vector<TableOfContents::JuzEntry> onPage = contents.juz(PageRange(position->page, position->page));
    // Where several juz touch the page the last one is taken; with none, the field stays absent.
    if (!onPage.empty()) {
        juz = onPage.back().number;
    }
    return WidgetSnapshot::LastRead{position->page, surah->number, surah->nameSimple, surah->nameArabic, ayah, juz};
}

std::vector<MushafAyahKey> DailyAyahPicker::pool() const {
    std::vector<MushafAyahKey> keys;
    try {
        std::vector<MushafSurah> surahs = store->surahs();
        // The order decides which ayah a position stands for, so sorting keeps a day's choice
        // independent of the order in which the store lists its surahs.
        std::sort(surahs.begin(), surahs.end(),
                  [](const MushafSurah& a, const MushafSurah& b) { return a.number < b.number; });
        for (const MushafSurah& surah : surahs) {
            for (qint64 ayah = 1; ayah <= std::max<qint64>(surah.versesCount, 1); ++ayah) {
                keys.emplace_back(surah.number, ayah);
            }
        }
    } catch (const std::exception&) {
        // Without the surahs the pool is empty, `startIndex` answers none and every day is
        // skipped.
        return {};
    }
    return keys;
}

std::optional<qint64> DailyAyahPicker::startIndex(const QString& day, qint64 poolCount) {
    const std::optional<qint64> number = WidgetDay::dayNumber(day);
    if (poolCount <= 0 || !number) {
        return std::nullopt;
    }
    // Reducing both factors first keeps the product small. For day number 20000 and 6236 ayahs:
    // 1292 × 1543 = 1993556, which leaves 4272. As 1543 is prime, consecutive days reach every
    // position before one repeats, unless the pool size is a multiple of 1543.
    const qint64 index = ((*number % poolCount) * (kDayStride % poolCount)) % poolCount;
    // The remainder of a negative day number is negative in C++, so the pool size is added: day -1
    // with a pool of 10 gives -3, then 7.
    return (index + poolCount) % poolCount;
}

std::vector<WidgetSnapshot::DailyAyah> DailyAyahPicker::pick(const QStringList& days) const {
    if (!translations) {
        return {};
    }
    // The preferred translation is matched against the installed ones once, so all days of a call
    // use the same translation.
    const std::optional<IndonesianTranslation> translation =
        TranslationSelection::resolve(preferred, TranslationSelection::installedChoices(translations));
    if (!translation) {
        return {};
    }
    std::optional<InstalledTranslation> installed;
    try {
        installed = translations->installed(translation->key());
    } catch (const std::exception&) {
        return {};
    }
    if (!installed) {
        return {};
    }
    PickRun run{*this, *translation, *installed, pool(), {}};
    const qint64 count = qint64(run.pool.size());
    std::vector<WidgetSnapshot::DailyAyah> result;
    for (const QString& day : days) {
        const std::optional<qint64> start = startIndex(day, count);
        if (!start) {
            continue;
        }
        // Tries each position once and wraps at the end: a pool of 5 starting at 3 is tried as 3,
        // 4, 0, 1, 2. If none is eligible, the day gets no entry.
        for (qint64 step = 0; step < count; ++step) {
            if (std::optional<WidgetSnapshot::DailyAyah> daily = run.candidate(run.pool[(*start + step) % count], day)) {
                // Days are searched independently, so two days may end at the same ayah, and a key
                // given twice yields two entries.
                result.push_back(std::move(*daily));
                break;
            }
        }
    }
    return result;
}

std::optional<WidgetSnapshot::DailyAyah> DailyAyahPicker::pick(const QString& day) const {
    // The explicit list selects the other overload; passing `day` itself would call this function
    // again.
    std::vector<WidgetSnapshot::DailyAyah> result = pick(QStringList{day});
    return result.empty() ? std::nullopt : std::optional<WidgetSnapshot::DailyAyah>(std::move(result.front()));
}

} // namespace tarvilo
