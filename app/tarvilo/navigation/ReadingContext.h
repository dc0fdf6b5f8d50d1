#pragma once

#include "reader/navigation/TableOfContents.h"

#include <memory>

namespace tarvilo {

class MushafStore;

/// What outside requests are resolved against: the active edition's store and its table of contents.
struct ReadingContext {
    std::shared_ptr<MushafStore> store;
    TableOfContents contents;
};

} // namespace tarvilo
