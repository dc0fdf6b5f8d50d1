#pragma once

#include "platform/FontRegistrar.h"

#include <QHash>

namespace tarvilo::test {

/// A font registrar that keeps its registrations in memory. Fonts are "parsed" by the test: bytes listed in
/// `fontFamiliesByData` register with those families, any other bytes are rejected. The PostScript name is
/// the one in `postScriptNamesByData`, else the first family without spaces.
class FakeFontRegistrar : public FontRegistrar {
public:
    /// Families installed on the pretend system.
    QStringList systemFamilies;
    /// The families that a font made of these bytes provides.
    QHash<QByteArray, QStringList> fontFamiliesByData;
    /// The PostScript name of a font made of these bytes, where it is not the default.
    QHash<QByteArray, QString> postScriptNamesByData;
    /// Every key passed to registerFont, in call order.
    QStringList registerCalls;
    /// Every key passed to unregisterFont, in call order.
    QStringList unregisterCalls;

    std::optional<FontRegistration> registerFont(const QString& key, const QByteArray& data) override;
    bool unregisterFont(const QString& key) override;
    int referenceCount(const QString& key) const override;
    QStringList families() const override;
    std::optional<FontRegistration> registeredFont(const QString& postScriptName) const override;

private:
    struct Entry {
        FontRegistration registration;
        int references = 0;
    };
    QHash<QString, Entry> entries_;
};

} // namespace tarvilo::test
