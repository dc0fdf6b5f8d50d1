#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

namespace tarvilo {

class FocusMode;
class FocusWindowChrome;
class FocusedValues;
class MemorizationBar;
class MemorizationMode;
class MemorizationScene;
class MushafDataPanel;
class MushafReaderView;
class QtClipboard;
class ReaderPosition;
class TableOfContentsModel;
class TableOfContentsPanel;
class TarviloApp;

/// The content of a main window until the full root view exists: the data panel while the data model has no
/// page source, else the page reader over the window's reading position (restored from the last-read
/// record), with the table-of-contents panel over its left side and the memorization bar under it. Owns the
/// window's reading position, focus mode, memorization mode and table-of-contents model, publishes them for
/// the menu commands while they can be used, and builds the reader afresh at every data generation.
class MushafReaderWindowContent : public QWidget {
    Q_OBJECT
public:
    MushafReaderWindowContent(TarviloApp& app, FocusedValues& values, QWidget* parent = nullptr);
    ~MushafReaderWindowContent() override;

    ReaderPosition& position() const { return *position_; }
    FocusMode& focus() const { return *focus_; }
    MemorizationMode& memorization() const { return *memorization_; }
    TableOfContentsModel& tableOfContents() const { return *toc_; }
    /// Null while the data panel shows.
    MushafReaderView* reader() const;
    MushafDataPanel* dataPanel() const;
    TableOfContentsPanel* tableOfContentsPanel() const;
    MemorizationBar* memorizationBar() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void arrange();
    void publish();
    void applyTheme();

    TarviloApp& app_;
    QPointer<FocusedValues> values_;
    std::unique_ptr<QtClipboard> clipboard_;
    ReaderPosition* position_ = nullptr;
    FocusMode* focus_ = nullptr;
    MemorizationMode* memorization_ = nullptr;
    TableOfContentsModel* toc_ = nullptr;
    MemorizationScene* scene_ = nullptr;
    FocusWindowChrome* chrome_ = nullptr;
    QPointer<MushafReaderView> reader_;
    QPointer<MushafDataPanel> dataPanel_;
    QPointer<TableOfContentsPanel> tocPanel_;
    QPointer<MemorizationBar> bar_;
};

} // namespace tarvilo
