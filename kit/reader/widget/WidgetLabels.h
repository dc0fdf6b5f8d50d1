#pragma once

#include <QString>
#include <functional>

namespace tarvilo {

/// The widgets' texts, already localized by the widget host, and the functions that format the texts with
/// values; the content views hold no texts of their own.
struct WidgetLabels {
    QString continueTitle;
    /// The continue widget's position line from the surah name and the page.
    std::function<QString(const QString& surahName, qint64 page)> continueFrom;
    /// The continue widget's juz line.
    std::function<QString(qint64 juz)> juz;
    QString continueEmpty;
    QString dailyTitle;
    QString dailyEmpty;
    /// The khatam widget's title from the number of the khatam in progress.
    std::function<QString(qint64 khatam)> khatamTitle;
    /// The khatam widget's page line.
    std::function<QString(qint64 readPages, qint64 totalPages)> khatamPages;
    QString khatamEmpty;
};

} // namespace tarvilo
