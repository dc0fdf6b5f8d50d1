#pragma once

#include "reader/widget/WidgetDay.h"
#include "reader/widget/WidgetSnapshot.h"

#include <QDate>
#include <QTimeZone>
#include <vector>

namespace tarvilo::test {

/// Jakarta's zone, seven hours ahead of UTC all year: the zone the widget tests count their days in.
inline QTimeZone jakartaZone() {
    return QTimeZone("Asia/Jakarta");
}

/// A daily ayah for the day `date`, surah 2 and ayah `ayah`.
inline WidgetSnapshot::DailyAyah dailyAyahOn(const QDate& date, qint64 ayah = 255) {
    WidgetSnapshot::DailyAyah daily;
    daily.date = date.toString(QStringLiteral("yyyy-MM-dd"));
    daily.surah = 2;
    daily.ayah = ayah;
    daily.surahName = QStringLiteral("Al-Baqarah");
    daily.page = 42;
    daily.arabicText = QStringLiteral("ٱللَّهُ لَآ إِلَٰهَ إِلَّا هُوَ");
    daily.translation = QStringLiteral("Allah, tidak ada tuhan selain Dia.");
    daily.translator = QStringLiteral("Kemenag");
    return daily;
}

/// A snapshot with a last-read position and a daily ayah for each of `today` plus `offsets` days.
inline WidgetSnapshot snapshotCovering(const QDate& today, const std::vector<int>& offsets) {
    WidgetSnapshot snapshot;
    snapshot.lastRead = WidgetSnapshot::LastRead{50, 3, QStringLiteral("Ali 'Imran"), QStringLiteral("آل عمران"), 1, 3};
    snapshot.khatam = WidgetSnapshot::Khatam{120, 604, 1};
    for (const int offset : offsets) {
        snapshot.dailyAyahs.push_back(dailyAyahOn(today.addDays(offset), 255 + offset));
    }
    return snapshot;
}

} // namespace tarvilo::test
