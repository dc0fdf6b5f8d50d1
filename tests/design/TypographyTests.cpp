/*
 * Follows a text style to the font it is drawn with: the table of sizes and weights, the choice of
 * a family among installed names, and the registration of font files that makes those names
 * available. Name lookup and rejected files are tested with plain lists and a fake registrar,
 * which leave the process's fonts alone. The tests that use the shared registrar change state that
 * outlives them, so one gives its font back and another expects exact reference counts. The
 * licence records are held against the font files that are really shipped.
 */
#include "design/TarviloFontLicenses.h"
#include "design/TarviloFonts.h"
#include "design/tokens/TarviloTextStyle.h"
#include "platform/FontRegistrar.h"
#include "support/FakeFontRegistrar.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// A failed ASSERT returns from this helper only, so the failure is recorded but the calling test
// goes on. ASSERT macros also need the enclosing function to return void.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

TEST(TextStyleTest, HoldsTheStyleTable) {
    using Style = TarviloTextStyle;
    using Spec = TarviloTextStyle::Spec;
    // The rows below cover five styles; the count catches a style that is added or dropped without
    // a look at this test.
    ASSERT_EQ(Style::allCases().size(), 13u);
    struct Case {
        Style style;
        const char* raw;
        Spec spec;
    };
    const Case cases[] = {
        {Style::quranPage, "quran-page", {TarviloFontFamily::quran, 22.5, 38, 400, 0}},
        {Style::logoDisplay, "logo-display", {TarviloFontFamily::logo, 168, 184.8, 700, 0}},
        {Style::title, "title", {TarviloFontFamily::ui, 32, 40, 800, -0.01}},
        {Style::bodyStrong, "body-strong", {TarviloFontFamily::ui, 15, 23, 600, 0}},
        {Style::caption, "caption", {TarviloFontFamily::ui, 12, 16, 400, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.style.spec(), c.spec) << c.raw;
        EXPECT_EQ(c.style.rawValue(), QLatin1String(c.raw));
        EXPECT_EQ(Style::fromRawValue(QLatin1String(c.raw)), c.style);
    }
    // Raw values are the hyphenated names, so the spelling of the C++ constant is refused with an
    // empty optional.
    EXPECT_EQ(Style::fromRawValue(QStringLiteral("bodyStrong")), std::nullopt);
    EXPECT_EQ(TarviloFontFamily::fromRawValue(QStringLiteral("ui")), TarviloFontFamily::ui);
}

TEST(TextStyleTest, AppliesTrackingAndLineSpacing) {
    using Style = TarviloTextStyle;
    struct Case {
        Style style;
        qreal tracking;
        qreal lineSpacing;
    };
    // Tracking is the table's fraction times the size, and line spacing is line height less size.
    // For title that is 32 * -0.01 = -0.32 and 40 - 32 = 8; for logoDisplay 184.8 - 168 = 16.8.
    const Case cases[] = {{Style::title, -0.32, 8},
                          {Style::logoIcon, 0, 0},
                          {Style::logoDisplay, 0, 16.8},
                          {Style::label, 0, 4}};
    for (const Case& c : cases) {
        const TarviloTextFormat format = c.style.format();
        EXPECT_NEAR(format.tracking, c.tracking, 1e-9) << c.style.rawValue().toStdString();
        EXPECT_NEAR(format.lineSpacing, c.lineSpacing, 1e-9) << c.style.rawValue().toStdString();
        // -0.32 px is -20.48 steps of 1/64, so the font can hold only a neighbouring value, while
        // the format's own tracking field stays exact.
        EXPECT_NEAR(format.font.letterSpacing(), c.tracking, 1.0 / 64)
            << "Qt keeps letter spacing in 1/64 px";
        EXPECT_NEAR(TarviloTextStyle::pixelSizeOf(format.font), c.style.spec().size, 1e-6);
    }
    const TarviloTextFormat longText = Style(Style::body).longTextFormat(1.5);
    EXPECT_NEAR(TarviloTextStyle::pixelSizeOf(longText.font), 21, 1e-6);
    EXPECT_EQ(longText.tracking, 0);
    // The spacing is 0.35 of the 21 px size checked above.
    EXPECT_NEAR(longText.lineSpacing, 7.35, 1e-9);
}

TEST(TextStyleTest, MapsWeightsAndScalesFonts) {
    EXPECT_EQ(TarviloTextStyle::fontWeight(400), QFont::Normal);
    EXPECT_EQ(TarviloTextStyle::fontWeight(600), QFont::DemiBold);
    EXPECT_EQ(TarviloTextStyle::fontWeight(700), QFont::Bold);
    EXPECT_EQ(TarviloTextStyle::fontWeight(800), QFont::ExtraBold);

    const QFont label = TarviloTextStyle(TarviloTextStyle::label).font(2);
    EXPECT_NEAR(TarviloTextStyle::pixelSizeOf(label), 24, 1e-6);
    EXPECT_EQ(label.weight(), QFont::Bold);
}

TEST(FontFamilyTest, ResolvesTheFirstInstalledPreferredNameExactly) {
    const TarviloFontFamily quran = TarviloFontFamily::quran;
    struct Case {
        QStringList installed;
        std::optional<QString> expected;
    };
    // The order of preference decides, not the order of the installed list: in the first case the
    // Madina name comes second and still wins. Names must match exactly, so the lower-case
    // spelling finds nothing, just as an empty list does.
    const Case cases[] = {
        {{QStringLiteral("KFGQPC Uthmanic Script HAFS"), QStringLiteral("QMH Old Madina")},
         QStringLiteral("QMH Old Madina")},
        {{QStringLiteral("KFGQPC Uthmanic Script HAFS")}, QStringLiteral("KFGQPC Uthmanic Script HAFS")},
        {{QStringLiteral("KFGQPC HAFS Uthmanic Script")}, QStringLiteral("KFGQPC HAFS Uthmanic Script")},
        {{QStringLiteral("KFGQPC HAFS Uthmanic Script"), QStringLiteral("KFGQPC Uthmanic Script HAFS")},
         QStringLiteral("KFGQPC Uthmanic Script HAFS")},
        {{QStringLiteral("qmh old madina")}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quran.installedName(c.installed), c.expected) << c.installed.join(u',').toStdString();
    }
}

TEST(FontFamilyTest, TheRealHafsFontOfTheExportIsAQuranFamily) {
    // The export is optional, so a machine without it, or with an export that lacks this font,
    // skips the test instead of failing it.
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT names no QUL export";
    }
    const QString path = QDir(folder).filePath(QStringLiteral("font-qpc-hafs/UthmanicHafs_V22.ttf"));
    if (!QFileInfo::exists(path)) {
        GTEST_SKIP() << "the export has no " << path.toStdString();
    }
    const auto registration = FontRegistrar::shared().registerFile(path);
    ASSERT_TRUE(registration);
    const TarviloFontFamily quran = TarviloFontFamily::quran;
    // The list holds the registered family alone, so no other installed Quran font can satisfy
    // this check.
    EXPECT_EQ(quran.installedName(QStringList{registration->family()}), registration->family());
    EXPECT_TRUE(quran.installedName().has_value());
    // Gives back the reference taken above, so the shared registrar does not carry this font into
    // later tests.
    EXPECT_TRUE(FontRegistrar::shared().unregisterFile(path));
}

TEST(FontFamilyTest, FallsBackToTheSystemFaceOfTheFamilysDesign) {
    // Passing nullopt as the family forces the fallback, even on a machine where a preferred Quran
    // font is installed.
    const QFont quranPage = TarviloTextStyle(TarviloTextStyle::quranPage).font(1, std::nullopt);
    EXPECT_EQ(quranPage.styleHint(), QFont::Serif);
    EXPECT_NEAR(TarviloTextStyle::pixelSizeOf(quranPage), 22.5, 1e-6);
    EXPECT_EQ(quranPage.weight(), QFont::Normal);
    // Arabic labels drawn without font merging need a face that has Arabic letters.
    if (QFontDatabase::hasFamily(QStringLiteral("Amiri"))) {
        QFont alone = quranPage;
        // With merging on, Qt may take a missing glyph from another font, which would hide a face
        // that has no Arabic letters of its own.
        alone.setStyleStrategy(QFont::NoFontMerging);
        EXPECT_TRUE(QFontMetricsF(alone).inFont(QChar(0x0627))) << alone.family().toStdString();
    }

    const QFont body = TarviloTextStyle(TarviloTextStyle::body).font(1, std::nullopt);
    EXPECT_NE(body.styleHint(), QFont::Serif);
    const QFont named = TarviloTextStyle(TarviloTextStyle::body).font(1, QStringLiteral("Named Family"));
    EXPECT_EQ(named.family(), QStringLiteral("Named Family"));
}

TEST(TarviloFontsTest, ListsFontFilesOfAnyCaseSortedByCharacterCode) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The content is no real font, which is enough here because listing goes by file name. The
    // .woff and .txt files must be left out.
    for (const char* name : {"alpha.ttf", "Zeta.TTF", "beta.otf", "gamma.woff", "notes.txt"}) {
        writeFile(folder.filePath(QLatin1String(name)), "x");
    }
    // A folder whose name ends like a font file must not be listed.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.ttf")));
    QStringList names;
    for (const QString& path : TarviloFonts::fontPaths(folder.path())) {
        names.append(QFileInfo(path).fileName());
    }
    // Upper-case letters have lower character codes than lower-case ones (Z is 0x5A, a is 0x61),
    // so Zeta comes before alpha.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Zeta.TTF"), QStringLiteral("alpha.ttf"),
                                  QStringLiteral("beta.otf")}));
    // A missing folder gives an empty list, the same as a folder without fonts.
    EXPECT_TRUE(TarviloFonts::fontPaths(folder.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(TarviloFontsTest, RegistrationFailsOnlyWhenAFontIsRejected) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString good = folder.filePath(QStringLiteral("good.ttf"));
    const QString bad = folder.filePath(QStringLiteral("bad.ttf"));
    writeFile(good, "good font");
    writeFile(bad, "broken");
    test::FakeFontRegistrar registrar;
    // The fake knows families by file content. The bytes of bad.ttf have no entry here, and that
    // is the file it refuses.
    registrar.fontFamiliesByData.insert("good font", {QStringLiteral("Good Sans")});

    // With no fonts given, none is rejected, so the result is true.
    EXPECT_TRUE(TarviloFonts::registerFonts(registrar, {}));
    // The bad file comes first to show that a rejection does not stop the fonts after it from
    // being registered.
    EXPECT_FALSE(TarviloFonts::registerFonts(registrar, {bad, good}));
    EXPECT_TRUE(registrar.families().contains(QStringLiteral("Good Sans")))
        << "the fonts that did register are used";
    // A font registered already (by another user of the registrar) counts as registered.
    EXPECT_TRUE(TarviloFonts::registerFonts(registrar, {good}));
    // One reference comes from the call that returned false and one from the call just above, so a
    // partly failed call keeps what it registered.
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(good)), 2);
}

TEST(TarviloFontsTest, RegistersTheShippedFontsOncePerProcess) {
    const QStringList paths = TarviloFonts::fontPaths();
    ASSERT_EQ(paths.size(), 5);
    EXPECT_TRUE(TarviloFonts::registerAll());
    EXPECT_TRUE(TarviloFonts::registerAll());
    for (const QString& path : paths) {
        // Unlike registerFonts, a second registerAll adds no reference. The exact 1 also relies on
        // nothing else in this process registering the same files with the shared registrar.
        EXPECT_EQ(FontRegistrar::shared().referenceCount(FontRegistrar::fileKey(path)), 1)
            << path.toStdString();
    }
    EXPECT_EQ(TarviloFontFamily(TarviloFontFamily::ui).installedName(), QStringLiteral("Plus Jakarta Sans"));
    EXPECT_EQ(TarviloFontFamily(TarviloFontFamily::logo).installedName(), QStringLiteral("Aref Ruqaa"));

    // Each weight of the interface styles finds its own shipped face.
    for (const TarviloTextStyle style : {TarviloTextStyle::body, TarviloTextStyle::bodyStrong,
                                         TarviloTextStyle::label, TarviloTextStyle::title}) {
        // QFontInfo reports the face that was really matched, not the one asked for, so a weight
        // without its own file would show up here. The fonts have to be registered first.
        const QFontInfo info(style.font());
        EXPECT_EQ(info.family(), QStringLiteral("Plus Jakarta Sans")) << style.rawValue().toStdString();
        EXPECT_EQ(info.weight(), style.spec().weight) << style.rawValue().toStdString();
    }
    EXPECT_EQ(QFontInfo(TarviloTextStyle(TarviloTextStyle::logoIcon).font()).family(),
              QStringLiteral("Aref Ruqaa"));
}

TEST(TarviloFontsTest, LicenceRecordsNameTheShippedFilesAndLicenceTexts) {
    const auto folder = TarviloFonts::directoryPath();
    ASSERT_TRUE(folder.has_value());
    QStringList named;
    const auto& licenses = TarviloFontLicenses::all();
    ASSERT_EQ(licenses.size(), 2u);
    EXPECT_EQ(licenses[0].family, QStringLiteral("Aref Ruqaa"));
    for (const TarviloFontLicense& license : licenses) {
        // A record can name several files separated by a comma and a space, which is how two
        // records cover all the shipped fonts.
        named += license.fontFile.split(QStringLiteral(", "));
        QFile text(*folder + QLatin1Char('/') + license.licenseFile);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << license.licenseFile.toStdString();
        const QString body = QString::fromUtf8(text.readAll());
        EXPECT_TRUE(body.startsWith(license.copyright)) << license.family.toStdString();
        EXPECT_TRUE(body.contains(QStringLiteral("SIL Open Font License, Version 1.1")));
        EXPECT_TRUE(license.copyright.contains(license.sourceURL));
    }
    QStringList shipped;
    for (const QString& path : TarviloFonts::fontPaths()) {
        shipped.append(QFileInfo(path).fileName());
    }
    // Only this list needs sorting, since fontPaths already returns its files by character code.
    // The comparison then catches a file without a record, a record without a file and a file
    // named twice.
    named.sort();
    EXPECT_EQ(named, shipped);
}

} // namespace
