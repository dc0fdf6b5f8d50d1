#pragma once

#include "data/mushaf/MushafModels.h"

#include <QString>

namespace tarvilo {

/// What a QUL export read yields: the dataset an import writes and the layout database's own name (from its
/// "info" table; empty when it has none).
struct QULParsed {
    MushafDataset dataset;
    QString layoutName;
};

} // namespace tarvilo
