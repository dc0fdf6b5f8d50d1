#include "platform/FontRegistrar.h"
#include "reader/mushaf/MushafFontWorker.h"
#include "support/TestFonts.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace tarvilo;
using test::TestFonts;

namespace {

/// What `work` gives, run on `worker`; none when it has not run within a generous deadline.
template <class T> std::optional<T> onWorker(MushafFontWorker& worker, std::function<T()> work) {
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> future = promise->get_future();
    worker.post([promise, work = std::move(work)] { promise->set_value(work()); });
    if (future.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        return std::nullopt;
    }
    return future.get();
}

/// The fixture page font's four glyphs (rectangles of heights that differ between the fonts) drawn in the
/// font family `family` on the calling thread.
QImage drawGlyphs(const QString& family) {
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 50), QString::fromUtf16(u"\uFB51\uFB52\uFB53\uFB54"));
    return image;
}

class MushafFontWorkerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TestFonts::copyPageFonts(folder_.path())); }
    void TearDown() override {
        for (const QString& key : registered_) {
            while (FontRegistrar::shared().unregisterFont(key)) {
            }
        }
    }

    /// Registers the copy of page font `page` with the process; its family.
    QString registerPageFont(int page) {
        const QString path = QDir(folder_.path()).filePath(QStringLiteral("p%1.ttf").arg(page));
        const std::optional<FontRegistration> registration = FontRegistrar::shared().registerFile(path);
        if (!registration) {
            return {};
        }
        registered_.push_back(FontRegistrar::fileKey(path));
        return registration->family();
    }
    void unregisterPageFont(int page) {
        FontRegistrar::shared().unregisterFile(
            QDir(folder_.path()).filePath(QStringLiteral("p%1.ttf").arg(page)));
    }

    QTemporaryDir folder_;
    std::vector<QString> registered_;
};

TEST_F(MushafFontWorkerTest, WorkAfterWorkUsesTheEnginesMadeBeforeUntilAFontLeaves) {
    const QString family = registerPageFont(1);
    ASSERT_FALSE(family.isEmpty());
    MushafFontWorker worker;
    // The first engine stays alive (held here, on the worker's thread) so the later ones can be compared
    // with it: the same engine means the thread's font cache kept it.
    std::optional<QRawFont> first;
    const auto sameEngine = [&]() -> bool {
        const QRawFont now = QRawFont::fromFont(QFont(family));
        if (!first) {
            first = now;
            return true;
        }
        return now == *first;
    };
    ASSERT_EQ(onWorker<bool>(worker, sameEngine), true);
    // The next piece of work registers a font first, as a preparation does: aside, on another thread, so
    // this thread's font cache keeps its engines.
    QString second;
    QThread* registeredOn = nullptr;
    EXPECT_EQ(onWorker<bool>(worker,
                             [&] {
                                 MushafFontWorker::runAside([&] {
                                     second = registerPageFont(2);
                                     registeredOn = QThread::currentThread();
                                 });
                                 return registeredOn != QThread::currentThread() && sameEngine();
                             }),
              true)
        << "the second piece of work makes no engine";
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(worker.threadCount(), 1);
    const auto thread = [&] {
        first.reset();
        return QThread::currentThread();
    };
    const std::optional<QThread*> kept = onWorker<QThread*>(worker, thread);
    ASSERT_TRUE(kept);

    // A font leaving the process (any font) ends the kept thread: the next work runs on a fresh one, whose
    // font cache is empty.
    unregisterPageFont(2);
    const std::optional<QThread*> after = onWorker<QThread*>(worker, thread);
    ASSERT_TRUE(after);
    EXPECT_NE(*after, *kept);
    EXPECT_EQ(worker.threadCount(), 2);
}

TEST_F(MushafFontWorkerTest, WorkRunningWhenAFontLeavesKnowsItsThreadMayHoldIt) {
    MushafFontWorker worker;
    std::promise<void> removed;
    std::shared_future<void> removedDone = removed.get_future().share();
    auto answers = std::make_shared<std::promise<std::pair<bool, bool>>>();
    std::future<std::pair<bool, bool>> answered = answers->get_future();
    auto asked = std::make_shared<std::promise<void>>();
    std::future<void> askedBefore = asked->get_future();
    worker.post([answers, asked, removedDone] {
        const bool before = MushafFontWorker::currentMayHoldGoneFonts();
        asked->set_value();
        removedDone.wait();
        answers->set_value({before, MushafFontWorker::currentMayHoldGoneFonts()});
    });
    const bool started = askedBefore.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    const bool registered = !registerPageFont(3).isEmpty();
    unregisterPageFont(3);
    removed.set_value();
    ASSERT_TRUE(started);
    ASSERT_TRUE(registered);
    ASSERT_EQ(answered.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(answered.get(), std::make_pair(false, true));
    EXPECT_FALSE(MushafFontWorker::currentMayHoldGoneFonts())
        << "a thread no worker keeps holds nothing kept";
}

TEST_F(MushafFontWorkerTest, AFontInThePlaceOfOneThatLeftDrawsItsOwnGlyphs) {
    // The kept thread draws with page font 1, which then leaves the process; page font 2, registered after,
    // takes its place in Qt's font database. Drawn on the worker, page font 2 must show its own glyphs, as a
    // thread that never saw page font 1 draws them, not page font 1's.
    const QString one = registerPageFont(1);
    ASSERT_FALSE(one.isEmpty());
    MushafFontWorker worker;
    const std::optional<QImage> drawnOne = onWorker<QImage>(worker, [&] { return drawGlyphs(one); });
    ASSERT_TRUE(drawnOne);
    unregisterPageFont(1);
    const QString two = registerPageFont(2);
    ASSERT_FALSE(two.isEmpty());

    const std::optional<QImage> drawnTwo = onWorker<QImage>(worker, [&] { return drawGlyphs(two); });
    ASSERT_TRUE(drawnTwo);
    QImage fresh;
    MushafFontWorker::runElsewhere([&] { fresh = drawGlyphs(two); });
    EXPECT_NE(fresh, *drawnOne) << "the two fonts draw differently";
    EXPECT_EQ(*drawnTwo, fresh);
}

TEST(MushafFontWorkerElsewhereTest, RunsOnAnotherThreadAndPassesOnWhatItThrows) {
    using Run = void (*)(const std::function<void()>&);
    MushafFontWorker worker;
    for (const Run run : {Run(&MushafFontWorker::runElsewhere), Run(&MushafFontWorker::runAside)}) {
        // From the test's thread and from the worker's kept thread.
        for (const bool kept : {false, true}) {
            SCOPED_TRACE(kept);
            const auto check = [run] {
                QThread* ranOn = nullptr;
                run([&] { ranOn = QThread::currentThread(); });
                bool threw = false;
                try {
                    run([] { throw std::runtime_error("no font"); });
                } catch (const std::runtime_error&) {
                    threw = true;
                }
                return ranOn != nullptr && ranOn != QThread::currentThread() && threw;
            };
            EXPECT_EQ(kept ? onWorker<bool>(worker, check) : std::optional(check()), true);
        }
    }
    // Work on the kept thread registers its fonts on one thread kept for that.
    const auto asideThread = [] {
        QThread* ranOn = nullptr;
        MushafFontWorker::runAside([&] { ranOn = QThread::currentThread(); });
        return ranOn;
    };
    const std::optional<QThread*> first = onWorker<QThread*>(worker, asideThread);
    ASSERT_TRUE(first);
    EXPECT_EQ(onWorker<QThread*>(worker, asideThread), first);
}

} // namespace
