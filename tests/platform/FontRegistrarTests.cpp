#include "platform/FontRegistrar.h"
#include "support/FakeFontRegistrar.h"
#include "support/TestFonts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::TestFonts;

namespace {

/// A registrar that keeps the bytes each first registration of a key was given, as the text system keeps a
/// registered font's bytes for as long as the font stays.
class KeepingRegistrar : public test::FakeFontRegistrar {
public:
    std::optional<FontRegistration> registerFont(const QString& key, const QByteArray& data) override {
        if (referenceCount(key) == 0) {
            kept.insert(key, data);
        }
        return FakeFontRegistrar::registerFont(key, data);
    }

    QHash<QString, QByteArray> kept;
};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FontRegistrarTest, KeepsARegisteredFilesBytesInABufferOfTheirOwnSize) {
    // Sizes just over and well under a power of two: a buffer grown as it is read would be nearly twice
    // the font.
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a page font", fileBytes(TestFonts::pageFont(1))},
        {"just over a power of two", QByteArray(64 * 1024 + 1, 'f')},
        {"a few bytes", QByteArray("font")},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QString path = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".ttf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();

        KeepingRegistrar registrar;
        registrar.fontFamiliesByData.insert(c.bytes, {QStringLiteral("Family")});
        ASSERT_TRUE(registrar.registerFile(path).has_value());
        const QByteArray kept = registrar.kept.value(FontRegistrar::fileKey(path));
        EXPECT_EQ(kept, c.bytes);
        EXPECT_EQ(kept.capacity(), kept.size()) << "the registered bytes take no more than the file";

        // A second registration of the file adds a reference without reading it again.
        ASSERT_TRUE(registrar.registerFile(path).has_value());
        EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(path)), 2);
        EXPECT_EQ(registrar.kept.size(), 1);
    }
}

} // namespace
