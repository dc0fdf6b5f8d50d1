#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

namespace tarvilo {

/// How the last-read ayah was reached. Stored as its raw value, the case name.
enum class LastReadSource {
    /// The reader selected the ayah (by tapping a word, or through a reveal).
    wordTap,
    /// The recitation reached the ayah.
    audio,
};

/// "wordTap" or "audio".
QString toRawValue(LastReadSource source);
/// The source whose raw value is exactly `rawValue`, else none.
std::optional<LastReadSource> lastReadSourceFromRawValue(const QString& rawValue);

} // namespace tarvilo
