/*
 * Maps the reader's edition to the layout edition and back, one switch for each direction, so a
 * new edition needs a case in both.
 */
#include "reader/MushafEdition.h"

namespace tarvilo {

MushafLayoutEdition MushafEdition::layoutEdition() const {
    switch (value_) {
    case madinah1405:
        return MushafLayoutEdition::madinah1405;
    case madinah1441:
        return MushafLayoutEdition::madinah1441;
    case indopak15:
        return MushafLayoutEdition::indopak15;
    }
    // Reached only if value_ holds none of the named cases; without a default label, compilers can
    // warn about a forgotten one.
    return MushafLayoutEdition::madinah1405;
}

MushafEdition MushafEdition::from(MushafLayoutEdition edition) {
    switch (edition) {
    case MushafLayoutEdition::madinah1405:
        return madinah1405;
    case MushafLayoutEdition::madinah1441:
        return madinah1441;
    case MushafLayoutEdition::indopak15:
        return indopak15;
    }
    return madinah1405;
}

} // namespace tarvilo
