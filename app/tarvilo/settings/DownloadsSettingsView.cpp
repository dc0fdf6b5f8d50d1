/*
 * Builds the tab's cards once, then fills the storage figures in later, as measurements finish.
 * Loading refreshes both download models on the GUI thread and hands the folder scan to the
 * runner; the result comes back as a queued call, is stored in usage_, drawn, and then announced
 * with usageChanged. Making the view loads once, and a hide followed by a show loads again. The
 * legend widgets and the rows of a StorageCard are matched by position, so both must follow the
 * order of StorageUsage::Category::allCases().
 */
#include "settings/DownloadsSettingsView.h"

#include "audio/ReciterDownloads.h"
#include "data/download/MushafEditionDownloads.h"
#include "data/settings/StorageFormat.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloLabel.h"
#include "localization/AppLanguage.h"
#include "settings/MushafDownloadSettingsRow.h"
#include "settings/ReciterAudioList.h"
#include "settings/SettingsCard.h"
#include "settings/SettingsSectionTitle.h"
#include "settings/StorageBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tarvilo {

namespace {

// Gives the text id of a category, which callers pass to qtTrId. QT_TRID_NOOP returns the id
// unchanged and only marks it for Qt's translation tools, which could not find an id chosen at run
// time.
const char* categoryKey(StorageUsage::Category category) {
    switch (category) {
    case StorageUsage::Category::mushaf:
        return QT_TRID_NOOP("settings.downloads.storage.mushaf");
    case StorageUsage::Category::translations:
        return QT_TRID_NOOP("settings.downloads.storage.translations");
    case StorageUsage::Category::library:
        return QT_TRID_NOOP("settings.downloads.storage.library");
    case StorageUsage::Category::searchIndex:
        return QT_TRID_NOOP("settings.downloads.storage.searchIndex");
    case StorageUsage::Category::audio:
        return QT_TRID_NOOP("settings.downloads.storage.audio");
    }
    return "";
}

/// A legend line: a dot of the category's colour (drawn by the line itself, so it is no element of its
/// own), the category and its size, read as one element.
class LegendLine : public QWidget {
public:
    // Keeps the left 8 + 8 = 16 pixels free of labels: the dot is painted by the widget, so the
    // layout knows nothing of it and would otherwise place the text over it.
    explicit LegendLine(TarviloColorToken color) : color_(color) {
        auto* row = new QHBoxLayout(this);
        const int leading = DownloadsSettingsView::legendDot + DownloadsSettingsView::legendRowSpacing;
        row->setContentsMargins(leading, 0, 0, 0);
        row->setSpacing(DownloadsSettingsView::legendRowSpacing);
        label = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted);
        size = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted);
        // The size stays on one line, and the category label, with stretch 1, takes the remaining
        // width and wraps when it is too narrow.
        size->setWordWrap(false);
        row->addWidget(label, 1);
        row->addWidget(size, 0, Qt::AlignVCenter);
    }

    // Both labels are children of this line through its layout. They are public because the view
    // sets the category text once and keeps the size label to update after each measurement.
    TarviloLabel* label;
    TarviloLabel* size;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The token is turned into a colour at each paint, so a repaint uses the theme in force at
        // that moment.
        painter.setBrush(TarviloTheme::of(this).color(color_));
        const qreal dot = DownloadsSettingsView::legendDot;
        const qreal x = layoutDirection() == Qt::RightToLeft ? width() - dot : 0;
        painter.drawEllipse(QRectF(x, (height() - dot) / 2, dot, dot));
    }

private:
    TarviloColorToken color_;
};

} // namespace

// Works from its arguments alone and touches no widget. The legend gets a row for each category
// even without a measurement, so its length is the same before and after one and applyUsage() can
// index the widgets with it.
DownloadsSettingsView::StorageCard DownloadsSettingsView::storageCard(const std::optional<StorageUsage>& usage,
                                                                      const QString& locale) {
    StorageCard card;
    if (usage) {
        card.total = StorageFormat::string(usage->total(), locale);
        card.showsEmpty = usage->total() == 0;
    }
    for (const StorageUsage::Category category : StorageUsage::Category::allCases()) {
        card.legend.push_back({category, qtTrId(categoryKey(category)), StorageBar::colorToken(category),
                               usage ? StorageFormat::string(usage->bytesFor(category), locale) : QString()});
    }
    return card;
}

// The view keeps `audio` as a plain pointer and the members of `mushaf` as references, and load()
// uses them again on later shows, so those objects must outlive it. An empty runner is replaced
// here, which lets load() call runner_ without a test.
DownloadsSettingsView::DownloadsSettingsView(ReciterDownloads* audio, std::optional<QString> storageDirectory,
                                             QString dataFolder, std::optional<MushafContext> mushaf,
                                             BackgroundWork::Runner runner, QWidget* parent)
    : QWidget(parent), audio_(audio), storageDirectory_(std::move(storageDirectory)),
      dataFolder_(std::move(dataFolder)), mushaf_(std::move(mushaf)),
      runner_(runner ? std::move(runner) : BackgroundWork::runner()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(blockSpacing);

    // The storage card.
    auto* storage = new SettingsCard;
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new TarviloLabel(qtTrId("settings.downloads.storage.title"), TarviloTextStyle::bodyStrong,
                                         TarviloColorToken::text),
                        1);
    totalLabel_ = new TarviloLabel(QString(), TarviloTextStyle::body, TarviloColorToken::textMuted);
    totalLabel_->setWordWrap(false);
    titleRow->addWidget(totalLabel_, 0, Qt::AlignVCenter);
    storage->content()->addLayout(titleRow);
    bar_ = new StorageBar;
    storage->content()->addWidget(bar_);
    emptyLabel_ = new TarviloLabel(qtTrId("settings.downloads.storage.empty"), TarviloTextStyle::caption,
                                   TarviloColorToken::textMuted);
    storage->content()->addWidget(emptyLabel_);
    auto* legend = new QVBoxLayout;
    legend->setSpacing(legendSpacing);
    // One line per category, added to both vectors in the same step, so index i means the same
    // category in legendRows_, legendSizes_ and the legend of a StorageCard.
    for (const StorageUsage::Category category : StorageUsage::Category::allCases()) {
        auto* line = new LegendLine(StorageBar::colorToken(category));
        legendRows_.push_back(line);
        legendSizes_.push_back(line->size);
        line->label->setText(qtTrId(categoryKey(category)));
        legend->addWidget(line);
    }
    storage->content()->addLayout(legend);
    column->addWidget(storage);

    // The optional edition.
    if (mushaf_) {
        showsEdition_ = true;
        auto* section = new QVBoxLayout;
        section->setSpacing(sectionSpacing);
        section->addWidget(new SettingsSectionTitle(QT_TRID_NOOP("settings.downloads.mushaf.title")));
        auto* card = new SettingsCard;
        card->content()->addWidget(
            new MushafDownloadSettingsRow(mushaf_->downloads, mushaf_->settings, &mushaf_->data));
        section->addWidget(card);
        column->addLayout(section);
    }

    // The reciters' audio.
    auto* audioSection = new QVBoxLayout;
    audioSection->setSpacing(sectionSpacing);
    audioSection->addWidget(new SettingsSectionTitle(QT_TRID_NOOP("settings.downloads.audio.title")));
    if (audio_) {
        audioList_ = new ReciterAudioList(*audio_);
        audioSection->addWidget(audioList_);
    } else {
        auto* card = new SettingsCard;
        card->content()->addWidget(new TarviloLabel(qtTrId("settings.downloads.audio.empty"), TarviloTextStyle::body,
                                                    TarviloColorToken::textMuted));
        audioSection->addWidget(card);
    }
    column->addLayout(audioSection);

    // Must come after the labels, the bar and the legend exist. With usage_ still unset it hides
    // the note for an empty folder, which would otherwise show until the first measurement
    // arrives.
    applyUsage();
    // Also sets loaded_, so the first show does not start a second measurement.
    load();
}

DownloadsSettingsView::StorageCard DownloadsSettingsView::currentStorageCard() const {
    return storageCard(usage_, AppLanguage::current().rawValue());
}

// For example, a new view has loaded_ true and its first show does nothing; hiding it clears the
// flag, and the next show loads again.
void DownloadsSettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window restored from its minimized state shows its contents again without being asked to.
    if (!event->spontaneous() && !loaded_) {
        load();
    }
}

void DownloadsSettingsView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimizing the window hides it spontaneously and leaves loaded_ set, so restoring it causes
    // no new measurement.
    if (!event->spontaneous()) {
        loaded_ = false;
    }
}

// Leaves usage_ as it is, so the card keeps its last figures while a new measurement runs, and
// also when that one gives no result.
void DownloadsSettingsView::load() {
    loaded_ = true;
    if (audio_) {
        audio_->refresh();
    }
    if (mushaf_) {
        mushaf_->downloads.refresh();
    }
    const std::optional<QString> directory =
        storageDirectory_ ? storageDirectory_ : StorageUsage::defaultDirectory(dataFolder_);
    // Without a folder the figures stay as they are, but both download refreshes above have
    // already been made.
    if (!directory) {
        return;
    }
    // Measured in the background; a view that is gone by then drops the result, and a measurement stopped
    // part way (the application quits) gives none.
    const QPointer<DownloadsSettingsView> self(this);
    // The task owns a copy of the path, because the view may be destroyed before the task runs. It
    // carries `self` along without testing it on this thread.
    runner_([self, folder = *directory](std::stop_token stop) {
        std::optional<StorageUsage> usage = StorageUsage::measure(folder, stop);
        if (!usage) {
            return;
        }
        // The call is addressed to the application object, which outlasts a closed view, and runs
        // on the GUI thread. Widgets are destroyed on that thread too, so the view cannot
        // disappear between the test of `self` and its use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, usage = std::move(*usage)]() mutable {
                if (self) {
                    self->setUsage(std::move(usage));
                }
            },
            Qt::QueuedConnection);
    });
}

// Stores first, because applyUsage() reads usage_, and emits last, so a receiver finds both
// usage() and the shown texts up to date.
void DownloadsSettingsView::setUsage(StorageUsage usage) {
    usage_ = std::move(usage);
    applyUsage();
    Q_EMIT usageChanged();
}

// Redraws everything that depends on the measurement. Category names and colours do not, and stay
// as the constructor set them.
void DownloadsSettingsView::applyUsage() {
    const StorageCard card = currentStorageCard();
    totalLabel_->setText(card.total);
    bar_->setUsage(usage_);
    emptyLabel_->setVisible(card.showsEmpty);
    for (std::size_t i = 0; i < card.legend.size(); ++i) {
        legendSizes_[i]->setText(card.legend[i].size);
        // The accessible name contains the size, so it has to be set again together with the size
        // label.
        legendRows_[i]->setAccessibleName(card.legend[i].label + QStringLiteral(", ") + card.legend[i].size);
    }
}

} // namespace tarvilo
