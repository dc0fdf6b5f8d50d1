/*
 * Requests to open the reader arrive as links, surah numbers, typed text or a call to continue
 * reading. The tests check that each one becomes the single pending destination, or throws and
 * leaves the earlier pending one in place. A pending entry carries a token that changes with each
 * request, and consume() hands the destination over once. The launcher gets its data through a
 * provider callback and the saved position through a defaults object shared with the test. The
 * last tests run the real provider, which keeps its table of contents until the data model
 * switches edition.
 */
#include "mushafdata/MushafDataModel.h"
#include "navigation/ReadingContextProvider.h"
#include "navigation/ReadingLauncher.h"
#include "support/FakeFontRegistrar.h"
#include "support/FakeUserDefaults.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDataRoots.h"
#include "support/TableOfContentsDataset.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <variant>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using DestinationKind = ReadingDestination::Kind;
using DestinationErrorKind = ReadingDestinationError::Kind;

/// What a request gives: a destination, a resolver error or the launcher's own error.
using LaunchOutcome = std::variant<ReadingDestination, DestinationErrorKind, ReadingLauncherError::Kind>;

// Turns a return value or either exception into one comparable value. The two error enums are
// separate alternatives of the variant, so an error of one type never equals an error of the
// other, whatever their numeric values. Another exception type is not caught and fails the test.
template <typename Request> LaunchOutcome outcome(Request&& request) {
    try {
        return request();
    } catch (const ReadingDestinationError& error) {
        return error.kind;
    } catch (const ReadingLauncherError& error) {
        return error.kind;
    }
}

// For an ayah destination the surah is given as well as the key; for a surah destination the ayah
// stays empty.
ReadingDestination destination(DestinationKind kind, qint64 page,
                               std::optional<MushafAyahKey> ayah = std::nullopt,
                               std::optional<qint64> surah = std::nullopt) {
    return ReadingDestination{kind, page, ayah, surah};
}

/// A launcher over the paged table-of-contents store, with the saved last-read position in fake defaults.
class LauncherTest : public ::testing::Test {
protected:
    LauncherTest()
        : defaults(std::make_shared<FakeUserDefaults>()),
          store(std::make_shared<FaultyMushafStore>(pagedTableOfContentsDataset())),
          contents(TableOfContents::load(*store)), launcher(LastReadStore(defaults)) {
        setData(true);
    }

    // The lambda captures the fixture, so it hands out the store and contents the fixture holds
    // when it is called. An empty optional is how a provider says there is no data.
    void setData(bool available) {
        if (available) {
            launcher.setContextProvider([this] { return ReadingContext{store, contents}; });
        } else {
            launcher.setContextProvider([] { return std::nullopt; });
        }
    }

    // Members are built in this order: contents is loaded from store and launcher takes defaults,
    // so both sources must be declared before their users. The launcher, whose callback refers to
    // the fixture, is destroyed first.
    std::shared_ptr<FakeUserDefaults> defaults;
    std::shared_ptr<FaultyMushafStore> store;
    TableOfContents contents;
    ReadingLauncher launcher;
};

TEST_F(LauncherTest, ResolvesEveryKindOfRequestOrLeavesThePendingOneAlone) {
    // Page 77 and ayah 4:12 come back in the expected results, where surah 4 is derived from the
    // key.
    const LastReadPosition saved(77, MushafAyahKey(4, 12), LastReadSource::wordTap);
    const ReadingDestination earlier = destination(DestinationKind::surah, 1, std::nullopt, 1);
    struct Case {
        const char* name;
        bool hasData;
        bool hasLastRead;
        std::function<ReadingDestination(ReadingLauncher&)> request;
        LaunchOutcome expected;
    };
    // Wraps a link as a request to be run later. The lambda keeps only the pointer, which works
    // because the arguments are string literals.
    auto url = [](const char* text) {
        return [text](ReadingLauncher& launcher) { return launcher.open(QUrl(QString::fromUtf8(text))); };
    };
    // The rows also fix which error wins. A malformed link reports itself even without data, so
    // the link is checked before the data; a well-formed one then gives noData. 1:8 has the form
    // of a valid link and fails only when its page is looked up, hence pageUnavailable. The qint64
    // casts select the surah overload of open().
    const Case cases[] = {
        {"continue link in capitals", true, true, url("TARVILO://CONTINUE"),
         destination(DestinationKind::lastRead, 77, MushafAyahKey(4, 12), 4)},
        {"ayah link with a trailing slash", true, false, url("tarvilo://ayah/2/286/"),
         destination(DestinationKind::ayah, 49, MushafAyahKey(2, 286), 2)},
        {"surah 115", true, true, url("tarvilo://ayah/115/1"), DestinationErrorKind::unrecognizedReference},
        {"ayah 0", true, true, url("tarvilo://ayah/2/0"), DestinationErrorKind::unrecognizedReference},
        {"only a surah", true, true, url("tarvilo://ayah/2"), DestinationErrorKind::unrecognizedReference},
        {"continue with a component", true, true, url("tarvilo://continue/x"),
         DestinationErrorKind::unrecognizedReference},
        {"bad link without data", false, true, url("tarvilo://ayah/0/1"),
         DestinationErrorKind::unrecognizedReference},
        {"good link without data", false, true, url("tarvilo://ayah/2/286"),
         ReadingLauncherError::Kind::noData},
        {"ayah 1:8", true, true, url("tarvilo://ayah/1/8"), DestinationErrorKind::pageUnavailable},
        {"continue link without a saved position", true, false, url("tarvilo://continue"),
         DestinationErrorKind::noLastRead},
        {"continue reading", true, true, [](ReadingLauncher& l) { return l.continueReading(); },
         destination(DestinationKind::lastRead, 77, MushafAyahKey(4, 12), 4)},
        {"continue reading without a saved position", true, false,
         [](ReadingLauncher& l) { return l.continueReading(); }, DestinationErrorKind::noLastRead},
        {"continue reading without data", false, true, [](ReadingLauncher& l) { return l.continueReading(); },
         ReadingLauncherError::Kind::noData},
        {"surah item", true, true, [](ReadingLauncher& l) { return l.open(qint64(18)); },
         destination(DestinationKind::surah, 293, std::nullopt, 18)},
        {"surah item outside the table", true, true, [](ReadingLauncher& l) { return l.open(qint64(115)); },
         DestinationErrorKind::unrecognizedReference},
        {"surah item without data", false, true, [](ReadingLauncher& l) { return l.open(qint64(18)); },
         ReadingLauncherError::Kind::noData},
        {"typed reference", true, true, [](ReadingLauncher& l) { return l.open(QStringLiteral(" 2:286 ")); },
         destination(DestinationKind::ayah, 49, MushafAyahKey(2, 286), 2)},
        {"typed surah name", true, true, [](ReadingLauncher& l) { return l.open(QStringLiteral("Kahf")); },
         destination(DestinationKind::surah, 293, std::nullopt, 18)},
        {"blank reference", true, true, [](ReadingLauncher& l) { return l.open(QStringLiteral(" \n")); },
         DestinationErrorKind::emptyReference},
        {"unknown reference", true, true, [](ReadingLauncher& l) { return l.open(QStringLiteral("qwzx")); },
         DestinationErrorKind::unrecognizedReference},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new defaults object for each case keeps a position saved by one case from reaching the
        // next.
        defaults = std::make_shared<FakeUserDefaults>();
        if (test.hasLastRead) {
            LastReadStore(defaults).save(saved);
        }
        // Hides the fixture's launcher of the same name, which still works on the earlier defaults
        // object.
        ReadingLauncher launcher{LastReadStore(defaults)};
        launcher.setContextProvider([this] { return ReadingContext{store, contents}; });
        // Creates the pending destination, surah 1 on page 1, that a failing request must leave
        // alone. It needs data, so it comes before the provider is removed.
        launcher.open(qint64(1));
        if (!test.hasData) {
            // An empty callback counts as no data, just like a callback that returns nothing.
            launcher.setContextProvider({});
        }
        const std::optional<ReadingLauncher::Pending> before = launcher.pending();
        ASSERT_EQ(before->destination, earlier);
        // Attached after the first open(), so its count covers only the request under test.
        QSignalSpy changed(&launcher, &ReadingLauncher::pendingChanged);

        const LaunchOutcome result = outcome([&] { return test.request(launcher); });
        EXPECT_EQ(result, test.expected);
        if (std::holds_alternative<ReadingDestination>(result)) {
            ASSERT_TRUE(launcher.pending().has_value());
            EXPECT_EQ(launcher.pending()->destination, std::get<ReadingDestination>(result));
            // A new token marks a new request even when the destination is equal, as for a
            // repeated link.
            EXPECT_NE(launcher.pending()->token, before->token);
            EXPECT_EQ(changed.count(), 1);
        } else {
            EXPECT_EQ(launcher.pending(), before) << "a failed request changed the pending one";
            EXPECT_EQ(changed.count(), 0);
        }
    }
}

TEST_F(LauncherTest, EachRequestCarriesAFreshTokenAndConsumingIsSilentWhenEmpty) {
    QSignalSpy changed(&launcher, &ReadingLauncher::pendingChanged);
    EXPECT_EQ(launcher.consume(), std::nullopt);
    EXPECT_EQ(changed.count(), 0);

    const QUrl link(QStringLiteral("tarvilo://ayah/2/286"));
    launcher.open(link);
    // Copied out before the second open() replaces the pending entry it belongs to.
    const QUuid firstToken = launcher.pending()->token;
    launcher.open(link);
    EXPECT_EQ(changed.count(), 2) << "the same request twice must move the window twice";
    EXPECT_NE(launcher.pending()->token, firstToken);

    EXPECT_EQ(launcher.consume(), destination(DestinationKind::ayah, 49, MushafAyahKey(2, 286), 2));
    EXPECT_EQ(launcher.pending(), std::nullopt);
    // Two opens and one successful consume make three signals; the empty consume that follows adds
    // none.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(launcher.consume(), std::nullopt);
    EXPECT_EQ(changed.count(), 3);
}

TEST(ReadingContextProviderTest, BuildsTheTableOfContentsOncePerDataGeneration) {
    FakeFontRegistrar registrar;
    MushafDataRoots::acceptSampleFonts(registrar);
    MushafDataRoots roots;
    // Declared before the provider, which refers to it and so must not outlive it.
    MushafDataModel data(roots.writable(), roots.builtIn(), nullptr, MushafLayoutEdition::madinah1405,
                         registrar, {});
    ReadingContextProvider provider(data);
    EXPECT_EQ(provider.context(), std::nullopt) << "a context before the first reload";

    data.reload();
    const std::optional<ReadingContext> first = provider.context();
    ASSERT_TRUE(first.has_value());
    // The context shares the model's current store object instead of opening its own.
    EXPECT_EQ(first->store, data.source()->store);
    EXPECT_FALSE(first->contents.surahs().empty());
    provider.context();
    // context() has been called three times by now. The call before the reload built nothing, the
    // next one built the table and the last one reused it.
    EXPECT_EQ(provider.builds(), 1);

    data.select(MushafLayoutEdition::madinah1441);
    // Checked first, because a selection that did not take effect would make the build count below
    // meaningless.
    ASSERT_EQ(data.edition(), MushafLayoutEdition::madinah1441);
    const std::optional<ReadingContext> switched = provider.context();
    // No reload is needed in between: the next context() call notices the new edition and builds
    // again.
    ASSERT_TRUE(switched.has_value());
    EXPECT_EQ(switched->store, data.source()->store);
    provider.context();
    // One build for each edition used, although context() was called twice on each.
    EXPECT_EQ(provider.builds(), 2);
}

TEST(ReadingContextProviderTest, GivesNoContextWithoutEditionData) {
    FakeFontRegistrar registrar;
    MushafDataRoots roots(false);
    MushafDataModel data(roots.writable(), roots.builtIn(), nullptr, MushafLayoutEdition::madinah1405,
                         registrar, {});
    data.reload();
    ReadingContextProvider provider(data);
    EXPECT_EQ(provider.context(), std::nullopt);
    // Zero shows the provider gives up before it tries to build a table, rather than building one
    // and dropping it.
    EXPECT_EQ(provider.builds(), 0);
}

} // namespace
