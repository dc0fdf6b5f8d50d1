#pragma once

#include <QString>

namespace tarvilo::test {

/// The data tool's install of the real QUL export (TARVILO_QUL_EXPORT) as a built-in data root, copied to
/// `destination` (made if missing). The tool of the build tree `buildFolder` runs once for a given tool and
/// export: its output is kept under the build tree ("tests/real-data-root"), keyed by the tool's file and by
/// every file of the export, so later tests, in this process or another, copy it instead of installing again.
/// Empty when the copy is in place, else why not.
QString installRealDataRoot(const QString& buildFolder, const QString& destination);

/// The kept install itself, made now when there is none, for callers that copy single files from it: never
/// write below it. Empty with the reason in `why` when there is none (no export, no built tool, the tool
/// failed, no folder for it), or when another process's install went away as it was kept.
QString keptRealDataRoot(const QString& buildFolder, QString& why);

} // namespace tarvilo::test
