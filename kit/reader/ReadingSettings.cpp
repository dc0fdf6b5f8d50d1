/*
 * Holds the current preferences and sends each real change through one path: compare, keep, save,
 * signal.
 */
#include "reader/ReadingSettings.h"

namespace tarvilo {

// preferences_ loads through store_, so store_ must stay declared before it.
ReadingSettings::ReadingSettings(ReadingPreferencesStore store, QObject* parent)
    : QObject(parent), store_(std::move(store)), preferences_(store_.load()) {}

void ReadingSettings::setPreferences(const ReadingPreferences& preferences) {
    if (preferences == preferences_) {
        return;
    }
    preferences_ = preferences;
    store_.save(preferences_);
    // Signalled last, so slots already see the new record in memory.
    Q_EMIT preferencesChanged();
}

void ReadingSettings::update(const std::function<void(ReadingPreferences&)>& change) {
    // Works on a copy, since editing preferences_ directly would make the comparison in
    // setPreferences find no difference.
    ReadingPreferences changed = preferences_;
    change(changed);
    setPreferences(changed);
}

} // namespace tarvilo
