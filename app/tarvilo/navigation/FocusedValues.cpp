/*
 * Maps each key to a weakly held object, with a parallel map of the connections that watch for its
 * destruction. Publishing, destruction and covering update the state first and then emit
 * `valueChanged`, so a listener that calls `value` from its slot reads the new result.
 */
#include "navigation/FocusedValues.h"

#include <vector>

namespace tarvilo {

FocusedValues::FocusedValues(QObject* parent) : QObject(parent) {}

FocusedValues::~FocusedValues() {
    // The maps are destroyed before the QObject base drops its connections, so the watches are cut
    // while the members their handlers use still exist.
    for (auto& [key, connection] : watches_) {
        QObject::disconnect(connection);
    }
}

void FocusedValues::publish(const QString& key, QObject* value) {
    const auto found = values_.find(key);
    QObject* current = found == values_.end() ? nullptr : found->second.data();
    if (current == value) {
        return;
    }
    // The old watch erases by key, not by object: if A were replaced by B with A's watch left in
    // place, destroying A later would withdraw B.
    if (const auto watch = watches_.find(key); watch != watches_.end()) {
        QObject::disconnect(watch->second);
        watches_.erase(watch);
    }
    if (value == nullptr) {
        values_.erase(key);
    } else {
        values_[key] = value;
        // A value destroyed while published is withdrawn, so its command turns disabled at once.
        watches_[key] = connect(value, &QObject::destroyed, this, [this, key] {
            values_.erase(key);
            watches_.erase(key);
            Q_EMIT valueChanged(key);
        });
    }
    Q_EMIT valueChanged(key);
}

void FocusedValues::setCovered(bool covered) {
    if (covered_ == covered) {
        return;
    }
    covered_ = covered;
    // The keys are copied first because a slot may publish or withdraw during the signals, which
    // could invalidate an iterator into the map.
    std::vector<QString> keys;
    for (const auto& [key, value] : values_) {
        if (value) {
            keys.push_back(key);
        }
    }
    for (const QString& key : keys) {
        Q_EMIT valueChanged(key);
    }
}

QObject* FocusedValues::value(const QString& key) const {
    if (covered_) {
        return nullptr;
    }
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : found->second.data();
}

} // namespace tarvilo
