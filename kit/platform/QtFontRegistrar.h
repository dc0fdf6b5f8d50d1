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
    std::optional<QString> familyForPostScriptName(const QString& postScriptName) const override;

private:
    struct Entry {
        int fontId = -1;
        FontRegistration registration;
        /// The OS/2 weight class (100 to 900) and whether the face is italic or oblique: what Qt's font
        /// matching tells faces of one family apart by.
        int weight = 0;
        bool slanted = false;
        int references = 0;
    };

    /// True when `candidate` would be drawn in place of (or instead of) a font registered under another key.
    bool clashes(const Entry& candidate) const;

    mutable std::mutex mutex_;
    QHash<QString, Entry> entries_;
};

} // namespace tarvilo
