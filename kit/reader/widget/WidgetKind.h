#pragma once

#include "design/tokens/RawValueTable.h"
#include "reader/widget/WidgetFamily.h"

#include <QString>
#include <vector>

namespace tarvilo {

/// The three desktop widgets. Use it like an enumeration (`WidgetKind::dailyAyah`, `switch`, `==`); its raw
/// value is the widget's kind identifier.
class WidgetKind {
public:
    enum Value : unsigned char { continueReading, dailyAyah, khatam };

    constexpr WidgetKind(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// In the order the widgets are offered: continue reading, daily ayah, khatam.
    static const std::vector<WidgetKind>& allCases();
    /// "com.brenmoor.tarvilo.widget.continue", "….daily" or "….khatam".
    QString rawValue() const { return table.rawValue(*this); }
    /// Exact (case-sensitive) raw values only.
    static std::optional<WidgetKind> fromRawValue(const QString& raw) { return table.fromRawValue(raw); }

    /// The sizes the widget comes in, the first being its default: continue reading small and medium, daily
    /// ayah medium and large, khatam small.
    const std::vector<WidgetFamily>& families() const;
    bool supports(WidgetFamily family) const;

private:
    static constexpr RawValueTable<WidgetKind, 3> table{{"com.brenmoor.tarvilo.widget.continue",
                                                         "com.brenmoor.tarvilo.widget.daily",
                                                         "com.brenmoor.tarvilo.widget.khatam"}};
    Value value_;
};

} // namespace tarvilo
