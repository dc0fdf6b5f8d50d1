#pragma once

#include "localization/AppLanguage.h"
#include "reader/mushaf/MushafPageSource.h"
#include "reader/navigation/TableOfContents.h"
#include "study/TadabburPanel.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;
class QWidget;

namespace tarvilo {

class Clipboard;
class MotionPreference;
class MushafDataModel;
class NoteEditor;
class NoteLibrary;
class ReaderPosition;
class ReadingSettings;

/// The study panel of one main window: while the reading position names a study ayah, and only while the
/// window has a note library and a page source, the panel stands at the right edge of the reader area, the
/// reader narrowing beside it. It slides in and out over 0.2 s (at once under reduce motion). Each opening
/// builds a new panel with a new note editor (0.6 s delay); closing flushes the note at once and the panel
/// goes when it has slid out. The panel's inputs follow the position, the reading preferences, the page
/// source and the table of contents; its choices go to the preferences and the position.
class TadabburPanelPresenter : public QObject {
    Q_OBJECT
public:
    static constexpr int slideMilliseconds = 200;

    using EditorFactory = std::function<std::unique_ptr<NoteEditor>(NoteLibrary&)>;

    /// `area` is the reader area the panel lives in; everything given outlives the presenter. `notes` may be
    /// null (the panel never shows).
    TadabburPanelPresenter(QWidget& area, ReaderPosition& position, ReadingSettings& settings,
                           MushafDataModel& data, NoteLibrary* notes, MotionPreference& motion,
                           Clipboard* clipboard, QObject* parent = nullptr);
    ~TadabburPanelPresenter() override;

    void setSource(const std::optional<MushafPageSource>& source);
    void setContents(const std::optional<TableOfContents>& contents);
    /// How note editors are made (a real one with the application's delay by default).
    void setEditorFactory(EditorFactory factory) { makeEditor_ = std::move(factory); }
    /// Where each panel runs its store reads (the shared background work by default).
    void setBackgroundRunner(BackgroundJobs::Runner runner) { runner_ = std::move(runner); }

    /// The width the panel takes from the reader now: 0 closed, the panel's width open, between while it
    /// slides.
    int occupiedWidth() const;
    /// Lays the panel (and its shadow) out at the right edge of `area`, in the reader area's coordinates.
    void place(const QRect& area);
    /// Called whenever `occupiedWidth` changes; the window lays its reader out again.
    std::function<void()> onLayoutChanged;
    /// Opens the application's settings window; the tabs' settings buttons show only when it is set.
    std::function<void()> openSettings;

    /// The panel of the current opening; null while closed (also while an old one slides out).
    TadabburPanel* panel() const { return panel_; }
    /// The running slide; null when the panel rests.
    QVariantAnimation* slide() const { return slide_; }
    /// The inputs the panel gets now; none while it is not shown.
    std::optional<TadabburPanel::Inputs> inputs() const;

private:
    void sync();
    void open();
    void close();
    void animateTo(qreal fraction);
    void setFraction(qreal fraction);
    TadabburPanel::Callbacks callbacks();

    QWidget& area_;
    ReaderPosition& position_;
    ReadingSettings& settings_;
    MushafDataModel& data_;
    QPointer<NoteLibrary> notes_;
    MotionPreference& motion_;
    Clipboard* clipboard_;
    AppLanguage uiLanguage_ = AppLanguage::current();
    EditorFactory makeEditor_;
    BackgroundJobs::Runner runner_ = BackgroundJobs::on();
    std::optional<MushafPageSource> source_;
    std::optional<TableOfContents> contents_;

    QPointer<TadabburPanel> panel_;
    /// A panel of an earlier opening, sliding out.
    QPointer<TadabburPanel> leaving_;
    QPointer<QWidget> shadow_;
    QPointer<QVariantAnimation> slide_;
    qreal fraction_ = 0;
    QRect lastArea_;
};

} // namespace tarvilo
