#pragma once

#include "data/translation/IndonesianTranslation.h"

namespace tarvilo {

/// One installed translation offered to the user; views list choices by `id`.
struct TranslationChoice {
    IndonesianTranslation kind;

    QString id() const { return kind.key(); }
    QString name() const { return kind.shortName(); }

    bool operator==(const TranslationChoice& other) const { return kind == other.kind; }
};

} // namespace tarvilo
