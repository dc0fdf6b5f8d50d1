#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tarvilo {

class AaMenuPopover;
class MainToolbar;
class MemorizationMode;
class MushafDataModel;
class MushafEditionDownloads;
class ReadingSettings;

/// A window's reading menu: the popup under the toolbar's button, made at each opening, kept in the window's
/// theme and in step with the data's editions and the tajweed the reading mode allows while it is open.
///
/// Lives on the GUI thread; everything it is given outlives it.
class ReadingMenuPresenter : public QObject {
    Q_OBJECT
public:
    /// The popup is a child of `host`; `downloads` offers the optional edition (null: none).
    ReadingMenuPresenter(ReadingSettings& settings, MushafDataModel& data, MemorizationMode& memorization,
                         MushafEditionDownloads* downloads, MainToolbar& toolbar, QWidget& host,
                         QObject* parent = nullptr);

    /// The open popup; null while closed.
    AaMenuPopover* popover() const { return popover_; }
    /// Opens the popup under the toolbar button, or closes it when it is open.
    void toggle();
    void close();
    /// The window's theme changed.
    void themeChanged();
    /// The data's generation or the reading mode changed what the tajweed switch offers.
    void tajweedChanged();

private:
    ReadingSettings& settings_;
    MushafDataModel& data_;
    MemorizationMode& memorization_;
    MushafEditionDownloads* downloads_;
    MainToolbar& toolbar_;
    QWidget& host_;
    QPointer<AaMenuPopover> popover_;
};

} // namespace tarvilo
