#pragma once

#include "support/QULExportBuilder.h"

#include <QByteArray>
#include <QString>

namespace tarvilo::test {

/// The bytes written as the page font of `page`: small, different for every page and every `variant`.
QByteArray samplePageFont(qint64 page, int variant = 0);

/// Writes a complete export of the default edition into `folder`: the builder's seven files in `layout`
/// and one font per page of that layout at "font-qpc-v1/x/p<page>.ttf" (samplePageFont).
void writeDefaultEditionExport(const QString& folder,
                               QULExportBuilder::Layout layout = QULExportBuilder::Layout::twoPages);

/// Writes to `path` an allowlist document that accepts exactly the source files `exportFolder` holds now.
void writeAllowlistFor(const QString& exportFolder, const QString& path);

} // namespace tarvilo::test
