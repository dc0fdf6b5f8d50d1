/*
 * Counts a dataset's words and spans in one pass for the import report.
 */
#include "data/tajweed/TajweedModels.h"

namespace tarvilo {

TajweedImportSummary TajweedImportSummary::of(const TajweedDataset& dataset) {
    TajweedImportSummary summary;
    summary.words = static_cast<qint64>(dataset.words.size());
    for (const TajweedWord& word : dataset.words) {
        if (!word.spans.empty()) {
            ++summary.taggedWords;
        }
        summary.spans += static_cast<qint64>(word.spans.size());
        for (const TajweedSpan& span : word.spans) {
            // The first span of a class creates its entry at zero before the increment, so the map
            // needs no filling beforehand.
            ++summary.spansByClass[toRawValue(span.sourceClass)];
        }
    }
    return summary;
}

} // namespace tarvilo
