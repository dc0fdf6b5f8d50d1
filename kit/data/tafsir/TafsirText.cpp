/*
 * Turns a stored tafsir text into paragraph blocks, and derives the plain text from those same
 * blocks so that both forms split alike.
 */
#include "data/tafsir/TafsirText.h"

#include "data/surahinfo/SurahInfoHTML.h"

#include <QStringList>

namespace tarvilo {

std::vector<SurahInfoBlock> TafsirText::blocks(const QString& text, TafsirTextFormat format) {
    if (format == TafsirTextFormat::html) {
        return SurahInfoHTML::parse(text);
    }
    std::vector<SurahInfoBlock> result;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return of a CRLF line end, so "a\r\n\r\nb" gives two
        // paragraphs.
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            result.push_back(SurahInfoBlock::paragraph({SurahInfoRun(trimmed)}));
        }
    }
    return result;
}

QString TafsirText::plainText(const QString& text, TafsirTextFormat format) {
    QStringList texts;
    for (const SurahInfoBlock& block : blocks(text, format)) {
        texts.append(block.plainText());
    }
    return texts.join(QStringLiteral("\n\n"));
}

} // namespace tarvilo
