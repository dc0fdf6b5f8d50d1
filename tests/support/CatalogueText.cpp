/*
 * Looks up one message id in the translation sources by streaming through each matching XML file
 * and stopping at the first hit.
 */
#include "support/CatalogueText.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace tarvilo::test {

QString catalogueText(const QString& language, const QString& key) {
    const QDir folder(QStringLiteral(TARVILO_SOURCE_DIR "/resources/translations"));
    for (const QString& name : folder.entryList({u"*_"_qs + language + u".ts"_qs})) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        QXmlStreamReader xml(&file);
        bool inMessage = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"message"_qs) {
                // Set anew at every message element, so a message with another id clears it and
                // its translation is passed over.
                inMessage = xml.attributes().value(u"id"_qs) == key;
            } else if (inMessage && xml.isStartElement() && xml.name() == u"translation"_qs) {
                return xml.readElementText();
            }
        }
    }
    // A key found in none of the files, or a language without files, ends here.
    return QString();
}

} // namespace tarvilo::test
