/*
 * Converts between moments, day keys and day numbers. key and keys move a moment into the time
 * zone before taking its date, so the same moment can give different keys in two zones. dayNumber
 * reads a key back and counts its days arithmetically, without QDate.
 */
#include "reader/widget/WidgetDay.h"

#include "data/text/DecimalInteger.h"

#include <vector>

namespace tarvilo::WidgetDay {

namespace {

QString format(const QDate& date) {
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

/// The civil-date count of days since 1970-01-01 (eras of 400 years counted from March).
qint64 daysFromCivil(qint64 year, qint64 month, qint64 day) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds toward zero, so negative years are shifted to round down: year -1
    // gives era -1 and year 399 of that era.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    // Months count from March as 0, and the fraction gives the days before each: April is 1, and
    // (153 + 2) / 5 = 31.
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the year is 1969, era 4, year of era 369, day of year 306 and day of era
    // 135080; 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

/// Years that keep the civil formula far from overflow; larger ones are no day.
constexpr qint64 kYearLimit = qint64(1) << 40;

} // namespace

QTimeZone calendar(const QTimeZone& timeZone) { return timeZone; }

QString key(const QDateTime& date, const QTimeZone& calendar) { return format(date.toTimeZone(calendar).date()); }

QStringList keys(const QDateTime& date, qint64 count, const QTimeZone& calendar) {
    QStringList result;
    const QDate first = date.toTimeZone(calendar).date();
    for (qint64 index = 0; index < count; ++index) {
        const QDate day = first.addDays(index);
        // Steps beyond the dates QDate can hold are left out, so the list may be shorter than
        // `count`.
        if (day.isValid()) {
            result.append(format(day));
        }
    }
    return result;
}

std::optional<qint64> dayNumber(const QString& key) noexcept {
    std::vector<qint64> numbers;
    for (const QString& piece : key.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        if (const std::optional<qint64> value = decimalInteger(piece)) {
            numbers.push_back(*value);
        }
    }
    if (numbers.size() != 3) {
        return std::nullopt;
    }
    const qint64 year = numbers[0];
    const qint64 month = numbers[1];
    const qint64 day = numbers[2];
    // The day is not checked against its month: "2024-02-30" passes and gets the same number as
    // "2024-03-01".
    if (month < 1 || month > 12 || day < 1 || day > 31 || year <= -kYearLimit || year >= kYearLimit) {
        return std::nullopt;
    }
    return daysFromCivil(year, month, day);
}

} // namespace tarvilo::WidgetDay
