#include "data/recitation/Reciter.h"
#include "data/recitation/ReciterAudioCorrection.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(ReciterTest, FourRecitersInDisplayOrderWithTheDefaultFirst) {
    const auto& all = Reciter::all();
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
    for (const QString& id : {QStringLiteral("Qari-B-Murattal"), QString(), QStringLiteral("qari-b"),
                              QStringLiteral("qari-b-murattal ")}) {
        EXPECT_EQ(Reciter::reciter(id), std::nullopt) << id.toStdString();
    }
}

TEST(ReciterAudioCorrectionTest, MovesOnlyTheFirstReciterFromTheWrongRecording) {
    const QString base = QStringLiteral("https://") + ReciterAudioCorrection::audioHost();
    const QString wrong = base + QStringLiteral("/quran/surah/qari-a/muallim");
    const QString right = base + QStringLiteral("/quran/surah/qari-a/murattal");

    const auto rule = ReciterAudioCorrection::rule(QStringLiteral("qari-a-murattal"));
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->fingerprint(), wrong + QStringLiteral(" -> ") + right);
    for (const Reciter& reciter : Reciter::all()) {
        EXPECT_EQ(ReciterAudioCorrection::rule(reciter.id).has_value(), reciter == Reciter::qariAMurattal());
    }

    struct Case {
        QString address;
        QString reciter;
        QString expected;
    };
    const QString murattal = QStringLiteral("qari-a-murattal");
    const Case cases[] = {
        {wrong + QStringLiteral("/001.mp3"), murattal, right + QStringLiteral("/001.mp3")},
        {wrong + QStringLiteral("/"), murattal, right + QStringLiteral("/")},
        {wrong, murattal, wrong},
        {wrong + QStringLiteral("x/001.mp3"), murattal, wrong + QStringLiteral("x/001.mp3")},
        {QStringLiteral("HTTPS://") + ReciterAudioCorrection::audioHost() +
             QStringLiteral("/quran/surah/qari-a/muallim/1.mp3"),
         murattal,
         QStringLiteral("HTTPS://") + ReciterAudioCorrection::audioHost() +
             QStringLiteral("/quran/surah/qari-a/muallim/1.mp3")},
        {QStringLiteral("https://elsewhere.example/quran/surah/qari-a/muallim/001.mp3"), murattal,
         QStringLiteral("https://elsewhere.example/quran/surah/qari-a/muallim/001.mp3")},
        {wrong + QStringLiteral("/001.mp3"), QStringLiteral("qari-a-muallim"),
         wrong + QStringLiteral("/001.mp3")},
        {wrong + QStringLiteral("/001.mp3"), QStringLiteral("qari-b-murattal"),
         wrong + QStringLiteral("/001.mp3")},
        {wrong + QStringLiteral("/001.mp3"), QStringLiteral("qari-c-murattal"),
         wrong + QStringLiteral("/001.mp3")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReciterAudioCorrection::corrected(c.address, c.reciter), c.expected)
            << c.address.toStdString() << " / " << c.reciter.toStdString();
    }
}

} // namespace
