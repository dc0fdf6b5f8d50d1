#pragma once

#include <QString>

namespace tarvilo::test {

/// The real QUL export named by TARVILO_QUL_EXPORT, or empty when it is not available.
QString qulExportFolder();

/// The real translation in the translation service's wire format named by TARVILO_QURANENC_DATA (a folder
/// holding "translations/list/id" and "translation/sura/<key>/<n>"), or empty when it is not available.
QString quranEncFolder();

} // namespace tarvilo::test
