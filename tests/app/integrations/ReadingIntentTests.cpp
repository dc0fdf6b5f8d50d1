/*
 * Checks how reading intents and outside requests behave without a window or a bus. An intent is
 * performed on a ReadingLauncher, which either holds a new pending destination afterwards or keeps
 * the earlier one while a ReadingIntentError is thrown. The other tests cover the texts tied to
 * errors and shortcuts, and the conversion of command-line arguments and payloads into
 * OutsideRequest values and back. Anything that is not exactly one accepted request must give no
 * request.
 */
#include "integrations/OutsideRequest.h"
#include "integrations/ReadingIntentError.h"
#include "integrations/ReadingIntents.h"
#include "navigation/ReadingLauncher.h"
#include "support/FakeUserDefaults.h"
#include "support/FaultyMushafStore.h"
#include "support/TableOfContentsDataset.h"

#include <gtest/gtest.h>
#include <variant>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using DestinationKind = ReadingDestination::Kind;
using IntentErrorKind = ReadingIntentError::Kind;
using IntentOutcome = std::variant<ReadingDestination, IntentErrorKind>;

// Each row runs one intent on a fresh launcher. Destination and error kind share one variant, so a
// single comparison at the end covers success and failure.
TEST(ReadingIntentTest, QueuesThroughTheLauncherOrFailsWithItsOwnError) {
    const auto store = std::make_shared<FaultyMushafStore>(pagedTableOfContentsDataset());
    // Loaded once and shared by the rows; store and contents outlive every launcher, whose context
    // provider refers to them.
    const TableOfContents contents = TableOfContents::load(*store);
    const LastReadPosition saved(77, MushafAyahKey(4, 12));
    const auto continueReading = [](ReadingLauncher& launcher) { ContinueReadingIntent().perform(launcher); };
    // Returns a closure with its own copy of the reference, so the table can keep it after the
    // argument is gone.
    const auto openAyah = [](QString reference) {
        return [reference](ReadingLauncher& launcher) { OpenAyahIntent{reference}.perform(launcher); };
    };
    struct Case {
        const char* name;
        // Decides whether the launcher gets a context provider; without one an intent can only
        // fail with noData.
        bool hasData;
        bool hasLastRead;
        std::function<void(ReadingLauncher&)> perform;
        IntentOutcome expected;
    };
    // Missing data is reported before anything else: with a saved position or a valid reference
    // the answer is still noData. Surah 1 has seven ayahs, so 1:8 is just past its end. The
    // overlong reference is 2:286 with 300 spaces after it, 305 characters in all; it would be
    // valid once trimmed, so its length has to count with the spaces.
    const Case cases[] = {
        {"continue reading", true, true, continueReading,
         ReadingDestination{DestinationKind::lastRead, 77, MushafAyahKey(4, 12), 4}},
        {"continue reading without a saved position", true, false, continueReading,
         IntentErrorKind::noLastRead},
        {"continue reading without data", false, true, continueReading, IntentErrorKind::noData},
        {"open a surah by name", true, false, openAyah(u"Kahf"_qs),
         ReadingDestination{DestinationKind::surah, 293, std::nullopt, 18}},
        {"open an ayah", true, false, openAyah(u"2:286"_qs),
         ReadingDestination{DestinationKind::ayah, 49, MushafAyahKey(2, 286), 2}},
        {"open only white space", true, true, openAyah(u" \t "_qs), IntentErrorKind::emptyReference},
        {"open an unknown reference", true, true, openAyah(u"qwzx"_qs),
         IntentErrorKind::unrecognizedReference},
        {"open an ayah beyond the surah's end", true, true, openAyah(u"1:8"_qs),
         IntentErrorKind::unrecognizedReference},
        {"open an overlong reference", true, true, openAyah(u"2:286"_qs + QString(300, u' ')),
         IntentErrorKind::unrecognizedReference},
        {"open without data", false, true, openAyah(u"2:286"_qs), IntentErrorKind::noData},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // New defaults for each row keep a saved position from leaking into the next one.
        const auto defaults = std::make_shared<FakeUserDefaults>();
        if (test.hasLastRead) {
            LastReadStore(defaults).save(saved);
        }
        // This store is a second one over the same defaults, so the launcher finds what was just
        // saved.
        ReadingLauncher launcher{LastReadStore(defaults)};
        if (test.hasData) {
            launcher.setContextProvider([&] { return ReadingContext{store, contents}; });
        }
        // A request queued before stays when the intent fails.
        const ReadingDestination earlier{DestinationKind::surah, 1, std::nullopt, 1};
        // Queues surah 1, the same destination as earlier. This needs data, so in the rows without
        // data the queue has to be empty after the failure.
        if (test.hasData) {
            launcher.open(qint64(1));
        }
        // Starts as a value that no row expects, and an intent that returns without queuing
        // anything new also ends with it, so neither can pass.
        IntentOutcome outcome = earlier;
        try {
            test.perform(launcher);
            ASSERT_TRUE(launcher.pending());
            outcome = launcher.pending()->destination;
        } catch (const ReadingIntentError& error) {
            // Only this error type is caught; any other exception fails the test. The queue is
            // checked here because a failed intent must not disturb it.
            outcome = error.kind;
            if (test.hasData) {
                ASSERT_TRUE(launcher.pending());
                EXPECT_EQ(launcher.pending()->destination, earlier);
            } else {
                EXPECT_FALSE(launcher.pending());
            }
        }
        EXPECT_EQ(outcome, test.expected);
    }
}

// The case name is the stem of the message key: noData gives "intent.error.noData". Renaming a
// case therefore also means renaming its catalogue entry.
TEST(ReadingIntentTest, EachErrorHasItsMessageKeyAndBusName) {
    struct Case {
        IntentErrorKind kind;
        const char* name;
    };
    const Case cases[] = {{IntentErrorKind::emptyReference, "emptyReference"},
                          {IntentErrorKind::unrecognizedReference, "unrecognizedReference"},
                          {IntentErrorKind::noData, "noData"},
                          {IntentErrorKind::noLastRead, "noLastRead"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ReadingIntentError error(test.kind);
        EXPECT_EQ(ReadingIntentError::caseName(test.kind), QString::fromLatin1(test.name));
        EXPECT_EQ(error.messageKey(), u"intent.error."_qs + QString::fromLatin1(test.name));
        // qtTrId returns the key itself when no translation is found, so a text equal to the key
        // means that the entry is missing.
        EXPECT_NE(error.localizedMessage(), error.messageKey()) << "no catalogue text";
    }
}

TEST(ReadingIntentTest, ShortcutPhrasesEndInTheApplicationName) {
    const std::vector<TarviloShortcuts::Shortcut> shortcuts = TarviloShortcuts::appShortcuts(u"Tarvilo"_qs);
    // Fatal, because both elements are indexed below. The order of the two shortcuts is part of
    // what is checked.
    ASSERT_EQ(shortcuts.size(), 2u);
    EXPECT_EQ(shortcuts[0].titleKey, u"intent.continue.title"_qs);
    EXPECT_EQ(shortcuts[0].phrases,
              (QStringList{u"Lanjutkan membaca di Tarvilo"_qs, u"Lanjutkan tilawah di Tarvilo"_qs}));
    EXPECT_EQ(shortcuts[0].systemImage, u"book"_qs);
    EXPECT_EQ(shortcuts[1].titleKey, u"intent.openAyah.title"_qs);
    EXPECT_EQ(shortcuts[1].phrases, (QStringList{u"Buka ayat di Tarvilo"_qs, u"Buka surah di Tarvilo"_qs}));
    EXPECT_EQ(shortcuts[1].systemImage, u"book.closed"_qs);
}

// Tests one command-line argument at a time, and sends every accepted one through its payload as
// well.
TEST(OutsideRequestTest, OnlyALinkOfTheSchemeOrOneOfTheTwoActionsIsARequest) {
    using Request = OutsideRequest;
    struct Case {
        const char* name;
        QString argument;
        std::optional<Request> expected;
    };
    // An argument counts only as a whole: "--action=open-ayah=2:255" is refused although it begins
    // like a known action. The scheme may be in capitals, since URL schemes ignore case, but
    // tarvilox is another scheme. The last link is 3017 characters long and refused for its
    // length.
    const Case cases[] = {
        {"ayah link", u"tarvilo://ayah/2/255"_qs, Request{Request::OpenURL{QUrl(u"tarvilo://ayah/2/255"_qs)}}},
        {"scheme in capitals", u"TARVILO://continue"_qs, Request{Request::OpenURL{QUrl(u"TARVILO://continue"_qs)}}},
        {"continue reading", u"--action=continue-reading"_qs, Request{Request::ContinueReading{}}},
        {"open ayah", u"--action=open-ayah"_qs, Request{Request::OpenAyah{}}},
        {"nothing", QString(), std::nullopt},
        {"a file path", u"/home/user/quran.txt"_qs, std::nullopt},
        {"a file URL", u"file:///etc/passwd"_qs, std::nullopt},
        {"another scheme", u"https://example.org/tarvilo"_qs, std::nullopt},
        {"scheme as a prefix", u"tarvilox://continue"_qs, std::nullopt},
        {"an action with a value", u"--action=open-ayah=2:255"_qs, std::nullopt},
        {"an unknown action", u"--action=quit"_qs, std::nullopt},
        {"an invalid URL", u"tarvilo://ayah/2/2 55"_qs, std::nullopt},
        {"an overlong link", u"tarvilo://ayah/2/"_qs + QString(3000, u'5'), std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::optional<Request> request = Request::fromArgument(test.argument);
        EXPECT_EQ(request, test.expected);
        if (request) {
            // What a second process sends is read back as the same request.
            EXPECT_EQ(Request::fromPayload(request->toPayload()), request);
        }
    }
    // Activate has no argument form, since an empty argument is no request, so its payload is
    // checked separately.
    EXPECT_EQ(Request::fromPayload(Request{Request::Activate{}}.toPayload()), Request{Request::Activate{}});
}

TEST(OutsideRequestTest, APayloadThatIsNotOneRequestInUtf8IsDropped) {
    // The byte 0xff never occurs in UTF-8, and 0xc3 must be followed by a continuation byte, which
    // 0x28 is not. The explicit lengths matter: 27 covers the 25 characters of the action, the
    // zero byte and the x, whereas a length taken up to the zero would leave a valid request. The
    // trailing newline shows that payloads are not trimmed.
    const QByteArray malformed[] = {
        QByteArray("tarvilo://continue\xff", 19),
        QByteArray("\xc3\x28"),
        QByteArray("--action=continue-reading\n"),
        QByteArray("--action=continue-reading\0x", 27),
        QByteArray("/usr/bin/xterm"),
        QByteArray("tarvilo://ayah/2/") + QByteArray(3000, '5'),
    };
    for (const QByteArray& payload : malformed) {
        // Cut to 40 bytes to keep the trace short for the payload of 3017.
        SCOPED_TRACE(payload.left(40).toStdString());
        EXPECT_FALSE(OutsideRequest::fromPayload(payload));
    }
    // Unlike an empty argument, an empty payload has a meaning: it reads as Activate.
    EXPECT_EQ(OutsideRequest::fromPayload(QByteArray()), OutsideRequest{OutsideRequest::Activate{}});
}

} // namespace
