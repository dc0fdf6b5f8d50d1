#pragma once

#include <QString>
#include <QUrl>

namespace tarvilo {

/// Opens a widget's link in the application: the `tarvilo` program beside this one is started with the URL
/// as its one argument (a running application takes it over), else the desktop opens the URL with the
/// scheme's handler.
namespace WidgetLinkLauncher {

/// The `tarvilo` program in `folder`, when it is an executable file there; empty otherwise.
QString applicationBeside(const QString& folder);

/// Opens `url`; false when neither way started.
bool open(const QUrl& url);

} // namespace WidgetLinkLauncher

} // namespace tarvilo
