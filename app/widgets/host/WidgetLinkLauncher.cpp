#include "host/WidgetLinkLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tarvilo::WidgetLinkLauncher {

QString applicationBeside(const QString& folder) {
    const QFileInfo program(QDir(folder).filePath(QStringLiteral("tarvilo")));
    return program.isFile() && program.isExecutable() ? program.absoluteFilePath() : QString();
}

bool open(const QUrl& url) {
    // The URL is one argument of a program started without a shell; the widgets form it from numbers only.
    const QString program = applicationBeside(QCoreApplication::applicationDirPath());
    if (!program.isEmpty() && QProcess::startDetached(program, {url.toString(QUrl::FullyEncoded)})) {
        return true;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace tarvilo::WidgetLinkLauncher
