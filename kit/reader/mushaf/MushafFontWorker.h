#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace tarvilo {

/// A thread kept for one piece of work after another, so that the font engines Qt makes on it (and keeps in
/// that thread's font cache: the label faces, the fonts every page shares) serve the work after too, instead
/// of being made again on a fresh thread each time.
///
/// Two rules keep what it draws right. Registering or unregistering an application font empties the calling
/// thread's font cache, so work on the thread registers its fonts on another one (`runAside`: a second kept
/// thread that makes no engines). And no engine
/// may outlive its font: Qt hands the place of a font that leaves the process to the next font registered,
/// and a thread still holding the old face would draw the new font's texts with it. So the thread is only
/// fresh while no font has left the process since it started (FontRegistrar::removedFontCount): once one
/// has, `post` ends it (its font cache ends with it) and starts another, and work already running on it
/// that is about to draw asks `currentMayHoldGoneFonts` and draws elsewhere.
///
/// Made, fed and destroyed on one thread (the GUI thread).
class MushafFontWorker {
public:
    MushafFontWorker();
    /// Lets the work posted so far run, then ends the thread and waits for it (and for retired ones).
    ~MushafFontWorker();
    MushafFontWorker(const MushafFontWorker&) = delete;
    MushafFontWorker& operator=(const MushafFontWorker&) = delete;

    /// Runs `work` on the kept thread after what was posted before it; on a new thread when a font has left
    /// the process since the kept one started.
    void post(std::function<void()> work);

    /// How many threads have run work so far (the kept one and those it replaced).
    int threadCount() const { return threadCount_; }

    /// Runs `work` on a thread of its own and waits for it; what `work` throws is thrown here.
    static void runElsewhere(const std::function<void()>& work);
    /// Runs `work` on the thread a worker's kept threads register fonts on (`runElsewhere` on any other
    /// thread) and waits for it; what `work` throws is thrown here. For work that must not empty the calling
    /// thread's font cache and makes no font engine that outlives it.
    static void runAside(const std::function<void()>& work);

    /// Whether the calling thread is a worker's kept thread that may hold engines of a font that has left
    /// the process (one has left since it started); false on any other thread.
    static bool currentMayHoldGoneFonts();

    /// One thread and its queue of work.
    struct Thread;

private:
    /// Ends after the kept threads, whose work may wait on it.
    std::unique_ptr<Thread> aside_;
    std::unique_ptr<Thread> thread_;
    /// Threads told to end that may still be ending.
    std::vector<std::unique_ptr<Thread>> retired_;
    int threadCount_ = 0;
};

} // namespace tarvilo
