/*
 * Binds Ctrl+K to the search request that the focused scene publishes. The command and the lookup
 * use the same key, so both refer to the same published value.
 */
#include "search/SearchCommands.h"

#include "reader/search/SearchRequest.h"

namespace tarvilo {

SearchCommands::SearchCommands(FocusedScene& scene, QObject* parent)
    : QObject(parent), scene_(scene),
      open_(scene, QLatin1String(SearchRequest::focusKey), qtTrId("search.menu"),
            QKeySequence(Qt::CTRL | Qt::Key_K), [](QObject& value) {
                // A published object of another type gives null here, and the command then does
                // nothing.
                if (auto* request = qobject_cast<SearchRequest*>(&value)) {
                    request->open();
                }
            }) {}

SearchCommands::~SearchCommands() = default;

SearchRequest* SearchCommands::request() const {
    return scene_.value<SearchRequest>(QLatin1String(SearchRequest::focusKey));
}

} // namespace tarvilo
