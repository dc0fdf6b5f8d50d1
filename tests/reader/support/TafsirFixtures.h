#pragma once

#include "data/tafsir/TafsirModels.h"

#include <QString>

namespace tarvilo::test {

/// The source record of tafsir `resource` with made-up file name, digest and import time.
TafsirSourceRecord placeholderTafsirSource(const QString& resource);

} // namespace tarvilo::test
