#pragma once

#include "data/download/BackgroundWork.h"
#include "data/settings/StorageUsage.h"
#include "design/tokens/TarviloColorToken.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafDataModel;
class MushafEditionDownloads;
class ReadingSettings;
class ReciterAudioList;
class ReciterDownloads;
class StorageBar;
class TarviloLabel;

/// The Downloads tab: the storage card (the disk space the application's own files take, as a total, a
/// stacked bar and a legend per category), the download row of the optional edition, and the reciters'
/// audio. When it is made, and each time it shows again after it was hidden (the settings window closed and
/// opened again), it refreshes the reciter and edition downloads and measures the storage folder once, off
/// the GUI thread; the card keeps that measurement while the tab stays shown.
class DownloadsSettingsView : public QWidget {
    Q_OBJECT

public:
    static constexpr int blockSpacing = 24;
    static constexpr int sectionSpacing = 8;
    static constexpr int legendSpacing = 4;
    static constexpr int legendRowSpacing = 8;
    static constexpr int legendDot = 8;

    /// What the edition's download row needs.
    struct MushafContext {
        MushafEditionDownloads& downloads;
        ReadingSettings& settings;
        MushafDataModel& data;
    };

    struct LegendRow {
        StorageUsage::Category::Value category;
        QString label;
        TarviloColorToken color;
        /// Empty before the first measurement.
        QString size;
        bool operator==(const LegendRow&) const = default;
    };
    /// The texts of the storage card.
    struct StorageCard {
        /// Empty before the first measurement.
        QString total;
        /// Only after a measurement whose total is 0.
        bool showsEmpty = false;
        std::vector<LegendRow> legend;
        bool operator==(const StorageCard&) const = default;
    };
    /// Byte counts in the locale named `locale`.
    static StorageCard storageCard(const std::optional<StorageUsage>& usage, const QString& locale);

    /// `storageDirectory` is the folder to measure; none measures the application's folder in the user's
    /// data folder `dataFolder` (nothing is measured when that is empty). Without `audio` the audio section
    /// says there is none; without `mushaf` the edition section is left out. The measuring runs on `runner`
    /// (the shared background work when empty).
    DownloadsSettingsView(ReciterDownloads* audio, std::optional<QString> storageDirectory,
                          QString dataFolder, std::optional<MushafContext> mushaf,
                          BackgroundWork::Runner runner = BackgroundWork::runner(),
                          QWidget* parent = nullptr);

    /// The last measurement; none until the first has finished.
    const std::optional<StorageUsage>& usage() const { return usage_; }
    StorageCard currentStorageCard() const;
    const StorageBar& storageBar() const { return *bar_; }
    /// The reciters' list; null without reciter downloads.
    ReciterAudioList* audioList() const { return audioList_; }
    bool showsEditionSection() const { return showsEdition_; }

Q_SIGNALS:
    /// A measurement arrived.
    void usageChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void load();
    void setUsage(StorageUsage usage);
    void applyUsage();

    ReciterDownloads* audio_;
    std::optional<QString> storageDirectory_;
    QString dataFolder_;
    std::optional<MushafContext> mushaf_;
    BackgroundWork::Runner runner_;
    std::optional<StorageUsage> usage_;
    bool showsEdition_ = false;
    /// Loaded for the present showing (or, before the first, when made): a show loads only after a hide.
    bool loaded_ = false;

    TarviloLabel* totalLabel_ = nullptr;
    StorageBar* bar_ = nullptr;
    TarviloLabel* emptyLabel_ = nullptr;
    std::vector<TarviloLabel*> legendSizes_;
    std::vector<QWidget*> legendRows_;
    ReciterAudioList* audioList_ = nullptr;
};

} // namespace tarvilo
