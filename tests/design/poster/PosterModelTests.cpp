/*
 * Checks the plain values behind a poster: font sizes, formats, backgrounds and the model that
 * holds the content. Most tests are tables of inputs and results. The model does not show a part
 * just because it is switched on; it also asks whether there is content for it, and the layout
 * depends on that answer.
 */
#include "design/poster/PosterModel.h"

#include <gtest/gtest.h>

using namespace tarvilo;

TEST(PosterModelTest, FontSizesFollowTheClampedScale) {
    struct Case {
        qreal scale;
        PosterFontSizes sizes;
    };
    // Sizes run in a straight line between the ends: at 0.5 the Arabic is 24 + 14 × 0.5 = 31 and
    // the translation 15 + 4 × 0.5 = 17. The footnote is 0.8 of the translation, 17 × 0.8 = 13.6.
    // A scale of 2 counts as 1, and -1 as 0.
    const Case cases[] = {
        {0, {24, 15, 12}}, {0.5, {31, 17, 13.6}}, {1, {38, 19, 15.2}}, {2, {38, 19, 15.2}}, {-1, {24, 15, 12}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scale);
        const PosterFontSizes sizes = PosterFontSizes::at(test.scale);
        EXPECT_DOUBLE_EQ(sizes.arabic, test.sizes.arabic);
        EXPECT_DOUBLE_EQ(sizes.translation, test.sizes.translation);
        // A factor such as 0.8 has no exact binary form, so the footnote size gets a small
        // tolerance.
        EXPECT_NEAR(sizes.footnote, test.sizes.footnote, 1e-12);
    }
}

TEST(PosterModelTest, RawValuesMatchExactly) {
    EXPECT_EQ(PosterFormat::fromRawValue("story"), PosterFormat(PosterFormat::story));
    EXPECT_EQ(PosterBackground::fromRawValue("night"), PosterBackground(PosterBackground::night));
    // Matching respects case, and an empty text gives no value rather than a default.
    for (const QString& raw : {QStringLiteral("Story"), QStringLiteral(""), QStringLiteral("Night")}) {
        SCOPED_TRACE(raw.toStdString());
        EXPECT_FALSE(PosterFormat::fromRawValue(raw).has_value());
        EXPECT_FALSE(PosterBackground::fromRawValue(raw).has_value());
    }
    for (const PosterFormat format : PosterFormat::allCases()) {
        // An id has to parse back to its own case, or a stored choice would be lost or changed on
        // reading.
        EXPECT_EQ(PosterFormat::fromRawValue(format.id()), format);
    }
    for (const PosterBackground background : PosterBackground::allCases()) {
        EXPECT_EQ(PosterBackground::fromRawValue(background.id()), background);
    }
}

TEST(PosterModelTest, FormatsHaveTheirCanvasAndTwiceItInPixels) {
    struct Case {
        PosterFormat format;
        const char* ratio;
        QSizeF canvas;
        QSize pixels;
    };
    // The width stays at 540 and the ratio gives the height: 540 × 5 / 4 = 675 and 540 × 16 / 9 =
    // 960. The export doubles both sides.
    const Case cases[] = {
        {PosterFormat::square, "1:1", {540, 540}, {1080, 1080}},
        {PosterFormat::portrait, "4:5", {540, 675}, {1080, 1350}},
        {PosterFormat::story, "9:16", {540, 960}, {1080, 1920}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.ratio);
        EXPECT_EQ(test.format.ratioLabel(), QString::fromLatin1(test.ratio));
        EXPECT_EQ(test.format.canvasSize(), test.canvas);
        EXPECT_EQ(test.format.exportPixelSize(), test.pixels);
    }
}

TEST(PosterModelTest, ShownPartsNeedBothTheWishAndTheData) {
    struct Case {
        const char* name;
        bool arabicOn;
        bool hasWords;
        bool translationOn;
        std::optional<QString> translation;
        bool showsArabic;
        bool showsTranslation;
    };
    // A missing translation and an empty one are different values of the optional, yet both hide
    // the part.
    const Case cases[] = {
        {"both there", true, true, true, QStringLiteral("Dengan nama Allah"), true, true},
        {"no words", true, false, true, QStringLiteral("x"), false, true},
        {"no translation", true, true, true, std::nullopt, true, false},
        {"empty translation", true, true, true, QString(), true, false},
        {"both switched off", false, true, false, QStringLiteral("x"), false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PosterModel model;
        // The third switch belongs to the reference and stays on, as neither answer below depends
        // on it.
        model.elements = {test.arabicOn, test.translationOn, true};
        if (test.hasWords) {
            // One word is enough to count as Arabic content; without this line the list stays
            // empty.
            model.arabic = {{QStringLiteral("g"), QStringLiteral("F"), QStringLiteral("w")}};
        }
        model.translation = test.translation;
        EXPECT_EQ(model.showsArabic(), test.showsArabic);
        EXPECT_EQ(model.showsTranslation(), test.showsTranslation);
    }
}

TEST(PosterModelTest, ModelsCompareEveryField) {
    PosterModel first;
    PosterModel second;
    EXPECT_EQ(first, second);
    // A single differing field must make the models unequal, even one that is left unset in many
    // posters.
    second.partLabel = QStringLiteral("1/2");
    EXPECT_NE(first, second);
}
