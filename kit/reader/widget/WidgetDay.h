#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace tarvilo {

/// Day keys ("%04d-%02d-%02d" of a Gregorian date in a time zone) that index the widgets' daily ayahs, and
/// the day numbers that seed the daily choice. The calendar is the Gregorian one of a time zone.
namespace WidgetDay {

/// The Gregorian calendar of `timeZone`: the zone itself.
QTimeZone calendar(const QTimeZone& timeZone);

/// The key of the day that holds `date` in `calendar`.
QString key(const QDateTime& date, const QTimeZone& calendar);

/// The keys of `count` consecutive calendar days from the one holding `date` (day steps, so a daylight-saving
/// change never shifts a day); empty for a count below 1.
QStringList keys(const QDateTime& date, qint64 count, const QTimeZone& calendar);

/// Days from 1970-01-01 to the day `key` names (negative before it): three decimal numbers between "-"
/// separators, month 1 to 12 and day 1 to 31; a day past its month's end runs on into the next month.
/// Anything else gives none. Never throws.
std::optional<qint64> dayNumber(const QString& key) noexcept;

} // namespace WidgetDay

} // namespace tarvilo
