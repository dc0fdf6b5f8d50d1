/*
 * Converts kinds to and from text, prepares roots for display and search, and counts a finished
 * dataset. The text form of a kind links the importer's records to the store's rows.
 */
#include "data/morphology/MorphologyModels.h"

#include "data/text/ArabicText.h"

namespace tarvilo {

// These strings are written to the store's kind column, so changing one makes existing rows
// unreadable as that kind.
QString toRawValue(MorphologyKind kind) {
    switch (kind) {
    case MorphologyKind::root:
        return QStringLiteral("root");
    case MorphologyKind::lemma:
        return QStringLiteral("lemma");
    case MorphologyKind::stem:
        return QStringLiteral("stem");
    }
    return {};
}

std::optional<MorphologyKind> morphologyKindFromRawValue(const QString& rawValue) {
    // Searching through toRawValue keeps both directions in step.
    for (const MorphologyKind kind : allMorphologyKinds) {
        if (toRawValue(kind) == rawValue) {
            return kind;
        }
    }
    return std::nullopt;
}

std::vector<QString> MorphologyRoot::letters() const {
    std::vector<QString> pieces;
    QString piece;
    for (const QChar c : arabicTrilateral) {
        if (c.isSpace()) {
            // Skips runs of white space and leading space: "k  t b" gives k, t, b.
            if (!piece.isEmpty()) {
                pieces.push_back(piece);
                piece.clear();
            }
        } else {
            piece += c;
        }
    }
    // The last piece has no white space after it to close it.
    if (!piece.isEmpty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

QString MorphologyRoot::searchKey() const {
    return compactSearchKey(arabicTrilateral);
}

QString MorphologyRoot::compactSearchKey(const QString& text) {
    return ArabicText::searchKey(text).remove(QLatin1Char(' '));
}

MorphologyImportSummary MorphologyImportSummary::of(const MorphologyDataset& dataset) {
    MorphologyImportSummary summary;
    summary.roots = static_cast<qint64>(dataset.roots.size());
    summary.lemmas = static_cast<qint64>(dataset.lemmas.size());
    summary.stems = static_cast<qint64>(dataset.stems.size());
    summary.words = static_cast<qint64>(dataset.words.size());
    for (const MorphologyWordLink& link : dataset.words) {
        // Adds one per word, so words sharing a root each count.
        summary.rootLinks += link.rootId ? 1 : 0;
        summary.lemmaLinks += link.lemmaId ? 1 : 0;
        summary.stemLinks += link.stemId ? 1 : 0;
    }
    return summary;
}

} // namespace tarvilo
