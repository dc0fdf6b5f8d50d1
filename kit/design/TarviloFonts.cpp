/*
 * Collects the font files of one Qt resource folder and hands each to a font registrar.
 * registerAll() runs the whole path once per process: fontPaths() resolves and lists the folder,
 * and registerFonts() passes the sorted paths on in that order.
 */
#include "design/TarviloFonts.h"

#include "platform/FontRegistrar.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <mutex>

namespace tarvilo {

std::optional<QString> TarviloFonts::directoryPath() {
    const QString path = QString::fromLatin1(directory);
    if (!QFileInfo(path).isDir()) {
        return std::nullopt;
    }
    return path;
}

QStringList TarviloFonts::fontPaths() {
    const auto folder = directoryPath();
    return folder ? fontPaths(*folder) : QStringList();
}

QStringList TarviloFonts::fontPaths(const QString& folder) {
    const QDir dir(folder);
    QStringList names;
    for (const QString& name :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort)) {
        // suffix() is the text after the last dot, so "Name.v2.TTF" yields "ttf" and is kept,
        // while a name without a dot yields an empty suffix and is dropped.
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix == QLatin1String("ttf") || suffix == QLatin1String("otf")) {
            names.append(name);
        }
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    QStringList paths;
    for (const QString& name : names) {
        paths.append(dir.filePath(name));
    }
    return paths;
}

bool TarviloFonts::registerFonts(FontRegistrar& registrar, const QStringList& paths) {
    bool allRegistered = true;
    for (const QString& path : paths) {
        if (!registrar.registerFile(path)) {
            // Carries on after a rejection, so one bad file does not keep the later ones from
            // being registered. An empty list returns true.
            allRegistered = false;
        }
    }
    return allRegistered;
}

bool TarviloFonts::registerAll() {
    static std::once_flag once;
    static bool registration = false;
    // Threads that arrive during the first call wait here until it ends, so `registration` is
    // written before anyone reads it.
    std::call_once(once, [] { registration = registerFonts(FontRegistrar::shared(), fontPaths()); });
    return registration;
}

} // namespace tarvilo
