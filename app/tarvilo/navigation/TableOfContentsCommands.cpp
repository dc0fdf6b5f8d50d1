/*
 * Binds one titled shortcut to whatever object the focused scene publishes under
 * TableOfContentsModel::focusKey: the command receives it as a plain QObject and toggles it only
 * when the cast to the model succeeds.
 */
#include "navigation/TableOfContentsCommands.h"

#include "navigation/TableOfContentsModel.h"

namespace tarvilo {

TableOfContentsCommands::TableOfContentsCommands(FocusedScene& scene, QObject* parent)
    : QObject(parent), scene_(scene),
      toggle_(scene, TableOfContentsModel::focusKey, qtTrId("toc.title"), QKeySequence(Qt::CTRL | Qt::Key_L),
              [](QObject& value) {
                  if (auto* model = qobject_cast<TableOfContentsModel*>(&value)) {
                      model->toggle();
                  }
              }) {}

TableOfContentsCommands::~TableOfContentsCommands() = default;

TableOfContentsModel* TableOfContentsCommands::navigation() const {
    return scene_.value<TableOfContentsModel>(TableOfContentsModel::focusKey);
}

} // namespace tarvilo
