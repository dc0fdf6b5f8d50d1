/*
 * Holds the licence list to a single record and pins its texts word for word, so a change of
 * wording has to be repeated here.
 */
#include "data/mushaf/MushafDataLicenses.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(MushafDataLicensesTest, TheOneRecordIsTheLibrarysAndItsAddressIsSound) {
    // Fatal on purpose: front() below would be undefined on an empty list.
    ASSERT_EQ(MushafDataLicenses::all().size(), 1u);
    const MushafDataLicense& qul = MushafDataLicenses::qul();
    EXPECT_EQ(MushafDataLicenses::all().front(), qul);
    EXPECT_EQ(qul.name, QStringLiteral("Quranic Universal Library (QUL)"));
    EXPECT_EQ(qul.licenseStatus, QStringLiteral("Not yet confirmed"));
    const QUrl url(qul.url, QUrl::StrictMode);
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    // Built from the parsed host, so provider text and address cannot drift apart.
    EXPECT_EQ(qul.provider, QStringLiteral("Tarteel, ") + url.host());
    EXPECT_TRUE(qul.covers.startsWith(QStringLiteral("Teks per kata (Uthmani), kode glyph QPC V1")));
    EXPECT_TRUE(qul.covers.endsWith(QStringLiteral("beserta font Unicode QPC Hafs (UthmanicHafs_V22)")));
    EXPECT_TRUE(qul.terms.endsWith(QStringLiteral("sampai ada izin tertulis KFGQPC.")));
}

} // namespace
