#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace tarvilo {

struct MushafDataLocation;

/// Where the font of each mushaf page is on disk. Pages whose fonts have the same key share one font.
class MushafPageFontProvider {
public:
    virtual ~MushafPageFontProvider() = default;

    /// The font file of `page`, or none when the page has no font file on disk.
    virtual std::optional<QString> fontURL(qint64 page) const = 0;

    /// The key of `page`'s font: pages with equal keys share one registered font. The page itself unless a
    /// provider says otherwise.
    virtual qint64 fontKey(qint64 page) const { return page; }
};

/// The provider of an edition at `location`: the edition's single font file when it has one, else its
/// "Fonts" folder of per-page files. Looks at nothing on disk.
std::shared_ptr<const MushafPageFontProvider> mushafPageFontProvider(const MushafDataLocation& location);

} // namespace tarvilo
