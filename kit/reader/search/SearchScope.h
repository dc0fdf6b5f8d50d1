#pragma once

#include <array>

namespace tarvilo {

/// Where a query looks: everywhere, only the Arabic text, only the translation, only references and surah
/// names, or only Arabic roots. The order is the order of the scope buttons.
enum class SearchScope { all, arabic, translation, surahAndAyah, root };

inline constexpr std::array<SearchScope, 5> allSearchScopes{SearchScope::all, SearchScope::arabic,
                                                            SearchScope::translation,
                                                            SearchScope::surahAndAyah, SearchScope::root};

} // namespace tarvilo
