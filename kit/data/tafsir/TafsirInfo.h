#pragma once

#include "data/tafsir/TafsirTextFormat.h"

#include <QString>

namespace tarvilo {

/// One tafsir of the catalogue.
struct TafsirInfo {
    /// Primary key of the catalogue and the tafsir of every passage.
    QString id;
    /// Short display name for the tafsir chooser.
    QString name;
    /// Language code of the text.
    QString language;
    /// The title exactly as the QUL export names it.
    QString qulTitle;
    /// The tafsir's resource number at QUL.
    qint64 qulDownload = 0;
    TafsirTextFormat format = TafsirTextFormat::plain;
    /// Shown when the reader has chosen none.
    bool isDefault = false;

    bool operator==(const TafsirInfo&) const = default;
};

} // namespace tarvilo
