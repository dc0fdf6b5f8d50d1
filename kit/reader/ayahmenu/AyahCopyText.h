#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "data/translation/TranslationVerse.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QString>

#include <memory>
#include <optional>

namespace tarvilo {

class MushafStore;
class TranslationStore;

/// The clipboard text of an ayah and the records it is made of: the Arabic text, the translation with its
/// footnotes, the reference line and the product name, separated by empty lines. The same in every interface
/// language.
class AyahCopyText {
public:
    AyahCopyText() = delete;

    /// One translated verse with the line that credits its source.
    struct Translation {
        TranslationVerse verse;
        /// The installed translation's attribution line.
        QString attribution;

        bool operator==(const Translation&) const = default;
    };

    /// The product name that ends every copied text.
    static QString appName();

    /// The text of `ayah`: its stored Arabic text unchanged, the verse of the installed translation chosen with
    /// `translation` preferred (none when not installed or missing), the reference line and the product name.
    /// None when the ayah or its surah cannot be read or is missing. Never throws.
    static std::optional<QString> text(MushafAyahKey ayah, MushafStore& store,
                                       const std::shared_ptr<TranslationStore>& translations,
                                       IndonesianTranslation translation) noexcept;

    /// The pieces joined by two line feeds: `arabic`; the verse text (followed by two line feeds and the
    /// footnotes when there are any); "QS. <surahName>: <ayah>", a line feed and the product name. Nothing is
    /// trimmed and nothing follows the product name.
    static QString compose(const QString& arabic, const QString& surahName, qint64 ayah,
                           const std::optional<Translation>& translation);
};

} // namespace tarvilo
