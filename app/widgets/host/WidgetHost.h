#pragma once

#include "host/WidgetFrame.h"
#include "host/WidgetLayout.h"

#include <QObject>
#include <QPointer>
#include <QPoint>
#include <vector>

namespace tarvilo {

class ColorSchemePreference;
class UserDefaults;
class WidgetTimelineModel;

/// The desktop widgets of this program: makes a frame for every widget of the stored layout, shows each the
/// timeline's present entry in the desktop's appearance, and acts on their menus, keeping the layout stored
/// after every change (added, resized, removed or moved). GUI thread only.
class WidgetHost : public QObject {
    Q_OBJECT
public:
    struct Services {
        UserDefaults& defaults;
        ColorSchemePreference& colorScheme;
        WidgetTimelineModel& timeline;
        WidgetFrame::LinkOpener openLink;
        WidgetFrame::ContentFactory makeContent;
        /// Where the first layout starts: the desktop's top-left corner.
        QPoint origin;
    };

    explicit WidgetHost(Services services, QObject* parent = nullptr);
    ~WidgetHost() override;

    /// Makes and shows the frames of the stored layout (one of each widget when none is stored).
    void start();

    const std::vector<WidgetFrame*>& frames() const { return frames_; }
    /// The layout the frames form now.
    WidgetLayout layout() const;

    /// Adds a widget of `kind` in `family` next to `near`.
    WidgetFrame* add(WidgetKind kind, WidgetFamily family, QPoint near);
    /// Gives `frame` another size, placed clear of the other widgets (WidgetPlacement::resized).
    void resize(WidgetFrame* frame, WidgetFamily family);
    void remove(WidgetFrame* frame);

Q_SIGNALS:
    /// The last widget was removed.
    void emptied();

private:
    WidgetFrame* make(const WidgetLayout::Placement& placement);
    void refresh();
    void save();

    Services services_;
    std::vector<WidgetFrame*> frames_;
    /// Removed frames whose deletion is still pending.
    std::vector<QPointer<WidgetFrame>> removed_;
    bool started_ = false;
};

} // namespace tarvilo
