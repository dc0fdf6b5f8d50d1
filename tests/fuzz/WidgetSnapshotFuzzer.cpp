// Feeds arbitrary bytes to the widget snapshot decoder and arbitrary text to the day-number reader, and checks
// what must hold whatever the input: neither crashes, a decoded snapshot re-encodes to bytes that decode to
// the same snapshot and encode to themselves, and the key of the day a day number names reads back as it.

#include "FuzzRequire.h"
#include "reader/widget/WidgetDay.h"
#include "reader/widget/WidgetSnapshot.h"

#include <QDate>
#include <cstdint>

using namespace tarvilo;
using tarvilo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<WidgetSnapshot> snapshot = WidgetSnapshot::decode(bytes)) {
        const QByteArray encoded = snapshot->encoded();
        const std::optional<WidgetSnapshot> again = WidgetSnapshot::decode(encoded);
        require(again == snapshot, "a re-encoded snapshot decodes to another snapshot");
        require(again->encoded() == encoded, "encoding is not stable");
    }
    const QString key = QString::fromUtf8(bytes);
    if (const std::optional<qint64> number = WidgetDay::dayNumber(key)) {
        // The key of the day the number names reads back as the same number.
        const QDate date = QDate(1970, 1, 1).addDays(*number);
        if (date.isValid() && date.year() > 0) {
            const QString canonical =
                QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
            require(WidgetDay::dayNumber(canonical) == number, "a day's key reads as another day");
        }
    }
    return 0;
}
