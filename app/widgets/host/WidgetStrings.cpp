/*
 * Fills the record of texts the widgets draw. The container's state is settled once per record and
 * affects only the texts for empty widgets. Plain texts are translated at once, whereas those with
 * numbers are stored as functions that translate and format when called.
 */
#include "host/WidgetStrings.h"

#include "reader/widget/TarviloAppGroup.h"

#include <QLocale>

namespace tarvilo::WidgetStrings {

WidgetLabels labels() {
    const bool resolves = TarviloAppGroup::containerDirectory(TarviloAppGroup::mainBundle(),
                                                              TarviloAppGroup::entitledGroups(),
                                                              TarviloAppGroup::dataFolder())
                              .has_value();
    return labels(resolves);
}

WidgetLabels labels(bool containerResolves) {
    const QString unavailable = containerResolves ? QString() : qtTrId("widget.unavailable");
    // Captures a local by reference, so it must not be stored in the record; the functions kept
    // there capture nothing and can outlive this call.
    const auto emptyText = [&unavailable](const char* key) {
        return unavailable.isEmpty() ? qtTrId(key) : unavailable;
    };
    WidgetLabels labels;
    labels.continueTitle = qtTrId("widget.continue.title");
    // The two-argument arg() fills both places in one pass, so a "%2" inside the surah name would
    // not be taken for a placeholder.
    labels.continueFrom = [](const QString& surahName, qint64 page) {
        return qtTrId("widget.continue.from").arg(surahName, QLocale().toString(page));
    };
    labels.juz = [](qint64 juz) { return qtTrId("widget.continue.juz").arg(QLocale().toString(juz)); };
    labels.continueEmpty = emptyText("widget.continue.empty");
    labels.dailyTitle = qtTrId("widget.daily.title");
    labels.dailyEmpty = emptyText("widget.daily.empty");
    labels.khatamTitle = [](qint64 khatam) { return qtTrId("widget.khatam.title").arg(QLocale().toString(khatam)); };
    labels.khatamPages = [](qint64 readPages, qint64 totalPages) {
        return qtTrId("widget.khatam.pages").arg(QLocale().toString(readPages), QLocale().toString(totalPages));
    };
    labels.khatamEmpty = emptyText("widget.khatam.empty");
    return labels;
}

} // namespace tarvilo::WidgetStrings
