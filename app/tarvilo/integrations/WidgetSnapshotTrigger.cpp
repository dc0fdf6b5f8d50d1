/*
 * Watches the reader position, the library and the reading settings, and passes a freshly gathered
 * `WidgetSnapshotInput` to the publisher when one of them signals. Position and library signals go
 * straight to `publish`, while settings signals pass a filter that compares theme and translation
 * with the last seen values. `input` decides whether there is anything to publish at all.
 */
#include "integrations/WidgetSnapshotTrigger.h"

#include "integrations/WidgetSnapshotPublisher.h"
#include "mushafdata/MushafDataModel.h"
#include "navigation/TableOfContentsModel.h"
#include "reader/ReadingSettings.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/navigation/ReaderPosition.h"

namespace tarvilo {

WidgetSnapshotTrigger::WidgetSnapshotTrigger(WidgetSnapshotPublisher& publisher, MushafDataModel& data,
                                             ReadingSettings& settings, BookmarkLibrary* library,
                                             ReaderPosition& position, TableOfContentsModel& navigation,
                                             QObject* parent)
    : QObject(parent), publisher_(publisher), data_(data), settings_(settings), library_(library),
      position_(position), navigation_(navigation), seenTheme_(settings.preferences().theme),
      seenTranslation_(settings.preferences().translation) {
    // Construction only connects and publishes nothing itself. The seen theme and translation
    // start from the current preferences, so the first settings signal is compared with the state
    // at construction.
    connect(&position_, &ReaderPosition::lastReadChanged, this, &WidgetSnapshotTrigger::publish);
    if (library_ != nullptr) {
        connect(library_, &BookmarkLibrary::readPagesChanged, this, &WidgetSnapshotTrigger::publish);
        connect(library_, &BookmarkLibrary::khatamCountChanged, this, &WidgetSnapshotTrigger::publish);
    }
    connect(&settings_, &ReadingSettings::preferencesChanged, this, &WidgetSnapshotTrigger::preferencesChanged);
}

std::optional<WidgetSnapshotInput> WidgetSnapshotTrigger::input() const {
    const std::optional<MushafPageSource>& source = data_.source();
    if (!source || !navigation_.contents()) {
        return std::nullopt;
    }
    WidgetSnapshotInput input;
    // The input shares ownership of the stores, so they stay open while the publisher reads them
    // even if the data model moves to another source.
    input.store = source->store;
    // The daily ayahs' glyph words match the fonts the widgets draw with: the reference edition's.
    input.dailyStore = data_.reference() ? data_.reference()->store : source->store;
    input.translations = source->translations;
    input.contents = *navigation_.contents();
    input.dataGeneration = data_.generation();
    input.lastRead = position_.lastRead();
    if (library_ != nullptr) {
        input.readPages = library_->readPages();
        input.khatamCount = library_->khatamCount();
    }
    input.preferences = settings_.preferences();
    return input;
}

void WidgetSnapshotTrigger::publish() {
    if (const std::optional<WidgetSnapshotInput> state = input()) {
        publisher_.publish(*state);
    }
}

void WidgetSnapshotTrigger::preferencesChanged() {
    const ReadingPreferences& now = settings_.preferences();
    // `std::exchange` stores the new value and returns the old one for the comparison. Both
    // exchanges run before the condition: placed inside the `||`, a theme change would skip the
    // second one, leave an old translation in `seenTranslation_`, and make a later unrelated
    // change publish.
    const bool themeChanged = std::exchange(seenTheme_, now.theme) != now.theme;
    const bool translationChanged = std::exchange(seenTranslation_, now.translation) != now.translation;
    if (themeChanged || translationChanged) {
        publish();
    }
}

} // namespace tarvilo
