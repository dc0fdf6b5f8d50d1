#pragma once

#include "platform/FontRegistrar.h"

#include <QHash>
#include <mutex>

namespace tarvilo {

/// The font registrar over QFontDatabase's application fonts (registered from bytes). The PostScript name
/// comes from the font's 'name' table, the families from the font database.
class QtFontRegistrar : public FontRegistrar {
public:
    QtFontRegistrar() = default;
    QtFontRegistrar(const QtFontRegistrar&) = delete;
    QtFontRegistrar& operator=(const QtFontRegistrar&) = delete;

    std::optional<FontRegistration> registerFont(const QString& key, const QByteArray& data) override;
    bool unregisterFont(const QString& key) override;
    int referenceCount(const QString& key) const override;
    QStringList families() const override;
    std::optional<FontRegistration> registeredFont(const QString& postScriptName) const override;

private:
    struct Entry {
        int fontId = -1;
        FontRegistration registration;
        int references = 0;
    };

    /// True when `candidate` would be drawn in place of (or instead of) a font registered under another key.
    bool clashes(const Entry& candidate) const;

    mutable std::mutex mutex_;
    QHash<QString, Entry> entries_;
};

} // namespace tarvilo
