#include "platform/QtFontRegistrar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

const QString kFontPath = QStringLiteral(TARVILO_SOURCE_DIR "/kit/design/fonts/ArefRuqaa-Bold.ttf");
const QString kFamily = QStringLiteral("Aref Ruqaa");

TEST(QtFontRegistrarTest, CountsReferencesByCanonicalPathAndRemovesTheFontWithTheLast) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString link = folder.filePath(QStringLiteral("link.ttf"));
    ASSERT_TRUE(QFile::link(kFontPath, link));

    QtFontRegistrar registrar;
    ASSERT_FALSE(registrar.families().contains(kFamily)) << "the test font must not be installed system-wide";

    const auto families = registrar.registerFile(kFontPath);
    ASSERT_TRUE(families.has_value());
    EXPECT_EQ(*families, QStringList{kFamily});
    EXPECT_TRUE(registrar.families().contains(kFamily));

    // The same file reached through a link is the same key: one more reference, not a second font.
    EXPECT_EQ(registrar.registerFile(link), families);
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(kFontPath)), 2);

    EXPECT_TRUE(registrar.unregisterFile(link));
    EXPECT_TRUE(registrar.families().contains(kFamily));
    EXPECT_TRUE(registrar.unregisterFile(kFontPath));
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(kFontPath)), 0);
    EXPECT_FALSE(registrar.families().contains(kFamily));
    EXPECT_FALSE(registrar.unregisterFile(kFontPath));
}

TEST(QtFontRegistrarTest, RejectsWhatIsNoFontWithoutCountingIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString garbage = folder.filePath(QStringLiteral("garbage.ttf"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a font at all");
    file.close();

    QtFontRegistrar registrar;
    EXPECT_FALSE(registrar.registerFile(garbage).has_value());
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(garbage)), 0);
    EXPECT_FALSE(registrar.registerFile(folder.filePath(QStringLiteral("missing.ttf"))).has_value());
    EXPECT_FALSE(registrar.registerFont(QStringLiteral("empty"), QByteArray()).has_value());
}

} // namespace
