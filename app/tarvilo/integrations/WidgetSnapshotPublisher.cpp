/*
 * Builds a widget snapshot from a window's reading state, writes it to the file and asks the
 * widget timelines to reload. `publish` drives the path: `snapshot` gathers theme, last-read
 * position, khatam progress and daily ayahs, and the reload is requested only after a successful
 * write. Two caches carry over between calls, the page count in `totalPages` and the picked ayahs
 * in `dailyAyahs`, so repeated publications skip the costly lookups.
 */
#include "integrations/WidgetSnapshotPublisher.h"

#include "data/mushaf/MushafStore.h"
#include "data/translation/TranslationStore.h"
#include "platform/WidgetTimelines.h"
#include "reader/ayahmenu/TranslationSelection.h"
#include "reader/widget/TarviloAppGroup.h"
#include "reader/widget/WidgetDay.h"
#include "reader/widget/WidgetSnapshotBuilder.h"

namespace tarvilo {

WidgetSnapshotPublisher::WidgetSnapshotPublisher(std::optional<WidgetSnapshotFile> file, WidgetTimelines& timelines,
                                                 Clock now, Calendar calendar)
    : file_(std::move(file)), timelines_(timelines), now_(std::move(now)), calendar_(std::move(calendar)) {}

std::optional<WidgetSnapshotFile> WidgetSnapshotPublisher::applicationFile(const QString& dataFolder) {
    const std::optional<QString> container = TarviloAppGroup::containerDirectory(
        TarviloAppGroup::mainBundle(), TarviloAppGroup::entitledGroups(), dataFolder);
    return container ? std::optional<WidgetSnapshotFile>(WidgetSnapshotFile::inDirectory(*container)) : std::nullopt;
}

bool WidgetSnapshotPublisher::publish(const WidgetSnapshotInput& input) {
    if (!file_) {
        return false;
    }
    try {
        // `snapshot` runs inside the try as well, so a store that throws while the ayahs are
        // picked ends the publication before anything is written. A false from `write` also
        // returns early and requests no reload.
        if (!file_->write(snapshot(input))) {
            return false;
        }
    } catch (const std::exception&) {
        // The widgets keep the last snapshot written; the next publication tries again.
        return false;
    }
    timelines_.reloadAllTimelines();
    return true;
}

WidgetSnapshot WidgetSnapshotPublisher::snapshot(const WidgetSnapshotInput& input) {
    // The values are matched to the members of `WidgetSnapshot` by position, so their order here
    // has to follow its declaration.
    return {WidgetSnapshot::currentVersion, WidgetSnapshotBuilder::theme(input.preferences.theme),
            WidgetSnapshotBuilder::lastRead(input.lastRead, input.contents),
            WidgetSnapshotBuilder::khatam(input.readPages, input.khatamCount, totalPages(input.store)),
            dailyAyahs(input)};
}

qint64 WidgetSnapshotPublisher::totalPages(const std::shared_ptr<MushafStore>& store) {
    if (!store) {
        return 0;
    }
    // The null check above must come first: an expired weak pointer locks to null and would equal
    // a null `store`, handing out an old count. The pairing is dropped before counting, so a throw
    // from `pageCount` leaves no store tied to `countedPages_`.
    if (countedStore_.lock() == store) {
        return countedPages_;
    }
    countedStore_.reset();
    try {
        countedPages_ = store->pageCount();
    } catch (const std::exception&) {
        // Asked again at the next publication.
        return 0;
    }
    countedStore_ = store;
    return countedPages_;
}

std::vector<WidgetSnapshot::DailyAyah> WidgetSnapshotPublisher::dailyAyahs(const WidgetSnapshotInput& input) {
    const QStringList days = WidgetDay::keys(now_(), WidgetSnapshotBuilder::dailyAyahDays, calendar_());
    const std::optional<IndonesianTranslation> translation = TranslationSelection::resolve(
        input.preferences.translation, TranslationSelection::installedChoices(input.translations));
    std::optional<InstalledTranslation> installed;
    if (translation && input.translations) {
        try {
            installed = input.translations->installed(translation->key());
        } catch (const std::exception&) {
            // A failed lookup counts as no known version: the key gets "-" in that place and the
            // pick still goes ahead.
            installed.reset();
        }
    }
    // With generation 4 and no translation the key reads "4|-|-|" followed by the first day. The
    // first day stands for the whole list because the number of days is constant. `dailyStore` is
    // not part of the key, so a swap of that store shows only through the generation.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(input.dataGeneration)
                            .arg(translation ? translation->key() : QStringLiteral("-"),
                                 installed ? installed->version : QStringLiteral("-"),
                                 days.isEmpty() ? QString() : days.front());
    if (dailyCache_ && dailyCache_->first == key) {
        return dailyCache_->second;
    }
    const DailyAyahPicker picker{input.dailyStore, input.translations, input.preferences.translation,
                                 DailyAyahPicker::Limits::widget};
    std::vector<WidgetSnapshot::DailyAyah> picked = input.dailyStore ? picker.pick(days)
                                                                     : std::vector<WidgetSnapshot::DailyAyah>{};
    // Stored only after `pick` has returned, so a throw leaves the previous key and its ayahs in
    // place.
    dailyCache_.emplace(key, picked);
    return picked;
}

} // namespace tarvilo
