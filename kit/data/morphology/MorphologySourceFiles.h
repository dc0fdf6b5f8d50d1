#pragma once

#include <QString>
#include <vector>

namespace tarvilo {

/// The three morphology databases of a QUL export folder (roots, lemmas, stems). The paths are set whether
/// or not the files exist.
struct MorphologySourceFiles {
    static inline const QString rootPath = QStringLiteral("morphology-word-root/word-root.db");
    static inline const QString lemmaPath = QStringLiteral("morphology-word-lemma/word-lemma.db");
    static inline const QString stemPath = QStringLiteral("morphology-word-stem/word-stem.db");

    QString root;
    QString lemma;
    QString stem;

    MorphologySourceFiles(QString root, QString lemma, QString stem)
        : root(std::move(root)), lemma(std::move(lemma)), stem(std::move(stem)) {}
    explicit MorphologySourceFiles(const QString& directory);

    /// Those of root, lemma and stem (in this order) that are readable files.
    std::vector<QString> readable() const;

    bool operator==(const MorphologySourceFiles&) const = default;
};

} // namespace tarvilo
