/*
 * Renders the verse reader, single rows and the page reader's translation card to image files, and
 * checks next to each picture what can be measured: the top row, word positions, the kind of
 * rendering, where the card stands. No picture is compared with a stored one. Most tests read the
 * real edition and translation and are skipped without them, while the footnote row uses fixture
 * data. Two window structs put a reader in a window over shared models, wait on the event loop
 * until its content has loaded, and then render on request.
 */
#include "app/versereader/VerseReaderFixtures.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/tajweed/TajweedSourceFiles.h"
#include "design/TarviloSurface.h"
#include "design/components/TarviloSelectableText.h"
#include "localization/MushafJuzLabel.h"
#include "localization/MushafSurahLabel.h"
#include "pagereader/MushafReaderView.h"
#include "pagereader/TranslationCardPresenter.h"
#include "pagereader/TranslationCardView.h"
#include "platform/Localization.h"
#include "reader/ReadingSettings.h"
#include "reader/ayah/AyahTranslationSource.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "support/FakeClipboard.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeTranslationStore.h"
#include "support/FakeUserDefaults.h"
#include "support/ReaderWindowModels.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"
#include "support/SearchRealData.h"
#include "support/TajweedFixtures.h"
#include "support/TestPaths.h"
#include "versereader/AyahListPlaceholder.h"
#include "versereader/AyahReaderView.h"
#include "versereader/AyahRowView.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and must
// end the test itself. It has to come before any use of realSource, which dereferences the same
// data.
#define SKIP_WITHOUT_SEARCH_DATA()                                                                           \
    if (!test::SearchRealData::shared()) {                                                                   \
        GTEST_SKIP() << test::SearchRealData::missingReason().toStdString();                                 \
    }

/// The real edition with its page fonts (one registry for the run) and the real Indonesian translation.
MushafPageSource realSource() {
    // Built on the first call and kept for the whole run. Callers get a copy, so a test may
    // replace its translations or tajweed without the others noticing, while the store and the
    // fonts behind the pointers stay shared.
    static const MushafPageSource shared{test::RealMushafEdition::shared()->store(),
                                         test::RealMushafEdition::shared()->makeFonts(),
                                         MushafLayoutEdition::madinah1405,
                                         604,
                                         test::SearchRealData::shared()->translations(),
                                         nullptr,
                                         std::nullopt};
    return shared;
}

// An ayah the store has no page for counts as page 1, so the tests go on and fail at their own
// checks.
qint64 pageOf(qint64 surah, qint64 ayah) {
    return realSource().store->pageNumber(surah, ayah).value_or(1);
}

bool waitForRender(const std::function<bool()>& done) {
    QDeadlineTimer deadline(20000);
    // The readers' loads are completed through the event loop, so waiting must keep processing
    // events; sleeping would never see them finish. The condition is asked once more after the
    // loop, which gives a result that came in with the last events its due.
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

/// A window with the verse reader over the real data, as a root view would make it.
struct RealVerseReader : test::ReaderWindowModels {
    // The window owns the reader. As a member of the derived struct it is destroyed before the
    // models of the base, so the reader never outlives the settings and the position it refers to.
    TarviloSurface window{TarviloColorToken::desk};
    AyahReaderView* reader = nullptr;

    RealVerseReader(TarviloTheme theme, const std::function<void(RealVerseReader&)>& setUp = {},
                    MushafPageSource source = realSource())
        : ReaderWindowModels(604) {
        // Runs before the reader exists, so the reader opens on the prepared position and settings
        // instead of reacting to a change.
        if (setUp) {
            setUp(*this);
        }
        TarviloTheme::set(window, theme);
        window.resize(1280, 800);
        reader =
            new AyahReaderView(settings, std::move(source), position, focus, motion, &clipboard, &window);
        AyahMenuActions actions;
        // The handlers do nothing; no test in this file triggers them.
        actions.tafsir = [](MushafAyahKey) {};
        actions.bookmark = [](MushafAyahKey) {};
        actions.share = [](MushafAyahKey) {};
        // The predicate is true for 2:255 alone, the ayah that the selected and the playing
        // picture open on.
        reader->setAyahActions(actions,
                               [](const MushafAyahKey& key) { return key == MushafAyahKey(2, 255); });
        reader->setGeometry(window.rect());
        window.show();
        // An ASSERT cannot stand in a constructor, since it returns a value-less result from the
        // function. A timeout is therefore recorded as a failure and the test goes on.
        EXPECT_TRUE(waitForRender([this] { return reader->rows().has_value(); }));
    }

    void render(const QString& name) {
        // Lets pending layout and update events finish, so that the picture shows the state the
        // test has just set.
        QCoreApplication::processEvents();
        // The backdrop is taken from the window's own theme, which lets one method serve all three
        // themes.
        const QImage image =
            test::renderWidget(window, TarviloTheme::of(&window).color(TarviloColorToken::desk));
        // An empty result counts as a picture that was not written.
        EXPECT_FALSE(test::writeRender(image, name).isEmpty());
    }
};

TEST(AyahReaderRenderTest, SurahsOneAndTwoInEveryTheme) {
    SKIP_WITHOUT_SEARCH_DATA();
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark}) {
        RealVerseReader opening(theme);
        // Without a setUp the reader opens at the very start, on the header of surah 1.
        EXPECT_EQ(opening.reader->topRow(), AyahListRow::surahHeader(1));
        opening.render(u"verse-reader-surah1-"_qs + theme.id.rawValue());
        // jump takes a page, not a surah. The two agree here because surah 2 begins on page 2.
        RealVerseReader second(theme, [](RealVerseReader& r) { r.position.jump(2); });
        EXPECT_EQ(second.reader->topRow(), AyahListRow::surahHeader(2));
        second.render(u"verse-reader-surah2-"_qs + theme.id.rawValue());
    }
}

TEST(AyahReaderRenderTest, SelectedPlayingScaledAndInArabic) {
    SKIP_WITHOUT_SEARCH_DATA();
    const qint64 page = pageOf(2, 255);
    RealVerseReader selected(TarviloTheme::light, [page](RealVerseReader& r) {
        r.position.jump(page);
        // The last argument leaves the translation card closed. The page reader below passes true
        // to open it.
        r.position.select({2, 255}, page, false);
    });
    EXPECT_EQ(selected.reader->topRow(), AyahListRow::ayah({2, 255}));
    ASSERT_NE(selected.reader->rowView({2, 255}), nullptr);
    EXPECT_TRUE(selected.reader->rowView({2, 255})->inputs().isSelected);
    selected.render(u"verse-reader-2-255-selected"_qs);

    const std::optional<MushafAyah> ayatulKursi = realSource().store->ayah(2, 255);
    ASSERT_TRUE(ayatulKursi);
    RealVerseReader playing(TarviloTheme::sepia, [&](RealVerseReader& r) {
        // Playback stands on the third word of the ayah, counted from zero. No jump is needed,
        // because the reader opens on the playing ayah by itself.
        r.position.startPlayback({2, 255}, page, ayatulKursi->words.at(2).id);
    });
    EXPECT_EQ(playing.reader->topRow(), AyahListRow::ayah({2, 255}));
    playing.render(u"verse-reader-2-255-playing"_qs);

    RealVerseReader scaled(TarviloTheme::light, [page](RealVerseReader& r) {
        // The preferences are fetched as a copy, so the new scale counts only once the copy is set
        // again.
        ReadingPreferences preferences = r.settings.preferences();
        preferences.setFontScale(1.4);
        r.settings.setPreferences(preferences);
        r.position.jump(page);
        // Makes 2:255 the last-read ayah of the page, so the list opens on it and not on the
        // page's first row.
        r.position.record({2, 255}, page, LastReadSource::wordTap);
    });
    scaled.render(u"verse-reader-scale-1.4"_qs);

    // The interface language belongs to the whole application, not to one window, so it has to be
    // put back at the end of the test.
    ASSERT_TRUE(Localization::install(*qApp, u"ar"_qs));
    {
        // The inner scope destroys this reader before the language changes back, so it is never
        // alive during the switch.
        RealVerseReader arabic(TarviloTheme::dark, [](RealVerseReader& r) {
            r.position.jump(2);
            r.position.select({2, 2}, 2, false);
        });
        arabic.render(u"verse-reader-arabic-interface"_qs);
    }
    Localization::install(*qApp, u"id"_qs);
}

TEST(AyahReaderRenderTest, RealAyahsStartAtTheRightWithTheirFirstWord) {
    SKIP_WITHOUT_SEARCH_DATA();
    test::FakeClipboard clipboard;
    // A short ayah and a long one: the second wraps over several lines and so tests the right edge
    // of each of them.
    for (const MushafAyahKey key : {MushafAyahKey(1, 1), MushafAyahKey(2, 255)}) {
        SCOPED_TRACE(key.ayah);
        AyahRowView::Inputs inputs;
        inputs.key = key;
        inputs.source = realSource();
        inputs.translations =
            AyahTranslationSource::resolve(IndonesianTranslation::kemenag, inputs.source.translations);
        // The row stands alone without a reader or a window, so the test sets its width and takes
        // the height the row asks for.
        AyahRowView row(inputs, &clipboard);
        row.resize(760, row.heightForWidth(760));
        ASSERT_TRUE(row.arabic());
        const AyahRowArabic& arabic = *row.arabic();
        // The positions measured below belong to this rendering. Another one would use other
        // glyphs and widths.
        EXPECT_EQ(arabic.rendering(), AyahRowArabic::Rendering::glyph);
        const qreal width = arabic.layoutWidth();
        // Lines run from right to left, so a line begins where its right edge meets the layout
        // width. Whole lines may be off by 4 pixels, the first word by only 1.
        for (const QRectF& line : arabic.lineRects()) {
            EXPECT_NEAR(line.right(), width, 4) << "every line starts at the right";
        }
        const std::vector<QRectF> first = arabic.runRects(0);
        // Run 2 and not run 1 is the second word: neighbouring words stand two runs apart.
        const std::vector<QRectF> second = arabic.runRects(2);
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(second.empty());
        EXPECT_EQ(first.front().top(), 0);
        EXPECT_NEAR(first.front().right(), width, 1);
        EXPECT_GT(first.front().left(), second.front().left()) << "the second word stands left of the first";
        EXPECT_TRUE(row.content()->translation) << "the real translation holds the verse";
        if (key.ayah == 255) {
            // Shows that the check of the right edges above also covered wrapped lines.
            EXPECT_GT(arabic.lineCount(), 2);
            // The translation's inline footnote number ("Kursi-Nya96)") has no footnote text to point to.
            EXPECT_TRUE(row.accessibleDescription().contains(u"Kursi-Nya meliputi"_qs));
            EXPECT_FALSE(row.accessibleDescription().contains(u"96"_qs));
        }
    }
}

TEST(AyahReaderRenderTest, ATajweedRowAndThePlaceholder) {
    SKIP_WITHOUT_SEARCH_DATA();
    // The real words of Al-Fatihah with one made-up rule on one character cluster of each word.
    std::vector<MushafWord> fatihah;
    // The seven ayahs are joined into one list of words, since the tajweed store is filled word by
    // word and not by ayah.
    for (qint64 ayah = 1; ayah <= 7; ++ayah) {
        const std::optional<MushafAyah> record = realSource().store->ayah(1, ayah);
        ASSERT_TRUE(record);
        fatihah.insert(fatihah.end(), record->words.begin(), record->words.end());
    }
    std::vector<TajweedWord> words = test::tajweedWordsWithTestSpans(fatihah);
    MushafPageSource source = realSource();
    // `source` is this test's own copy, so the tajweed added here does not reach what realSource
    // returns to other tests.
    source.tajweed = std::make_shared<MushafTajweedSource>(MushafTajweedSource{
        std::make_shared<test::FakeTajweedStore>(std::move(words)),
        std::make_shared<TajweedFontRegistry>(TajweedSourceFiles(test::qulExportFolder()).font)});
    ASSERT_TRUE(source.tajweed->font->fontName()) << "the export's tajweed font registers";
    // Given back once the reader has gone, as the application does when it lets go of a tajweed source: the
    // tests after this one find the font database as they would without it.
    const auto release = qScopeGuard([&source] { source.tajweed->font->unregister(); });
    // Has to stay declared after the guard: locals are destroyed in reverse order, so the reader
    // goes first and the font is unregistered after it.
    RealVerseReader tajweed(
        TarviloTheme::light,
        [](RealVerseReader& r) {
            ReadingPreferences preferences = r.settings.preferences();
            // The source offers tajweed and the preference asks for it. The test sets both before
            // it expects the tajweed rendering.
            preferences.showsTajweed = true;
            r.settings.setPreferences(preferences);
            r.position.startPlayback({1, 3}, 1, std::nullopt);
        },
        source);
    // Not the playing ayah, which is 1:3, so the tajweed rendering seen here does not come from
    // playback.
    AyahRowView* row = tajweed.reader->rowView({1, 2});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->arabic()->rendering(), AyahRowArabic::Rendering::tajweed);
    tajweed.render(u"verse-reader-tajweed"_qs);

    // Declared before the window, whose child refers to it, and so destroyed after it.
    test::FakeMotionPreference motion(true);
    TarviloSurface window(TarviloColorToken::desk);
    window.resize(1280, 800);
    // Made directly and not through a reader, so the picture does not depend on catching a reader
    // before its rows have loaded.
    auto* placeholder = new AyahListPlaceholder(motion, &window);
    placeholder->setGeometry(window.rect());
    window.show();
    test::writeRender(test::renderWidget(window, TarviloTheme::light.color(TarviloColorToken::desk)),
                      u"verse-reader-placeholder"_qs);
}

TEST(AyahReaderRenderTest, FixtureFootnotesInRows) {
    // The translation and its footnotes come from the fixture, so this test is not skipped when
    // the real search data is absent.
    test::VerseReaderData data(test::VerseReaderData::Fonts::real);
    data.installTranslation(IndonesianTranslation::kemenag);
    test::FakeClipboard clipboard;
    TarviloSurface window(TarviloColorToken::desk);
    window.resize(760, 260);
    AyahRowView::Inputs inputs;
    inputs.key = MushafAyahKey(1, 1);
    inputs.source = data.source();
    inputs.translations = AyahTranslationSource::resolve(IndonesianTranslation::kemenag, data.translations);
    inputs.isSelected = true;
    inputs.actions.share = [](MushafAyahKey) {};
    auto* row = new AyahRowView(inputs, &clipboard, &window);
    // Margins of 24 pixels at the sides and 12 at the top: 24 + 712 + 24 gives the window's width
    // of 760.
    row->setGeometry(24, 12, 712, row->heightForWidth(712));
    // The first height was provisional, as the row's height is known only now. The extra 24 pixels
    // are 12 above the row and 12 below.
    window.resize(760, row->height() + 24);
    window.show();
    EXPECT_TRUE(row->scene().divider);
    test::writeRender(test::renderWidget(window, TarviloTheme::light.color(TarviloColorToken::desk)),
                      u"verse-row-footnotes"_qs);
}

/// The page reader on the page of 2:255 with its card open.
struct RealPageReader : test::ReaderWindowModels {
    // Declared before the window so that it outlives the reader, which is given a reference to it.
    MemorizationMode memorization;
    TarviloSurface window{TarviloColorToken::desk};
    MushafReaderView* reader = nullptr;

    RealPageReader(QSize size, MushafPageSource source, qint64 page,
                   PageDisplayMode mode = PageDisplayMode::automatic)
        : ReaderWindowModels(604) {
        ReadingPreferences preferences = settings.preferences();
        // The display mode is set before the reader is made, so the first page it lays out already
        // uses it.
        preferences.pageMode = mode;
        settings.setPreferences(preferences);
        position.jump(page);
        window.resize(size);
        reader =
            new MushafReaderView(settings, source, position, focus, memorization, motion, nullptr, &window);
        reader->setHeaderLabels([](qint64 juz) { return MushafJuzLabel::text(juz); },
                                MushafSurahLabel::prefix());
        reader->setAyahMenu({}, {}, &clipboard);
        reader->setGeometry(window.rect());
        window.show();
        EXPECT_TRUE(waitForRender([this] { return reader->displayed().has_value(); }));
        // Selected only once a page is displayed, because the card is placed by the ayah's words
        // on that page. The last argument opens the card.
        position.select({2, 255}, page, true);
        QCoreApplication::processEvents();
    }

    void render(const QString& name) {
        QCoreApplication::processEvents();
        test::writeRender(test::renderWidget(window, TarviloTheme::light.color(TarviloColorToken::desk)),
                          name);
    }
};

TEST(AyahReaderRenderTest, TheTranslationCardBelowAndAbove2255) {
    SKIP_WITHOUT_SEARCH_DATA();
    const qint64 page = pageOf(2, 255);
    // The file names of the renders below name page 42, so a different page would make them wrong.
    EXPECT_EQ(page, 42);
    {
        // A tall, narrow reader leaves room under the page: the card goes below the ayah.
        RealPageReader below({760, 1700}, realSource(), page, PageDisplayMode::single);
        const std::vector<QRectF> words = below.reader->spreadView()->selectedAyahWordRects();
        ASSERT_FALSE(words.empty());
        TranslationCardView* card = below.reader->translationCard()->view();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isVisible());
        ASSERT_NE(card->verse(), nullptr);
        EXPECT_FALSE(card->verse()->text().isEmpty());
        // The word rects are in the spread's coordinates. They are mapped to the reader so that
        // they can be compared with the card's geometry.
        const QPointF wordsTop = below.reader->spreadView()->mapTo(below.reader, words.front().topLeft());
        EXPECT_GT(card->geometry().top(), wordsTop.y()) << "below the ayah";
        below.render(u"page-42-card-below"_qs);
    }
    // The real verse beside a fixture second translation with footnote markers: two chips.
    auto translations = std::make_shared<test::FakeTranslationStore>();
    const std::optional<TranslationVerse> real = test::SearchRealData::shared()->translations()->verse(
        IndonesianTranslation(IndonesianTranslation::kemenag).key(), 2, 255);
    ASSERT_TRUE(real);
    // The fake store holds this one verse for each of the two translations, which is all the card
    // on 2:255 needs.
    translations->install(IndonesianTranslation::kemenag, {*real});
    translations->install(
        IndonesianTranslation::sabiq,
        {{2, 255,
          u"Allah, tiada tuhan selain Dia[1], Yang Maha Hidup lagi terus-menerus mengurus makhluk-Nya[2]."_qs,
          u"[1] Catatan contoh yang pertama. [2] Catatan contoh yang kedua."_qs}});
    MushafPageSource source = realSource();
    source.translations = translations;
    {
        // Only 640 pixels high against the 1700 of the reader before, so there is no room under
        // the ayah and the card has to go above it.
        RealPageReader above({1280, 640}, source, page);
        TranslationCardView* card = above.reader->translationCard()->view();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->chips().size(), 2u);
        // Names the translation to show first and the preferred one, which it overrides, second.
        above.position.chooseTranslation(IndonesianTranslation::sabiq, IndonesianTranslation::kemenag);
        QCoreApplication::processEvents();
        // Asked for again and not reused, so the test does not rely on the card staying the same
        // widget when its translation changes.
        card = above.reader->translationCard()->view();
        ASSERT_NE(card, nullptr);
        const std::vector<QRectF> words = above.reader->spreadView()->selectedAyahWordRects();
        ASSERT_FALSE(words.empty());
        const QPointF wordsTop = above.reader->spreadView()->mapTo(above.reader, words.front().topLeft());
        EXPECT_LT(card->geometry().bottom(), wordsTop.y()) << "above the ayah";
        above.render(u"page-42-card-second-translation"_qs);
    }
}

} // namespace

#undef SKIP_WITHOUT_SEARCH_DATA
