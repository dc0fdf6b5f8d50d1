/*
 * Keeps values in a map and logs only setValue keys, repeats included, so removing a key leaves no
 * trace in `writes`.
 */
#include "support/FakeUserDefaults.h"

namespace tarvilo::test {

std::optional<QVariant> FakeUserDefaults::value(const QString& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void FakeUserDefaults::setValue(const QString& key, const QVariant& value) {
    writes.append(key);
    values_[key] = value;
}

void FakeUserDefaults::removeValue(const QString& key) {
    values_.erase(key);
}

} // namespace tarvilo::test
