#pragma once

#include "localization/LanguageChoice.h"
#include "platform/UserDefaults.h"

#include <QString>
#include <memory>

namespace tarvilo {

/// The application's own interface-language override: the list of language names under "AppleLanguages" in
/// its user defaults, most preferred first, stored as the bytes of a JSON array of strings. It takes effect
/// at the next launch; the running interface never changes.
class LanguagePreference {
public:
    /// "AppleLanguages".
    static const QString key;
    /// Stored values larger than this read as no override.
    static constexpr qsizetype maximumStoredSize = 4096;

    explicit LanguagePreference(std::shared_ptr<UserDefaults> defaults);

    /// The stored choice: the language code of the list's first entry when it is "id", "en" or "ar";
    /// `system` for anything else (nothing stored, not JSON bytes of a list of strings, an empty list, a
    /// foreign language, an oversized value). Reading never writes.
    LanguageChoice stored() const;
    /// Removes the override for `system`, else stores the one-element list of the choice's language.
    void store(LanguageChoice choice) const;

    /// The choice stored when the process started, read once from the application's user defaults at the
    /// first call and never again.
    static LanguageChoice atLaunch();

private:
    std::shared_ptr<UserDefaults> defaults_;
};

} // namespace tarvilo
