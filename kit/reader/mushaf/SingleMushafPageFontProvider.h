#pragma once

#include "reader/mushaf/MushafPageFontProvider.h"

#include <utility>

namespace tarvilo {

/// One font file for every page; all pages share key 0.
struct SingleMushafPageFontProvider : MushafPageFontProvider {
    QString url;

    explicit SingleMushafPageFontProvider(QString file) : url(std::move(file)) {}

    /// `url` for every page when a file exists there, else none.
    std::optional<QString> fontURL(qint64 page) const override;
    /// 0 for every page.
    qint64 fontKey(qint64 page) const override;
};

} // namespace tarvilo
