#pragma once

#include "platform/UserDefaults.h"

#include <QStringList>
#include <map>

namespace tarvilo::test {

/// User defaults kept in memory, recording every write.
class FakeUserDefaults : public UserDefaults {
public:
    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void removeValue(const QString& key) override;

    /// The key of every setValue call, in call order.
    QStringList writes;

private:
    std::map<QString, QVariant> values_;
};

} // namespace tarvilo::test
