#pragma once

#include "platform/FontRegistrar.h"

#include <QHash>
#include <mutex>

namespace tarvilo {

/// The font registrar over QFontDatabase's application fonts (registered from bytes).
class QtFontRegistrar : public FontRegistrar {
public:
    QtFontRegistrar() = default;
    QtFontRegistrar(const QtFontRegistrar&) = delete;
    QtFontRegistrar& operator=(const QtFontRegistrar&) = delete;

    std::optional<QStringList> registerFont(const QString& key, const QByteArray& data) override;
    bool unregisterFont(const QString& key) override;
    int referenceCount(const QString& key) const override;
    QStringList families() const override;

private:
    struct Entry {
        int fontId = -1;
        QStringList families;
        int references = 0;
    };

    mutable std::mutex mutex_;
    QHash<QString, Entry> entries_;
};

} // namespace tarvilo
