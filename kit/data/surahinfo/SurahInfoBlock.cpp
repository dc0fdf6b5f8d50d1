/*
 * Flattens a block to its bare text: a list is handled first, item by item, and the other kinds
 * join their runs, dropping the bold and italic marks.
 */
#include "data/surahinfo/SurahInfoBlock.h"

#include <QStringList>

namespace tarvilo {

namespace {

QString joinedRuns(const std::vector<SurahInfoRun>& runs) {
    QString text;
    for (const SurahInfoRun& run : runs) {
        text += run.text;
    }
    return text;
}

} // namespace

QString SurahInfoBlock::plainText() const {
    if (const auto* list = std::get_if<List>(&value)) {
        QStringList items;
        for (const std::vector<SurahInfoRun>& item : list->items) {
            items.append(joinedRuns(item));
        }
        return items.join(QLatin1Char('\n'));
    }
    return std::visit(
        [](const auto& block) {
            // The visitor must compile for a list too, which has no `runs`; hence the second
            // branch.
            if constexpr (requires { block.runs; }) {
                return joinedRuns(block.runs);
            } else {
                return QString();
            }
        },
        value);
}

} // namespace tarvilo
