#pragma once

#include "data/mushaf/QULSourceFiles.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tarvilo::test {

/// Writes small but realistic QUL export files: Al-Fatihah and the first five ayahs of Al-Baqarah (12 ayahs,
/// 77 words, each ayah ending with its end-marker word), one juz and two hizb, in one of two page layouts
/// that share the five shared files. Tests write an export, then damage one file at a time.
class QULExportBuilder {
public:
    /// Two page layouts of the same words.
    enum class Layout {
        /// Two pages: page 1 a surah-name line and seven ayah lines, page 2 a surah-name line, a basmalah
        /// and six ayah lines. Lines without words store their word ids as '' (as real exports do).
        twoPages,
        /// Three pages with different line breaks and glyph codes; lines without words store NULL.
        threePages,
    };

    struct Word {
        qint64 id;
        qint64 surah;
        qint64 ayah;
        qint64 position;
        QString text;
        QString location() const;
    };

    struct Line {
        qint64 page;
        qint64 line;
        QString type;
        bool centered;
        qint64 firstWordId; // 0 on lines without words
        qint64 lastWordId;
        qint64 surah; // 0 when the line names no surah
    };

    static constexpr qint64 surahCount = 2;
    static constexpr qint64 ayahCount = 12;
    static constexpr qint64 wordCount = 77;

    /// Every word in id order.
    static const std::vector<Word>& words();
    /// The words of one ayah, by position (Uthmani texts).
    static QStringList ayahWords(qint64 surah, qint64 ayah);
    static std::vector<Line> lines(Layout layout);
    /// The glyph code written for a word in a layout: one code point per word, numbered per page.
    static QString glyphCode(Layout layout, qint64 wordId);
    static QString layoutName(Layout layout);
    /// The layout a sample export of `edition` is written in: Madinah 1405 two pages, the others three.
    static Layout layoutOf(MushafLayoutEdition edition);

    /// Writes all seven files.
    static void write(const QULSourceFiles& files, Layout layout = Layout::twoPages);
    /// Writes the five shared files.
    static void writeShared(const QULSourceFiles& files);
    /// Writes the layout database and the glyph-code file.
    static void writeEdition(const QULSourceFiles& files, Layout layout);

    // Damaging a written file.

    /// Rewrites a JSON file after `edit` changed its top-level object.
    static void editJson(const QString& path, const std::function<void(QJsonObject&)>& edit);
    /// Rewrites one row (member `key`) of a JSON file.
    static void editRow(const QString& path, const QString& key,
                        const std::function<void(QJsonObject&)>& edit);
    /// Runs an SQL script on a written layout database.
    static void executeSql(const QString& databasePath, const QString& sql);
    static void writeBytes(const QString& path, const QByteArray& bytes);
};

} // namespace tarvilo::test
