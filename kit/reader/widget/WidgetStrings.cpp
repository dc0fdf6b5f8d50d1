/*
 * Turns catalogue keys into widget texts with qtTrId. Fixed texts are looked up while the record
 * is built, whereas texts with numbers or names are stored as functions that run when a widget
 * needs them. Names and descriptions are chosen by widget kind.
 */
#include "reader/widget/WidgetStrings.h"

namespace tarvilo::WidgetStrings {

WidgetLabels labels(bool unavailable) {
    const QString unavailableText = unavailable ? qtTrId("widget.unavailable") : QString();
    // Captures locals by reference, so it must not outlive this call; the functions stored in the
    // result capture nothing and may.
    const auto emptyText = [&](const char* key) { return unavailable ? unavailableText : qtTrId(key); };
    WidgetLabels result;
    result.continueTitle = qtTrId("widget.continue.title");
    result.continueFrom = [](const QString& surahName, qint64 page) {
        // The page becomes a string first because the overload of arg() that fills several
        // placeholders at once takes strings.
        return qtTrId("widget.continue.from").arg(surahName, QString::number(page));
    };
    result.juz = [](qint64 juz) { return qtTrId("widget.continue.juz").arg(juz); };
    result.continueEmpty = emptyText("widget.continue.empty");
    result.dailyTitle = qtTrId("widget.daily.title");
    result.dailyEmpty = emptyText("widget.daily.empty");
    result.khatamTitle = [](qint64 khatam) { return qtTrId("widget.khatam.title").arg(khatam); };
    result.khatamPages = [](qint64 readPages, qint64 totalPages) {
        return qtTrId("widget.khatam.pages").arg(QString::number(readPages), QString::number(totalPages));
    };
    result.khatamEmpty = emptyText("widget.khatam.empty");
    return result;
}

QString displayName(WidgetKind kind) {
    switch (kind) {
    case WidgetKind::continueReading:
        return qtTrId("widget.continue.name");
    case WidgetKind::dailyAyah:
        return qtTrId("widget.daily.name");
    case WidgetKind::khatam:
        return qtTrId("widget.khatam.name");
    }
    // Reached only by a value outside the listed kinds; without a default case, compilers can warn
    // about an unhandled kind.
    return {};
}

QString description(WidgetKind kind) {
    switch (kind) {
    case WidgetKind::continueReading:
        return qtTrId("widget.continue.description");
    case WidgetKind::dailyAyah:
        return qtTrId("widget.daily.description");
    case WidgetKind::khatam:
        return qtTrId("widget.khatam.description");
    }
    return {};
}

} // namespace tarvilo::WidgetStrings
