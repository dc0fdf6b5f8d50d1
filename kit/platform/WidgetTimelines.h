#pragma once

namespace tarvilo {

/// The system service that redraws the application's desktop widgets from their shared snapshot. The widget
/// host of this platform watches the snapshot file itself, so `LocalWidgetTimelines` does nothing.
class WidgetTimelines {
public:
    virtual ~WidgetTimelines() = default;

    /// Asks every widget of the application to rebuild its timeline.
    virtual void reloadAllTimelines() = 0;
};

/// The widget host follows the snapshot file on its own: nothing to ask.
class LocalWidgetTimelines final : public WidgetTimelines {
public:
    void reloadAllTimelines() override {}
};

} // namespace tarvilo
