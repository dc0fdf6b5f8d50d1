#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <QString>

namespace tarvilo {

/// One ayah of an opened topic; identified by `ayah`.
struct TopicAyahItem {
    MushafAyahKey ayah;
    QString surahName;

    bool operator==(const TopicAyahItem&) const = default;
};

} // namespace tarvilo
