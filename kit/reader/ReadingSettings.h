#pragma once

#include "reader/ReadingPreferencesStore.h"

#include <QObject>
#include <functional>

namespace tarvilo {

/// The one holder of the reading preferences that every view reads and writes. Each change to a different
/// record is saved at once and signalled once; assigning an equal record saves and signals nothing. Lives
/// on the main thread.
class ReadingSettings : public QObject {
    Q_OBJECT

public:
    /// Starts from the stored record; creating it writes nothing.
    explicit ReadingSettings(ReadingPreferencesStore store, QObject* parent = nullptr);

    const ReadingPreferences& preferences() const { return preferences_; }
    void setPreferences(const ReadingPreferences& preferences);
    /// Changes the record in place (one field, say) and then treats the result as an assignment.
    void update(const std::function<void(ReadingPreferences&)>& change);

Q_SIGNALS:
    void preferencesChanged();

private:
    ReadingPreferencesStore store_;
    ReadingPreferences preferences_;
};

} // namespace tarvilo
