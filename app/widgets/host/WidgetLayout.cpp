/*
 * Converts the list of desktop widgets to compact JSON and back, and keeps it under one settings
 * key. Loading decodes the stored bytes entry by entry and computes a first layout when nothing
 * usable comes out; saving writes the whole list anew. Reading is lenient: a bad entry costs only
 * itself, so the rest of the layout survives.
 */
#include "host/WidgetLayout.h"

#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace tarvilo {

const QString WidgetLayout::defaultsKey = QStringLiteral("widgets.layout.v1");

namespace {

/// Space between the widgets of the first layout.
constexpr int kGap = 16;
/// Coordinates beyond any desktop are not positions.
constexpr double kCoordinateLimit = 1 << 20;

// The range test comes before the cast because converting NaN or a double outside int's range is
// undefined. 12.0 gives 12 and the limit 1048576 still passes, while 12.5, 1048577 and the text
// "12" give none.
std::optional<int> coordinate(const QJsonValue& value) {
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > kCoordinateLimit) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

} // namespace

WidgetLayout WidgetLayout::initial(QPoint origin) {
    WidgetLayout layout;
    QPoint position = origin;
    for (const WidgetKind kind : WidgetKind::allCases()) {
        const WidgetFamily family = kind.families().front();
        layout.widgets.push_back({kind, family, position});
        // With a width of 170, a widget at x = 24 puts the next one at 24 + 170 + 16 = 210; y
        // stays that of the origin.
        position.rx() += qRound(family.size().width()) + kGap;
    }
    return layout;
}

QByteArray WidgetLayout::encoded() const {
    QJsonArray list;
    for (const Placement& placement : widgets) {
        list.append(QJsonObject{
            {QStringLiteral("kind"), placement.kind.rawValue()},
            {QStringLiteral("family"), placement.family.rawValue()},
            {QStringLiteral("x"), placement.position.x()},
            {QStringLiteral("y"), placement.position.y()},
        });
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("widgets"), list}}).toJson(QJsonDocument::Compact);
}

WidgetLayout WidgetLayout::decode(const QByteArray& bytes) {
    WidgetLayout layout;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // A failed parse yields an empty object and toArray() of a non-array yields an empty array, so
    // malformed bytes simply run the loop zero times.
    const QJsonValue list = document.object().value(QStringLiteral("widgets"));
    for (const QJsonValue& item : list.toArray()) {
        const QJsonObject object = item.toObject();
        const std::optional<WidgetKind> kind = WidgetKind::fromRawValue(object.value(QStringLiteral("kind")).toString());
        const std::optional<WidgetFamily> family =
            WidgetFamily::fromRawValue(object.value(QStringLiteral("family")).toString());
        const std::optional<int> x = coordinate(object.value(QStringLiteral("x")));
        const std::optional<int> y = coordinate(object.value(QStringLiteral("y")));
        // kind and family are tested before supports() dereferences them, so this order must stay.
        if (kind && family && kind->supports(*family) && x && y) {
            layout.widgets.push_back({*kind, *family, QPoint(*x, *y)});
        }
    }
    return layout;
}

WidgetLayout WidgetLayout::load(const UserDefaults& defaults, QPoint origin) {
    const std::optional<QByteArray> bytes = defaults.data(defaultsKey);
    WidgetLayout layout = bytes ? decode(*bytes) : WidgetLayout{};
    // This also covers stored bytes whose entries were each rejected by decode.
    return layout.widgets.empty() ? initial(origin) : layout;
}

void WidgetLayout::save(UserDefaults& defaults) const { defaults.setData(defaultsKey, encoded()); }

} // namespace tarvilo
