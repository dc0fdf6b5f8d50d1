#pragma once

#include <QString>

namespace tarvilo::test {

/// The real QUL export named by TARVILO_QUL_EXPORT, or empty when it is not available.
QString qulExportFolder();

} // namespace tarvilo::test
