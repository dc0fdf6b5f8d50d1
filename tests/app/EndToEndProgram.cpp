/*
 * Sets up end-to-end runs and gives tests two views of the reader: the page shown and the position
 * stored.
 */
#include "EndToEndProgram.h"

#include "reader/mushaf/MushafNumerals.h"

#include <gtest/gtest.h>

namespace tarvilo::test {

void EndToEndProgram::prepare() {
    if (const std::optional<QString> reason = DesktopHarness::unavailableReason()) {
        GTEST_SKIP() << reason->toStdString();
    }
    QString why;
    program = DesktopHarness::installedProgram(QStringLiteral(TARVILO_BINARY_DIR), true, why);
    if (program.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    // Made last, so a skip for either earlier reason leaves `desktop` null.
    desktop = std::make_unique<DesktopHarness>();
    if (!desktop->error().isEmpty()) {
        GTEST_SKIP() << "no desktop: " << desktop->error().toStdString();
    }
}

AccessibleQuery EndToEndProgram::page(qint64 number) {
    AccessibleQuery query;
    query.name = MushafNumerals::arabicIndic(number);
    return query;
}

std::optional<LastReadPosition> EndToEndProgram::storedLastRead(const DesktopHarness& desktop) {
    const std::optional<QByteArray> record = desktop.readSetting(u"reading.lastRead.v1"_qs);
    // No stored record gives an empty result instead of a parse attempt.
    return record ? LastReadPosition::fromJson(*record) : std::nullopt;
}

} // namespace tarvilo::test
