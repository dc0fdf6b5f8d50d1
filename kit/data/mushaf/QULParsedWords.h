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
};

} // namespace tarvilo
