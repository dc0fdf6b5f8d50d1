/*
 * Turns an entry into a word-wrapped label holding one text for the widget's kind. Each kind has
 * its own empty text, used when the snapshot is absent or lacks the part that kind shows. The
 * family does not affect the result.
 */
#include "host/WidgetContent.h"

#include "host/WidgetStrings.h"

#include <QLabel>

namespace tarvilo::WidgetContent {

QWidget* make(WidgetKind kind, WidgetFamily, const SnapshotEntry& entry, QWidget* parent) {
    const WidgetLabels labels = WidgetStrings::labels();
    QString text;
    switch (kind) {
    case WidgetKind::continueReading:
        text = entry.snapshot && entry.snapshot->lastRead
                   ? labels.continueFrom(entry.snapshot->lastRead->surahName, entry.snapshot->lastRead->page)
                   : labels.continueEmpty;
        break;
    case WidgetKind::dailyAyah:
        text = entry.dailyAyah() ? entry.dailyAyah()->reference() : labels.dailyEmpty;
        break;
    case WidgetKind::khatam:
        text = entry.snapshot && entry.snapshot->khatam
                   ? labels.khatamPages(entry.snapshot->khatam->readPages, entry.snapshot->khatam->totalPages)
                   : labels.khatamEmpty;
        break;
    }
    auto* label = new QLabel(text, parent);
    // Plain text stops QLabel from guessing the format and reading markup into a name or
    // reference.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace tarvilo::WidgetContent
