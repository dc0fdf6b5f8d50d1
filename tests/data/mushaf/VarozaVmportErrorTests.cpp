/*
 * Pins down how the import error behaves as a value: equality takes in both the case and the exact
 * text, and description() and what() join the two as "case: text". The importer tests build on
 * this equality to match a thrown error against an expected one.
 */
#include "data/mushaf/VarozaVmportError.h"

#include <gtest/gtest.h>

using namespace tarvilo;

TEST(VarozaVmportErrorTest, EqualityComparesCaseAndExactText) {
    EXPECT_EQ(VarozaVmportError::malformed(u"x.json: rusak"_qs),
              VarozaVmportError::malformed(u"x.json: rusak"_qs));
    EXPECT_NE(VarozaVmportError::malformed(u"x.json"_qs), VarozaVmportError::inconsistent(u"x.json"_qs));
    EXPECT_NE(VarozaVmportError::malformed(u"x.json"_qs), VarozaVmportError::unreadableFile(u"x.json"_qs));
    // The two differ by a trailing space, so the text is not trimmed.
    EXPECT_NE(VarozaVmportError::malformed(u"x.json: rusak"_qs),
              VarozaVmportError::malformed(u"x.json: rusak "_qs));
}

TEST(VarozaVmportErrorTest, DescriptionNamesTheCaseAndHoldsTheText) {
    const VarozaVmportError error = VarozaVmportError::inconsistent(u"kata 1:1:1 tanpa ayat di metadata"_qs);
    EXPECT_EQ(error.description(), u"inconsistent: kata 1:1:1 tanpa ayat di metadata"_qs);
    EXPECT_STREQ(error.what(), "inconsistent: kata 1:1:1 tanpa ayat di metadata");

    // A copy owns its text.
    VarozaVmportError copy = error;
    EXPECT_EQ(copy, error);
    EXPECT_STREQ(copy.what(), error.what());
}
