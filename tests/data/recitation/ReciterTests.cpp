/*
 * Pins down the built-in reciter list and the rule that rewrites audio addresses for one of those
 * reciters. The list tests fix the order, the identifiers and the exact-match lookup. The
 * correction tests pass in a server address, expect a wrong and a right base derived from it, and
 * check which addresses move from one base to the other and which come back unchanged.
 */
#include "data/recitation/Reciter.h"
#include "data/recitation/ReciterAudioCorrection.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(ReciterTest, FourRecitersInDisplayOrderWithTheDefaultFirst) {
    const auto& all = Reciter::all();
    // Stops the test on a wrong size, since front() and the indexes below need the entries to
    // exist.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.front(), Reciter::defaultReciter());
    EXPECT_EQ(Reciter::defaultReciter().id, QStringLiteral("qari-a-murattal"));
    std::vector<QString> ids;
    for (const Reciter& reciter : all) {
        ids.push_back(reciter.id);
    }
    EXPECT_EQ(ids,
              (std::vector<QString>{QStringLiteral("qari-a-murattal"), QStringLiteral("qari-a-muallim"),
                                    QStringLiteral("qari-b-murattal"), QStringLiteral("qari-c-murattal")}));
    // One person in two styles shares the name.
    EXPECT_EQ(all[0].nameKey, all[1].nameKey);
    EXPECT_NE(all[0].styleKey, all[1].styleKey);
    EXPECT_EQ(Reciter::qariCMurattal().nameKey, QStringLiteral("reciter.qariC.name"));
    EXPECT_EQ(Reciter::defaultReciter().sourceFolderName(), QStringLiteral("recitation-qari-a-murattal"));
}

TEST(ReciterTest, LookupIsExact) {
    EXPECT_EQ(Reciter::reciter(QStringLiteral("qari-b-murattal")), Reciter::qariBMurattal());
    // These miss a real identifier by letter case, by having no text, by a missing ending and by a
    // trailing space. The lookup must not fold case, trim or match by prefix.
    for (const QString& id : {QStringLiteral("Qari-B-Murattal"), QString(), QStringLiteral("qari-b"),
                              QStringLiteral("qari-b-murattal ")}) {
        EXPECT_EQ(Reciter::reciter(id), std::nullopt) << id.toStdString();
    }
}

TEST(ReciterAudioCorrectionTest, TheAudioServerIsABuildSettingAndWithoutOneNothingIsCorrected) {
    const QString wrong = QStringLiteral("https://audio.example/quran/surah/qari-a/muallim/001.mp3");
    // Holds with or without a configured server, because both sides use the same setting: the
    // one-argument form must give what the two-argument form gives for it.
    EXPECT_EQ(ReciterAudioCorrection::rule(QStringLiteral("qari-a-murattal")),
              ReciterAudioCorrection::rule(QStringLiteral("qari-a-murattal"),
                                           ReciterAudioCorrection::configuredAudioServer()));
    if (const std::optional<QUrl> server = ReciterAudioCorrection::configuredAudioServer()) {
        EXPECT_EQ(server->scheme(), QStringLiteral("https"));
        EXPECT_FALSE(server->host().isEmpty());
    }
    EXPECT_TRUE(ReciterAudioCorrection::rules(std::nullopt).empty());
    EXPECT_EQ(ReciterAudioCorrection::corrected(wrong, QStringLiteral("qari-a-murattal"), std::nullopt),
              wrong);
    // A configured server with a leading path, a trailing slash, a query and a fragment: only its scheme,
    // host, port and path form the bases.
    const auto rule = ReciterAudioCorrection::rule(
        QStringLiteral("qari-a-murattal"), QUrl(QStringLiteral("https://audio.example:8443/m/?x=1#f")));
    // The path /m/ loses its trailing slash before /quran is joined on, so the bases contain
    // /m/quran and not /m//quran. Port 8443 stays, while ?x=1 and #f are dropped.
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->wrongBase, QStringLiteral("https://audio.example:8443/m/quran/surah/qari-a/muallim"));
    EXPECT_EQ(rule->rightBase, QStringLiteral("https://audio.example:8443/m/quran/surah/qari-a/murattal"));
}

TEST(ReciterAudioCorrectionTest, MovesOnlyTheFirstReciterFromTheWrongRecording) {
    for (const QUrl& server :
         {QUrl(QStringLiteral("https://127.0.0.1:4443")), QUrl(QStringLiteral("https://audio.example"))}) {
        SCOPED_TRACE(server.toString().toStdString());
        // Neither server has a path, so toString() ends without a slash and the joined bases get
        // exactly one before quran.
        const QString base = server.toString();
        const QString wrong = base + QStringLiteral("/quran/surah/qari-a/muallim");
        const QString right = base + QStringLiteral("/quran/surah/qari-a/murattal");

        const auto rule = ReciterAudioCorrection::rule(QStringLiteral("qari-a-murattal"), server);
        ASSERT_TRUE(rule);
        // The fingerprint spells out both bases, so a change to either one, or to the server,
        // gives a different text.
        EXPECT_EQ(rule->fingerprint(), wrong + QStringLiteral(" -> ") + right);
        for (const Reciter& reciter : Reciter::all()) {
            EXPECT_EQ(ReciterAudioCorrection::rule(reciter.id, server).has_value(),
                      reciter == Reciter::qariAMurattal());
        }

        struct Case {
            QString address;
            QString reciter;
            QString expected;
        };
        const QString murattal = QStringLiteral("qari-a-murattal");
        // The capital scheme must keep this from matching, as the base is compared with letter
        // case. host() also leaves out the port, so for the first server the address differs there
        // too.
        const QString upper =
            QStringLiteral("HTTPS://") + server.host() + QStringLiteral("/quran/surah/qari-a/muallim/1.mp3");
        const QString elsewhere =
            QStringLiteral("https://elsewhere.example/quran/surah/qari-a/muallim/001.mp3");
        // The base must be followed by a slash: /muallim/001.mp3 moves and keeps its tail, while
        // the bare /muallim and /muallimx/001.mp3 stay. The reciter is part of the decision as
        // well, so the same address is left alone for the other three.
        const Case cases[] = {
            {wrong + QStringLiteral("/001.mp3"), murattal, right + QStringLiteral("/001.mp3")},
            {wrong + QStringLiteral("/"), murattal, right + QStringLiteral("/")},
            {wrong, murattal, wrong},
            {wrong + QStringLiteral("x/001.mp3"), murattal, wrong + QStringLiteral("x/001.mp3")},
            {upper, murattal, upper},
            {elsewhere, murattal, elsewhere},
            {wrong + QStringLiteral("/001.mp3"), QStringLiteral("qari-a-muallim"),
             wrong + QStringLiteral("/001.mp3")},
            {wrong + QStringLiteral("/001.mp3"), QStringLiteral("qari-b-murattal"),
             wrong + QStringLiteral("/001.mp3")},
            {wrong + QStringLiteral("/001.mp3"), QStringLiteral("qari-c-murattal"),
             wrong + QStringLiteral("/001.mp3")},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(ReciterAudioCorrection::corrected(c.address, c.reciter, server), c.expected)
                << c.address.toStdString() << " / " << c.reciter.toStdString();
        }
    }
    // Addresses on another server than the configured one are never touched.
    const QString onOther = QStringLiteral("https://127.0.0.1:4443/quran/surah/qari-a/muallim/001.mp3");
    EXPECT_EQ(ReciterAudioCorrection::corrected(onOther, QStringLiteral("qari-a-murattal"),
                                                QUrl(QStringLiteral("https://audio.example"))),
              onOther);
}

} // namespace
