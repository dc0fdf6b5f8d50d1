/*
 * Runs the network client against a loopback HTTP server, and the decoder directly on literal
 * bodies. A client test sets up answers for a path, makes a blocking call, and compares the
 * decoded value or the thrown error; the server's record of requests shows what was really sent. A
 * bad status or malformed body surfaces as QuranEncError, while timeouts, redirect loops and
 * cancellation surface as URLLoadingError. The decoder tests then pin down which bodies are
 * accepted and how the detail text begins.
 */
#include "data/download/URLLoadingError.h"
#include "data/translation/NetworkQuranEncClient.h"
#include "data/translation/QuranEncDecoding.h"
#include "data/translation/QuranEncError.h"
#include "support/LoopbackHttpServer.h"
#include "support/QuranEncResponses.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <thread>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// The error a call throws; fails the test when it throws none or another.
template <class Error, class Call> Error quranEncErrorOf(Call&& call) {
    try {
        call();
    } catch (const Error& error) {
        // The error is returned by value because the caught object ends with its handler.
        return error;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "another error: " << other.what();
        // ADD_FAILURE only records the failure. There is no Error to return, so the exception goes
        // on and ends the test body.
        throw;
    }
    ADD_FAILURE() << "no error";
    // Thrown outside the try block, so the handlers above cannot catch it, whichever Error type is
    // asked for.
    throw std::logic_error("no error");
}

// The server must stay declared before the client: members are initialised in order, and the
// client's initialiser calls base(), which asks the server for its URL. GoogleTest builds a new
// fixture for each test, so recorded requests do not carry over.
class NetworkQuranEncClientTest : public ::testing::Test {
protected:
    QUrl base() const { return server.url(QuranEncResponses::apiPath); }

    LoopbackHttpServer server;
    NetworkQuranEncClient client{base(), {.inactivityTimeout = 5s}};
};

TEST_F(NetworkQuranEncClientTest, RequestsTheServicePathsAndDecodesTheAnswers) {
    const std::vector<RemoteTranslation> list = {QuranEncResponses::entry(u"indonesian_sabiq"_s, u"1.2"_s),
                                                 QuranEncResponses::entry(u"indonesian_affairs"_s, u"3.0"_s)};
    const std::vector<TranslationVerse> verses = QuranEncResponses::verses(u"indonesian_sabiq"_s, 7, 8);
    server.serve(QuranEncResponses::listPath(), {.body = QuranEncResponses::list(list)});
    server.serve(QuranEncResponses::suraPath(u"indonesian_sabiq"_s, 7),
                 {.body = QuranEncResponses::sura(verses)});

    EXPECT_EQ(client.listTranslations(u"id"_s, {}), list);
    EXPECT_EQ(client.fetchSura(u"indonesian_sabiq"_s, 7, {}), verses);

    const auto requests = server.requests();
    // ASSERT rather than EXPECT, since the lines below index both entries.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/v1/translations/list/id");
    EXPECT_EQ(requests[1].target, "/api/v1/translation/sura/indonesian_sabiq/7");
}

TEST_F(NetworkQuranEncClientTest, PathTextCannotLeaveItsSegment) {
    // A base with a trailing slash, and texts that would otherwise start a query or climb a level.
    const NetworkQuranEncClient slashed(server.url(u"/api/v1/"_s));
    // Each list element stays one path segment: "?" becomes %3F, "#" becomes %23 and the slash in
    // "../x" becomes %2F, so the dots are no step to the parent. Both sides are printed fully
    // encoded because the default form of toString() may decode escapes and hide a difference. The
    // trailing slash of the base must not lead to a double slash.
    EXPECT_EQ(
        slashed.requestURL({u"translation"_s, u"sura"_s, u"a?b#c"_s, u"../x"_s}).toString(QUrl::FullyEncoded),
        server.url(u"/api/v1/translation/sura/a%3Fb%23c/..%2Fx"_s).toString(QUrl::FullyEncoded));
}

TEST_F(NetworkQuranEncClientTest, AnyStatusButTwoHundredIsBadStatus) {
    // 204 counts as success in HTTP and 304 is no error, yet both are refused like 404 and 500.
    // The status travels inside the error, so comparing whole errors checks the number too.
    for (const int status : {204, 304, 404, 500}) {
        server.once(QuranEncResponses::listPath(), {.status = status});
        server.once(QuranEncResponses::suraPath(u"indonesian_sabiq"_s, 1), {.status = status});
        EXPECT_EQ(quranEncErrorOf<QuranEncError>([&] { client.listTranslations(u"id"_s, {}); }),
                  QuranEncError::badStatus(status));
        EXPECT_EQ(quranEncErrorOf<QuranEncError>([&] { client.fetchSura(u"indonesian_sabiq"_s, 1, {}); }),
                  QuranEncError::badStatus(status));
    }
}

TEST_F(NetworkQuranEncClientTest, AnEmptyOrOversizedBodyIsMalformed) {
    server.serve(QuranEncResponses::listPath(), {.body = {}});
    server.serve(QuranEncResponses::suraPath(u"indonesian_sabiq"_s, 1), {.body = {}});
    // An empty body is not read as an empty list or a surah without verses. Only the prefix of the
    // detail is checked, which tells the two kinds of request apart.
    const QuranEncError list = quranEncErrorOf<QuranEncError>([&] { client.listTranslations(u"id"_s, {}); });
    const QuranEncError sura =
        quranEncErrorOf<QuranEncError>([&] { client.fetchSura(u"indonesian_sabiq"_s, 1, {}); });
    EXPECT_EQ(list.kind, QuranEncError::Kind::malformedResponse);
    EXPECT_TRUE(list.detail.startsWith(u"list: "_s)) << list.detail.toStdString();
    EXPECT_EQ(sura.kind, QuranEncError::Kind::malformedResponse);
    EXPECT_TRUE(sura.detail.startsWith(u"sura: "_s)) << sura.detail.toStdString();

    // The body is a well-formed list of one entry, so only the ceiling of 64 bytes can refuse it.
    // The detail is compared whole to show that size was the reason and not the JSON.
    const NetworkQuranEncClient small(base(), {.inactivityTimeout = 5s, .maximumResponseSize = 64});
    server.serve(
        QuranEncResponses::listPath(),
        {.body = QuranEncResponses::list({QuranEncResponses::entry(u"indonesian_sabiq"_s, u"1"_s)})});
    EXPECT_EQ(quranEncErrorOf<QuranEncError>([&] { small.listTranslations(u"id"_s, {}); }),
              QuranEncError::malformedResponse(u"list: berkas terlalu besar"_s));
}

TEST_F(NetworkQuranEncClientTest, AStalledServerTimesOut) {
    // The answer promises 1000 bytes and stalls after 10, so the 300 ms of allowed silence has to
    // end the call.
    const NetworkQuranEncClient impatient(base(), {.inactivityTimeout = 300ms});
    server.serve(QuranEncResponses::listPath(), {.body = QByteArray(1000, ' ')});
    server.once(QuranEncResponses::listPath(), {.stallAfter = 10});

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(quranEncErrorOf<URLLoadingError>([&] { impatient.listTranslations(u"id"_s, {}); }).code,
              URLLoadingError::Code::timedOut);
    // Far above 300 ms, so a slow machine still passes while a call that hangs on does not.
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(NetworkQuranEncClientTest, EachKindOfRequestEndsAtItsOwnDeadlineAndRedirectsAreCounted) {
    // Answers dripped a byte every 50 ms: never silent for long, but each takes seconds.
    const QString sura = QuranEncResponses::suraPath(u"indonesian_sabiq"_s, 1);
    const std::vector<RemoteTranslation> list = {QuranEncResponses::entry(u"indonesian_sabiq"_s, u"1"_s)};
    server.serve(QuranEncResponses::listPath(), {.body = QuranEncResponses::list(list)});
    server.serve(sura, {.body = QuranEncResponses::sura(QuranEncResponses::verses(u"indonesian_sabiq"_s, 1, 7))});
    server.always(QuranEncResponses::listPath(), {.dripEvery = 50ms});
    server.always(sura, {.dripEvery = 50ms});

    // Each client has one deadline of 300 ms and the other of an hour. If a request were held to
    // the other kind's deadline, its answer would arrive complete and no error would be thrown.
    // The 5 s inactivity limit cannot be what fires, because a byte comes every 50 ms.
    const NetworkQuranEncClient listBound(base(), {.inactivityTimeout = 5s, .listDeadline = 300ms, .surahDeadline = 1h});
    const NetworkQuranEncClient surahBound(base(), {.inactivityTimeout = 5s, .listDeadline = 1h, .surahDeadline = 300ms});
    EXPECT_EQ(quranEncErrorOf<URLLoadingError>([&] { listBound.listTranslations(u"id"_s, {}); }).code,
              URLLoadingError::Code::timedOut);
    EXPECT_EQ(
        quranEncErrorOf<URLLoadingError>([&] { surahBound.fetchSura(u"indonesian_sabiq"_s, 1, {}); }).code,
        URLLoadingError::Code::timedOut);

    // A service that redirects in a loop is reported as such, not as a status.
    const NetworkQuranEncClient looping(server.url(u"/loop"_s), {.inactivityTimeout = 5s});
    // The path redirects to itself, so each hop brings another redirect and only a limit on their
    // number ends the chain.
    server.redirect(u"/loop/translations/list/id"_s, u"/loop/translations/list/id"_s);
    EXPECT_EQ(quranEncErrorOf<URLLoadingError>([&] { looping.listTranslations(u"id"_s, {}); }).code,
              URLLoadingError::Code::tooManyRedirects);
}

TEST_F(NetworkQuranEncClientTest, AStopRequestAbortsTheRequestInFlight) {
    const QString path = QuranEncResponses::suraPath(u"indonesian_sabiq"_s, 2);
    server.serve(path, {.body = QByteArray(1000, ' ')});
    server.once(path, {.stallAfter = 10});
    std::stop_source stop;
    // fetchSura() blocks the test thread, so the stop has to come from a second one. It first
    // waits until the server has recorded the request; stopping earlier could cancel a call that
    // had sent nothing. The thread is declared after the stop source, so it is joined before the
    // source is destroyed.
    std::jthread stopper([&] {
        while (server.requests(path).empty()) {
            std::this_thread::sleep_for(5ms);
        }
        stop.request_stop();
    });

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(quranEncErrorOf<URLLoadingError>([&] {
                  client.fetchSura(u"indonesian_sabiq"_s, 2, stop.get_token());
              }).code,
              URLLoadingError::Code::cancelled);
    // Below the client's inactivity limit of 5 s, so a call that merely sat out the silence would
    // not pass.
    EXPECT_LT(clock.elapsed(), 4000);
}

TEST(QuranEncDecodingTest, TheListIsDecodedStrictly) {
    // Members the decoder does not know, here "extra" in a row and "more" at the top, are ignored
    // even when their values are arrays or booleans.
    const QByteArray good = R"({"translations": [{"key": "indonesian_sabiq", "language_iso_code": "id",
        "version": "1.1", "last_update": 1700000000, "title": "T", "description": "D", "extra": [1]}],
        "more": true})";
    EXPECT_EQ(QuranEncDecoding::translations(good),
              (std::vector<RemoteTranslation>{
                  {u"indonesian_sabiq"_s, u"id"_s, u"1.1"_s, 1700000000, u"T"_s, u"D"_s}}));

    // Strictness concerns presence and type: a wrong root, a missing or mistyped "translations", a
    // row without its description, and a last_update of "1" as a string are all refused. One bad
    // row throws for the whole list instead of being skipped.
    const QByteArray bad[] = {
        "",
        "[]",
        R"({"translations": {}})",
        R"({"list": []})",
        R"({"translations": [{"key": "k", "language_iso_code": "id", "version": "1", "last_update": "1",
            "title": "T", "description": "D"}]})",
        R"({"translations": [{"key": "k", "language_iso_code": "id", "version": "1", "last_update": 1,
            "title": "T"}]})",
    };
    for (const QByteArray& body : bad) {
        const QuranEncError error =
            quranEncErrorOf<QuranEncError>([&] { QuranEncDecoding::translations(body); });
        EXPECT_EQ(error.kind, QuranEncError::Kind::malformedResponse) << body.constData();
        EXPECT_TRUE(error.detail.startsWith(u"list: "_s)) << error.detail.toStdString();
    }
}

TEST(QuranEncDecodingTest, SurahRowsAreDecodedStrictly) {
    const auto body = [](const QString& rows) {
        return (u"{\"result\": ["_s + rows + u"], \"code\": 200}"_s).toUtf8();
    };
    // Puts the numbers between quotes exactly as given, since sura and aya are expected as JSON
    // strings.
    const auto row = [](const QString& sura, const QString& aya) {
        return uR"({"sura": "%1", "aya": "%2", "translation": "teks", "footnotes": "", "id": "9"})"_s.arg(
            sura, aya);
    };
    // A leading sign is accepted, so "+2" reads as 2. The decoder checks the form of a number and
    // not its range: "-1" passes as surah -1.
    EXPECT_EQ(QuranEncDecoding::verses(body(row(u"7"_s, u"+2"_s) + u","_s + row(u"-1"_s, u"3"_s))),
              (std::vector<TranslationVerse>{{7, 2, u"teks"_s, u""_s}, {-1, 3, u"teks"_s, u""_s}}));
    // An empty result array is valid and gives no verses, unlike a result of another type.
    EXPECT_TRUE(QuranEncDecoding::verses(body({})).empty());

    struct Case {
        const char* name;
        QByteArray body;
        QString detail; ///< the whole detail, or only its prefix when it ends in ": "
    };
    // Two rows show more than their names say. With surah "x" in the first row and members missing
    // in the second, the "sura: " detail is expected, so the structure of all rows is judged
    // before numbers are converted. And 9223372036854775808 is 2^63, one more than a signed 64-bit
    // integer holds. QString::toLongLong() skips surrounding spaces, so on its own it would accept
    // " 7".
    const Case cases[] = {
        {"missing member", body(uR"({"sura": "1", "aya": "1", "translation": "t"})"_s), u"sura: "_s},
        {"numbers as JSON numbers", body(uR"({"sura": 1, "aya": 1, "translation": "t", "footnotes": ""})"_s),
         u"sura: "_s},
        {"result not an array", R"({"result": {}})", u"sura: "_s},
        {"a bad row after a bad number", body(row(u"x"_s, u"1"_s) + uR"(, {"sura": "1"})"_s), u"sura: "_s},
        {"space", body(row(u" 7"_s, u"1"_s)), u"nomor sura/aya bukan angka"_s},
        {"Arabic-Indic digit", body(row(u"1"_s, u"\u0667"_s)), u"nomor sura/aya bukan angka"_s},
        {"empty", body(row(u"1"_s, u""_s)), u"nomor sura/aya bukan angka"_s},
        {"sign only", body(row(u"+"_s, u"1"_s)), u"nomor sura/aya bukan angka"_s},
        {"beyond 64 bits", body(row(u"9223372036854775808"_s, u"1"_s)), u"nomor sura/aya bukan angka"_s},
    };
    for (const Case& c : cases) {
        const QuranEncError error = quranEncErrorOf<QuranEncError>([&] { QuranEncDecoding::verses(c.body); });
        EXPECT_EQ(error.kind, QuranEncError::Kind::malformedResponse) << c.name;
        if (c.detail.endsWith(u": "_s)) {
            EXPECT_TRUE(error.detail.startsWith(c.detail)) << c.name << ": " << error.detail.toStdString();
        } else {
            EXPECT_EQ(error.detail, c.detail) << c.name;
        }
    }
}

} // namespace
