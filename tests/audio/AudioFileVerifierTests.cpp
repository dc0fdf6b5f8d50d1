/*
 * Checks which recordings the verifier accepts, first with a stub reader that gives chosen
 * durations and then with the real mpg123 reader on generated silent MP3 files. outcome() turns
 * the verifier's exception into an optional, so that acceptance and each kind of refusal can be
 * compared as values. Both groups use the same tolerances, 3 seconds and 2 percent.
 */
#include "audio/AudioFileVerifier.h"
#include "audio/AudioVerificationError.h"
#include "audio/MPG123DurationReader.h"
#include "support/SilentMp3.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace tarvilo;
using tarvilo::test::SilentMp3;

namespace {

/// A reader that answers a fixed duration, or fails when it has none.
class FixedDurationReader final : public AudioDurationReader {
public:
    explicit FixedDurationReader(std::optional<double> seconds) : seconds_(seconds) {}
    double duration(const QString&) const override {
        if (!seconds_) {
            // Deliberately a general exception and not an AudioVerificationError: the verifier has
            // to turn it into unreadable() itself.
            throw std::runtime_error("cannot read");
        }
        return *seconds_;
    }

private:
    std::optional<double> seconds_;
};

// Gives nothing for an accepted file and the error for a refused one. An exception of another type
// is not caught and fails the test.
std::optional<AudioVerificationError> outcome(const AudioFileVerifier& verifier, const DownloadedFile& file,
                                              qint64 expectedSeconds) {
    try {
        verifier.verify(file, expectedSeconds);
        return std::nullopt;
    } catch (const AudioVerificationError& error) {
        return error;
    }
}

TEST(AudioFileVerifierTest, RefusesEmptyMismatchedUnreadableAndShortRecordings) {
    struct Case {
        const char* name;
        qint64 bytes;
        // None means that the size is not compared, which leaves the duration to decide.
        std::optional<qint64> expectedBytes;
        std::optional<double> duration;
        qint64 expectedSeconds;
        std::optional<AudioVerificationError> error;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The shortfall allowed is the larger of 3 s and 2 %. For 60 s, 2 % is only 1.2 s, so 57 s is
    // the least accepted; for 1000 s it is 20 s, so 980 s is. Both limits are themselves accepted.
    // There is no upper limit, and an expected duration of 0 turns the check off.
    const Case cases[] = {
        {"empty even with a good duration", 0, std::nullopt, 60.0, 60, AudioVerificationError::empty()},
        {"size mismatch", 999, 1000, 60.0, 60, AudioVerificationError::sizeMismatch(1000, 999)},
        {"unreadable", 1000, 1000, std::nullopt, 60, AudioVerificationError::unreadable()},
        {"too short for 60 s", 1000, std::nullopt, 56.9, 60, AudioVerificationError::tooShort(60, 56.9)},
        {"exactly 60 - 3 s", 1000, std::nullopt, 57.0, 60, std::nullopt},
        {"exactly 100 - 3 s", 1000, std::nullopt, 97.0, 100, std::nullopt},
        {"exactly 1000 - 2 %", 1000, std::nullopt, 980.0, 1000, std::nullopt},
        {"just under 1000 - 2 %", 1000, std::nullopt, 979.9, 1000,
         AudioVerificationError::tooShort(1000, 979.9)},
        {"longer than expected", 1000, 1000, 500.0, 60, std::nullopt},
        {"no expected duration", 1000, std::nullopt, 0.5, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioFileVerifier verifier(std::make_shared<FixedDurationReader>(c.duration), 3.0, 0.02);
        EXPECT_EQ(outcome(verifier, {QStringLiteral("/x.mp3"), c.bytes, c.expectedBytes}, c.expectedSeconds),
                  c.error);
    }
    // NaN compares false with every number, so a plain "shorter than" test would accept it. It
    // stays out of the table because an error carrying NaN would not equal another one; only the
    // kind is compared.
    const AudioFileVerifier notANumber(std::make_shared<FixedDurationReader>(nan), 3.0, 0.02);
    const auto error = outcome(notANumber, {QStringLiteral("/x.mp3"), 1000, std::nullopt}, 60);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, AudioVerificationError::Kind::tooShort);
}

class MPG123DurationReaderTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& data) {
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(SilentMp3::write(path, data));
        return path;
    }
    DownloadedFile downloaded(const QString& name, const QByteArray& data) {
        // The byte count is that of the data written and no size is expected, so a shortened file
        // passes the size check and is judged by its duration.
        return {write(name, data), data.size(), std::nullopt};
    }

    QTemporaryDir dir;
    MPG123DurationReader reader;
    AudioFileVerifier verifier{std::make_shared<MPG123DurationReader>(), 3.0, 0.02};
};

TEST_F(MPG123DurationReaderTest, ReadsTheDurationOfTheFramesPresent) {
    const QByteArray whole = SilentMp3::lasting(10);
    // Cut inside the 101st frame: only 100 whole frames are left.
    const QByteArray truncated = whole.left(100 * SilentMp3::frameBytes + 40);

    // A file holds whole frames only, so a duration can be met no closer than to about one frame.
    EXPECT_NEAR(reader.duration(write(QStringLiteral("whole.mp3"), whole)), 10.0, SilentMp3::frameSeconds);
    EXPECT_NEAR(reader.duration(write(QStringLiteral("cut.mp3"), truncated)), 100 * SilentMp3::frameSeconds,
                SilentMp3::frameSeconds);
}

TEST_F(MPG123DurationReaderTest, TheVerifierAcceptsAWholeRecordingAndRefusesATruncatedOne) {
    const QByteArray whole = SilentMp3::lasting(20);
    EXPECT_EQ(outcome(verifier, downloaded(QStringLiteral("whole.mp3"), whole), 20), std::nullopt);

    // Half of 20 s is about 10 s, well under the 17 s that the 3 s tolerance asks for. The cut may
    // also fall inside a frame, hence the margin of two frames below.
    const auto error =
        outcome(verifier, downloaded(QStringLiteral("half.mp3"), whole.left(whole.size() / 2)), 20);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, AudioVerificationError::Kind::tooShort);
    EXPECT_NEAR(error->actualSeconds, 10.0, 2 * SilentMp3::frameSeconds);
}

TEST_F(MPG123DurationReaderTest, FilesWithoutFramesAreUnreadable) {
    struct Case {
        const char* name;
        std::optional<QByteArray> data;
    };
    const Case cases[] = {
        {"text", QByteArray("<html>not found</html>\n").repeated(50)},
        {"a header without its frame", SilentMp3::frames(1).left(10)},
        {"missing", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // none.mp3 is never written, so this case has a path without a file.
        const QString path =
            c.data ? write(QStringLiteral("file.mp3"), *c.data) : dir.filePath(QStringLiteral("none.mp3"));
        EXPECT_THROW(reader.duration(path), AudioVerificationError);
        // The 100 bytes are made up: being more than 0, they take even the missing file past the
        // empty check and on to the reader.
        EXPECT_EQ(outcome(verifier, {path, 100, std::nullopt}, 10), AudioVerificationError::unreadable());
    }
}

} // namespace
