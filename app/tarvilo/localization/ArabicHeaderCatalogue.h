#pragma once

#include <QString>

namespace tarvilo {

/// Texts that always come in Arabic whatever the interface language, looked up by key in the Arabic
/// catalogue, which is loaded on its own (never installed) once per path. Safe on any thread.
class ArabicHeaderCatalogue {
public:
    ArabicHeaderCatalogue() = delete;

    /// The application's compiled Arabic catalogue.
    static QString defaultPath();

    /// The text of `key` in the catalogue at `cataloguePath`; the key itself when the catalogue lacks it.
    /// When the catalogue cannot be loaded, the key's text in the interface language (the key itself when
    /// missing there too).
    static QString text(const QString& key, const QString& cataloguePath);
};

} // namespace tarvilo
