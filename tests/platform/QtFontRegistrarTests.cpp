/*
 * Exercises QtFontRegistrar with real font files: reference counting, drawing from the registered
 * bytes, refusing a font that clashes with a registered one, reading a face's name, weight and
 * slant, and rejecting data that is no font. Each registration is checked from two sides, the
 * returned FontRegistration and what families(), registeredFont() and referenceCount() report
 * afterwards. Registrations must be balanced by as many removals before a family disappears. The
 * tests use fonts from the source tree, so those files have to be present, and anything a test
 * changes or damages lies in a temporary folder.
 */
#include "platform/OpenTypeNameTable.h"
#include "platform/QtFontRegistrar.h"
#include "support/TestFonts.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QRawFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::TestFonts;

namespace {

// The macro and the path are joined as adjacent literals, so TARVILO_SOURCE_DIR must expand to a
// string literal.
const QString kFontPath = QStringLiteral(TARVILO_SOURCE_DIR "/kit/design/fonts/ArefRuqaa-Bold.ttf");
const QString kFamily = QStringLiteral("Aref Ruqaa");

// Replaces whatever the file held. A failed ASSERT_TRUE returns from this helper only, so the
// calling test is marked as failed but carries on. The file is closed when the function returns,
// so the registrar can read the bytes afterwards.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(QtFontRegistrarTest, CountsReferencesByCanonicalPathAndRemovesTheFontWithTheLast) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString link = folder.filePath(QStringLiteral("link.ttf"));
    ASSERT_TRUE(QFile::link(kFontPath, link));

    QtFontRegistrar registrar;
    // Without this precondition the later checks on families() would prove nothing, since the
    // family would be listed with or without the registrar.
    ASSERT_FALSE(registrar.families().contains(kFamily)) << "the test font must not be installed system-wide";

    const auto first = registrar.registerFile(kFontPath);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, (FontRegistration{QStringLiteral("ArefRuqaa-Bold"), {kFamily}, 700, false, false}));
    EXPECT_TRUE(registrar.families().contains(kFamily));

    // The same file reached through a link is the same key: one more reference, not a second font.
    const auto second = registrar.registerFile(link);
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->alreadyRegistered);
    EXPECT_EQ(second->postScriptName, first->postScriptName);
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(kFontPath)), 2);

    // The count goes 2, 1, 0: removing the link's reference leaves the family listed, and only
    // removing the second one takes it away. Which of the two paths is given does not matter,
    // because both lead to the same key.
    EXPECT_TRUE(registrar.unregisterFile(link));
    EXPECT_TRUE(registrar.families().contains(kFamily));
    EXPECT_TRUE(registrar.unregisterFile(kFontPath));
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(kFontPath)), 0);
    EXPECT_FALSE(registrar.families().contains(kFamily));
    EXPECT_FALSE(registrar.registeredFont(QStringLiteral("ArefRuqaa-Bold")).has_value());
    // With no reference left there is nothing to remove, which is reported as false and does not
    // push the count below zero.
    EXPECT_FALSE(registrar.unregisterFile(kFontPath));
}

TEST(QtFontRegistrarTest, DrawsFromTheRegisteredBytesWhateverHappensToTheFileLater) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("p1.ttf"));
    // A copy, because the file is overwritten below and the shared test font must stay intact.
    ASSERT_TRUE(QFile::copy(TestFonts::pageFont(1), path));

    QtFontRegistrar registrar;
    const auto registration = registrar.registerFile(path);
    ASSERT_TRUE(registration.has_value());
    EXPECT_EQ(registration->postScriptName, TestFonts::pagePostScriptName(1));
    EXPECT_EQ(registration->family(), TestFonts::pageFamily(1));
    const auto found = registrar.registeredFont(TestFonts::pagePostScriptName(1));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->family(), TestFonts::pageFamily(1));
    EXPECT_EQ(found->weight, 400);

    // Another font now lies at the path: the registered font is still the one drawn, and registering the
    // path again only adds a reference to it.
    writeFile(path, "replaced");
    QFont font(TestFonts::pageFamily(1));
    font.setStyleStrategy(QFont::NoFontMerging);
    // QFontInfo reports the family that was matched, not the one asked for, so a lost registration
    // would show up here as a fallback family.
    EXPECT_EQ(QFontInfo(font).family(), TestFonts::pageFamily(1));
    // Succeeds although the file now holds the text "replaced", which shows that a key still in
    // use is not judged by the file's present content.
    const auto again = registrar.registerFile(path);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->alreadyRegistered);
    EXPECT_EQ(again->family(), TestFonts::pageFamily(1));

    // Two registrations were made under this path, so two removals are needed before the family
    // goes.
    EXPECT_TRUE(registrar.unregisterFile(path));
    EXPECT_TRUE(registrar.unregisterFile(path));
    EXPECT_FALSE(registrar.families().contains(TestFonts::pageFamily(1)));
    // The key is free again, so this time the content on disk decides.
    EXPECT_FALSE(registrar.registerFile(path).has_value()) << "the replacement is no font";
}

// Two different files are two different keys, so the reference count cannot catch this clash: the
// registrar has to compare the fonts themselves. Sharing a family is allowed as long as the weight
// differs.
TEST(QtFontRegistrarTest, RefusesAFontThatWouldBeDrawnInPlaceOfAnotherFile) {
    struct Case {
        const char* name;
        QString first;
        QString second;
        // Whether the second file may be registered while the first one still is.
        bool secondAccepted;
    };
    const QString designFonts = QStringLiteral(TARVILO_SOURCE_DIR "/kit/design/fonts/");
    const Case cases[] = {
        {"the same font in another file", TestFonts::pageFont(1), TestFonts::pageFont(1), false},
        {"another family", TestFonts::pageFont(1), TestFonts::pageFont(2), true},
        {"another weight of the same family", designFonts + QStringLiteral("PlusJakartaSans-Regular.ttf"),
         designFonts + QStringLiteral("PlusJakartaSans-Bold.ttf"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString first = folder.filePath(QStringLiteral("first.ttf"));
        const QString second = folder.filePath(QStringLiteral("second.ttf"));
        ASSERT_TRUE(QFile::copy(c.first, first));
        ASSERT_TRUE(QFile::copy(c.second, second));

        QtFontRegistrar registrar;
        const auto kept = registrar.registerFile(first);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(registrar.registerFile(second).has_value(), c.secondAccepted);
        // A refusal must not leave a count behind, or a later removal would act on a font that was
        // never added.
        EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(second)), c.secondAccepted ? 1 : 0);
        // Whatever happened to the second file, the first font must still be found under its
        // PostScript name with its own family and weight.
        const auto found = registrar.registeredFont(kept->postScriptName);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->family(), kept->family());
        EXPECT_EQ(found->weight, kept->weight);

        // The results are ignored on purpose: in the refused case the second file has no
        // registration to remove.
        registrar.unregisterFile(first);
        registrar.unregisterFile(second);
        EXPECT_FALSE(registrar.families().contains(kept->family())) << "nothing is left behind";
    }
}

// The expected values come from the font's own tables, read through QRawFont, so a font can be
// added to the list without writing down its name or weight.
TEST(QtFontRegistrarTest, ReadsTheNameWeightAndSlantAFaceOfTheFileReports) {
    const QString fonts = QStringLiteral(TARVILO_SOURCE_DIR "/kit/design/fonts/");
    const QStringList files = {fonts + u"ArefRuqaa-Bold.ttf"_qs,
                               fonts + u"PlusJakartaSans-Regular.ttf"_qs,
                               fonts + u"PlusJakartaSans-ExtraBold.ttf"_qs,
                               TestFonts::pageFont(1),
                               TestFonts::pageFont(2),
                               TestFonts::colourFont(1),
                               TestFonts::amiriQuran()};
    for (const QString& file : files) {
        // Only this font may be absent; any other missing file fails the test when it is opened.
        if (file == TestFonts::amiriQuran() && !QFile::exists(file)) {
            continue;
        }
        QFile font(file);
        ASSERT_TRUE(font.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = font.readAll();
        const QRawFont face(bytes, 12);
        ASSERT_TRUE(face.isValid()) << file.toStdString();
        const QByteArray os2 = face.fontTable("OS/2");
        ASSERT_GE(os2.size(), 64) << file.toStdString();

        QtFontRegistrar registrar;
        // The registrar gets the same bytes as the raw face, with the path serving as the key,
        // which must be given again to unregisterFont().
        const std::optional<FontRegistration> registration = registrar.registerFont(file, bytes);
        ASSERT_TRUE(registration.has_value()) << file.toStdString();
        EXPECT_EQ(registration->postScriptName, OpenTypeNameTable::postScriptName(face.fontTable("name")))
            << file.toStdString();
        // OpenType stores numbers with the high byte first, and the weight class lies at offset 4.
        // The bytes 0x02 0xBC give 2 * 256 + 188 = 700. The casts matter where char is signed:
        // 0xBC would otherwise become -68 and spoil the result.
        const int weight = (static_cast<unsigned char>(os2[4]) << 8) | static_cast<unsigned char>(os2[5]);
        EXPECT_EQ(registration->weight, weight) << file.toStdString();
        // An oblique face counts as italic too, since anything but the normal style does.
        EXPECT_EQ(registration->italic, face.style() != QFont::StyleNormal) << file.toStdString();
        registrar.unregisterFont(file);
    }
}

TEST(QtFontRegistrarTest, RejectsWhatIsNoFontWithoutCountingIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString garbage = folder.filePath(QStringLiteral("garbage.ttf"));
    writeFile(garbage, "not a font at all");
    // Font files cut short: within their header, within their table directory, and before their tables.
    QFile font(kFontPath);
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    const QByteArray bytes = font.readAll();
    const QStringList cut = {folder.filePath(u"header.ttf"_qs), folder.filePath(u"directory.ttf"_qs),
                             folder.filePath(u"tables.ttf"_qs)};
    // An OpenType header takes 12 bytes and each table entry 16. So 8 bytes end inside the header,
    // 40 end inside the second entry, and 400 leave room for 24 entries but cut off the table
    // data.
    writeFile(cut[0], bytes.left(8));
    writeFile(cut[1], bytes.left(40));
    writeFile(cut[2], bytes.left(400));

    QtFontRegistrar registrar;
    for (const QString& path : QStringList{garbage} + cut) {
        EXPECT_FALSE(registrar.registerFile(path).has_value()) << path.toStdString();
        EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(path)), 0) << path.toStdString();
    }
    EXPECT_FALSE(registrar.registerFile(folder.filePath(QStringLiteral("missing.ttf"))).has_value());
    // Empty data is refused like damaged data.
    EXPECT_FALSE(registrar.registerFont(QStringLiteral("empty"), QByteArray()).has_value());
}

} // namespace
