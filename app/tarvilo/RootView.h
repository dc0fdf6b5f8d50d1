#pragma once

#include "WindowDataGeneration.h"
#include "reader/ReadingPreferences.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QStackedLayout;

namespace tarvilo {

class AaMenuPopover;
class FocusMode;
class FocusedValues;
class MainToolbar;
class MemorizationMode;
class MushafDataModel;
class MushafDataPanel;
class ReaderPosition;
class ReadingSettings;
class TableOfContentsModel;
class UserDefaults;

/// The content of one main window. It owns the window's reading state (reading position, table of contents,
/// focus and memorization modes, the generation it applied last) and chooses what fills the window: the data
/// panel while the mushaf data has no page source, otherwise the reader area, laid out left to right whatever
/// the interface language, with the table-of-contents panel over it on the left. The reader content is made
/// anew at every data generation. It drives the window's toolbar, the reading-menu popup, the focused values
/// the menu commands act on, and the launch task that follows the shared data.
///
/// Lives on the GUI thread; the shared objects outlive it.
class RootView : public QWidget {
    Q_OBJECT
public:
    /// The shared objects every main window gets.
    struct Shared {
        ReadingSettings& settings;
        MushafDataModel& data;
        /// Where the last-read position is kept.
        std::shared_ptr<UserDefaults> defaults;
    };

    /// `toolbar` and `focused` belong to the window; the view drives them.
    RootView(Shared shared, MainToolbar& toolbar, FocusedValues& focused, QWidget* parent = nullptr);
    ~RootView() override;

    // Per-window state, for the window's commands and for tests.
    ReaderPosition& position() const { return *position_; }
    TableOfContentsModel& navigation() const { return *navigation_; }
    FocusMode& focus() const { return *focus_; }
    MemorizationMode& memorization() const { return *memorization_; }
    std::optional<qint64> seenGeneration() const { return generation_.seenGeneration(); }

    /// True while the data panel fills the window (no page source).
    bool showsDataPanel() const;
    /// The reader content of the current generation; null without a page source.
    QWidget* readerContent() const { return readerContent_; }
    /// The layer that closes the table of contents on a click; visible only while the panel is.
    QWidget* panelDismissLayer() const { return dismissLayer_; }
    /// The open reading-menu popup; null while closed.
    AaMenuPopover* readingMenu() const { return aaMenu_; }
    /// The background colour token in force: "paper" in focus mode, else "desk".
    bool usesPaperBackground() const;

    /// Opens or closes the reading menu under the toolbar button.
    void toggleReadingMenu();
    void closeReadingMenu();
    /// Closes the table of contents and the reading menu, then enters focus mode.
    void enterFocus();
    /// Runs the launch task for the data model's current generation now.
    void runLaunchTask();
    /// Called once the launch task's table-of-contents load is over (tests wait for it).
    std::function<void()> onLaunchTaskDone;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void route();
    void rebuildReaderContent();
    void layoutOverlays();
    void updateToolbar();
    void updateFocusedValues();
    void updateBackground();
    void applyTheme();
    void preferencesChanged();
    void generationChanged();
    void sourceChanged();

    ReadingSettings& settings_;
    MushafDataModel& data_;
    MainToolbar& toolbar_;
    FocusedValues& focused_;
    std::unique_ptr<ReaderPosition> position_;
    TableOfContentsModel* navigation_;
    FocusMode* focus_;
    MemorizationMode* memorization_;
    WindowDataGeneration generation_;
    ReadingPreferences seenPreferences_;
    bool hadSource_ = false;
    bool shown_ = false;
    quint64 launchRun_ = 0;

    QStackedLayout* stack_ = nullptr;
    MushafDataPanel* dataPanel_ = nullptr;
    QWidget* readerArea_ = nullptr;
    QPointer<QWidget> readerContent_;
    QWidget* dismissLayer_ = nullptr;
    QPointer<QWidget> tableOfContentsPanel_;
    QPointer<AaMenuPopover> aaMenu_;
};

} // namespace tarvilo
