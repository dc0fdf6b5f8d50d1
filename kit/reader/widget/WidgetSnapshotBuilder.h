#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/ReadingTheme.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/widget/WidgetSnapshot.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tarvilo {

class MushafStore;
class TableOfContents;
class TranslationStore;
struct LastReadPosition;

/// The rules that turn the reading state into the parts of a widget snapshot.
namespace WidgetSnapshotBuilder {

/// The days, today included, that daily ayahs are prepared for.
constexpr qint64 dailyAyahDays = 14;

/// The theme the widgets are told to use: none for light (they follow the system), else the theme.
std::optional<ReadingTheme> theme(ReadingTheme theme);

/// Progress over `totalPages` pages: the read pages within 1 to the total counted, a negative completed
/// count raised to 0; none without pages.
std::optional<WidgetSnapshot::Khatam> khatam(const std::set<qint64>& readPages, qint64 completedCount,
                                             qint64 totalPages);

/// Where the reader stopped: the page, its resume surah, the ayah when it belongs to that surah and the last
/// juz on the page; none without a position or when the page has no surah.
std::optional<WidgetSnapshot::LastRead> lastRead(const std::optional<LastReadPosition>& position,
                                                 const TableOfContents& contents);

} // namespace WidgetSnapshotBuilder

/// Chooses one short ayah per day, the same for the same day, store contents and translation on every run:
/// an ayah without footnotes, with a short translation and few words, all on one page. Store failures only
/// rule out the ayah they meet (or, for the translation, every day); nothing is thrown.
struct DailyAyahPicker {
    struct Limits {
        qint64 maxWords = 0;
        qint64 maxTranslationLength = 0;

        /// 7 words and 80 characters.
        static const Limits widget;

        bool operator==(const Limits&) const = default;
    };

    std::shared_ptr<MushafStore> store;
    std::shared_ptr<TranslationStore> translations;
    IndonesianTranslation preferred = IndonesianTranslation::kemenag;
    Limits limits = Limits::widget;

    /// Every ayah of the store: surahs in ascending order, ayahs 1 to the verse count (at least 1); empty when
    /// the surahs cannot be listed.
    std::vector<MushafAyahKey> pool() const;

    /// The pool position a day's search starts at: day number × 1543 modulo the pool size; none for an empty
    /// pool or a key without a day number.
    static std::optional<qint64> startIndex(const QString& day, qint64 poolCount);

    /// At most one daily ayah per day key, in the order of the keys; a day with no eligible ayah, or an
    /// invalid key, is left out.
    std::vector<WidgetSnapshot::DailyAyah> pick(const QStringList& days) const;
    /// The daily ayah of one day key.
    std::optional<WidgetSnapshot::DailyAyah> pick(const QString& day) const;
};

} // namespace tarvilo
