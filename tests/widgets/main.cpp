/*
 * Runs the widget tests under one QApplication, with the Indonesian localization installed before
 * they start.
 */
#include "platform/Localization.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    tarvilo::Localization::install(application, QStringLiteral("id"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
