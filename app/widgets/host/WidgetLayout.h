#pragma once

#include "reader/widget/WidgetFamily.h"
#include "reader/widget/WidgetKind.h"

#include <QByteArray>
#include <QPoint>
#include <vector>

namespace tarvilo {

class UserDefaults;

/// The widgets on the desktop: each one's kind, family and position, kept as JSON under "widgets.layout.v1"
/// in the host's settings.
struct WidgetLayout {
    struct Placement {
        WidgetKind kind = WidgetKind::continueReading;
        WidgetFamily family = WidgetFamily::small;
        /// The window's top-left corner on the desktop.
        QPoint position;

        bool operator==(const Placement&) const = default;
    };

    /// "widgets.layout.v1".
    static const QString defaultsKey;

    std::vector<Placement> widgets;

    bool operator==(const WidgetLayout&) const = default;

    /// One of each widget in its first family, side by side from the desktop's top-left corner `origin`.
    static WidgetLayout initial(QPoint origin);

    /// `{"widgets":[{"kind":..,"family":..,"x":..,"y":..}, ...]}`.
    QByteArray encoded() const;
    /// The placements of `bytes` in order; an entry with an unknown kind, a family its kind lacks or
    /// coordinates that are not integers is left out, and anything but such a document gives no widgets.
    static WidgetLayout decode(const QByteArray& bytes);

    /// The stored layout, or `initial(origin)` when none is stored or it holds no widgets.
    static WidgetLayout load(const UserDefaults& defaults, QPoint origin);
    void save(UserDefaults& defaults) const;
};

} // namespace tarvilo
