#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/mushaf/MushafWordTable.h"

#include <QString>

namespace tarvilo {

/// A QUL export read as an import writes it: the dataset without its words (`dataset.words` stays empty),
/// the words by id in their compact table, and the layout database's own name.
struct QULParsedWords {
    MushafDataset dataset;
    MushafWordTable words;
    QString layoutName;
    /// False when a word was changed after it was handed over as read (a later row of the same name in the
    /// Uthmani file): what was handed over is then not the words.
    bool handedWordsKept = true;
};

} // namespace tarvilo
