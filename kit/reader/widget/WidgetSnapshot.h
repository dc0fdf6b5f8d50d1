#pragma once

#include "reader/ReadingTheme.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// What the application tells the desktop widgets to show: where the reader stopped, khatam progress, the
/// daily ayahs of the coming days and the reading theme. Both the application and the widget host link this
/// record and its JSON form, which is the contract between the two programs.
struct WidgetSnapshot {
    struct LastRead {
        qint64 page = 0;
        qint64 surah = 0;
        /// The surah's simple Latin-letter name.
        QString surahName;
        QString surahNameArabic;
        std::optional<qint64> ayah;
        std::optional<qint64> juz;

        bool operator==(const LastRead&) const = default;
    };

    struct Khatam {
        qint64 readPages = 0;
        qint64 totalPages = 0;
        qint64 completedCount = 0;

        /// 0 without pages, else readPages / totalPages capped at 1.
        double fraction() const;
        /// The number of the khatam in progress: the completed count, taken as 0 ... maxCompletedCount,
        /// plus 1.
        qint64 cycle() const;

        bool operator==(const Khatam&) const = default;
    };

    struct DailyAyah {
        struct Word {
            qint64 page = 0;
            /// The word's glyph code in its page's font.
            QString glyph;
            QString text;

            bool operator==(const Word&) const = default;
        };

        /// The day key of the day the ayah belongs to.
        QString date;
        qint64 surah = 0;
        qint64 ayah = 0;
        QString surahName;
        /// The page all its words stand on.
        qint64 page = 0;
        QString arabicText;
        std::vector<Word> words;
        QString translation;
        QString translator;
        QString attribution;

        /// "QS. <surah name>: <ayah>".
        QString reference() const;

        bool operator==(const DailyAyah&) const = default;
    };

    static constexpr qint64 currentVersion = 1;

    /// The ranges the numbers of a decoded snapshot lie in: those of the Quran, of a printed mushaf's pages
    /// and of the library's khatam count. `decode` reads a number beyond them as absent or brings it into
    /// range (see there), so that nothing drawn from a snapshot file counts on from a number no reader has.
    static constexpr qint64 surahCount = 114;
    static constexpr qint64 maxAyah = 286;
    static constexpr qint64 juzCount = 30;
    static constexpr qint64 maxPage = 1000;
    static constexpr qint64 maxCompletedCount = 1'000'000;

    qint64 version = currentVersion;
    /// None when no theme is imposed (the widgets follow the system appearance).
    std::optional<ReadingTheme> theme;
    std::optional<LastRead> lastRead;
    std::optional<Khatam> khatam;
    std::vector<DailyAyah> dailyAyahs;

    bool operator==(const WidgetSnapshot&) const = default;

    /// Compact UTF-8 JSON with every object's members in ascending order of their names and absent values
    /// left out, so the same snapshot always gives the same bytes.
    QByteArray encoded() const;

    /// The snapshot in `bytes`, or none: anything but a well-formed document of version 1 whose members have
    /// their JSON types (numbers integral) gives none. Null and missing optional members are alike; unknown
    /// members are ignored. Numbers out of their ranges: a last-read page or surah leaves the last-read
    /// position absent, its ayah or juz absent alone; a total page count leaves the khatam absent, its read
    /// pages are brought into 0 ... total and its completed count into 0 ... maxCompletedCount; a daily ayah
    /// with a surah, ayah or page (its words' included) out of range is left out. Never throws.
    static std::optional<WidgetSnapshot> decode(const QByteArray& bytes) noexcept;

    /// The first daily ayah whose date is exactly `dayKey`.
    std::optional<DailyAyah> dailyAyah(const QString& dayKey) const;
};

} // namespace tarvilo
