#pragma once

namespace tarvilo {

/// The two lists of the table-of-contents panel, in panel order.
enum class TableOfContentsTab { surah, juz };

} // namespace tarvilo
