#pragma once

#include "reader/mushaf/MushafPageFontProvider.h"

#include <utility>

namespace tarvilo {

/// One font file per page in one folder: "p" + the page number in decimal + ".ttf" (page 12: "p12.ttf").
struct DirectoryMushafPageFontProvider : MushafPageFontProvider {
    QString directory;

    explicit DirectoryMushafPageFontProvider(QString folder) : directory(std::move(folder)) {}

    /// "p<page>.ttf" in `directory` when such a file exists, else none.
    std::optional<QString> fontURL(qint64 page) const override;

    /// "p<page>.ttf".
    static QString fileName(qint64 page);
};

} // namespace tarvilo
