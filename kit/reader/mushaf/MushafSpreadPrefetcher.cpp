#include "reader/mushaf/MushafSpreadPrefetcher.h"

#include "data/mushaf/MushafStore.h"
#include "platform/FontRegistrar.h"
#include "reader/mushaf/MushafFontWorker.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageImagePool.h"
#include "reader/mushaf/MushafPageMetrics.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/mushaf/MushafTextWidthCache.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace tarvilo {

namespace {

/// What a page's content takes, roughly: its words with their texts, locations and glyph codes.
constexpr qint64 contentBytes = qint64(64) * 1024;
/// What a page's scene takes, roughly: its words again, placed, with the page's labels and decorations.
constexpr qint64 sceneBytes = qint64(96) * 1024;

/// The bytes a spread takes once prepared.
qint64 bytesOf(const MushafSpreadPrefetcher::PreparedSpread& spread) {
    qint64 bytes = 0;
    for (const MushafSpreadPrefetcher::PreparedPage& page : spread.prepared) {
        bytes += contentBytes + (page.layer ? page.layer->byteCount() : 0);
        if (page.drawn) {
            bytes += sceneBytes + page.drawn->image.byteCount();
        }
    }
    return bytes;
}

qint64 firstPage(const std::vector<qint64>& pages) {
    return pages.empty() ? 0 : *std::min_element(pages.begin(), pages.end());
}

} // namespace

struct MushafSpreadPrefetcher::Result {
    std::vector<qint64> pages;
    std::shared_ptr<std::atomic_bool> cancelled;
    /// One per page when every page loaded; empty otherwise.
    std::vector<PreparedPage> prepared;
    /// The font references the preparation took, with the page each was registered for.
    std::vector<std::pair<qint64, MushafPageFontRegistry::Registration>> fonts;
    std::vector<MushafTextWidthCache::Width> widths;
    std::vector<std::pair<QString, MushafGlyphRunCache::UnitMetrics>> metrics;
};

/// Where preparations leave their results for the GUI thread. Once the prefetcher has gone, a preparation
/// that ends lets go of its fonts itself.
struct MushafSpreadPrefetcher::Mailbox {
    std::mutex lock;
    bool closed = false;
    std::vector<std::shared_ptr<Result>> results;
};

namespace {

void dropFonts(const std::vector<std::pair<qint64, MushafPageFontRegistry::Registration>>& fonts,
               FontRegistrar& registrar) {
    for (const auto& [page, registration] : fonts) {
        MushafPageFontRegistry::unregisterFont(registration, registrar);
    }
}

/// Everything a preparation needs, copied on the GUI thread.
struct Job {
    std::vector<qint64> pages;
    std::shared_ptr<MushafStore> store;
    std::shared_ptr<const MushafPageFontProvider> provider;
    FontRegistrar* registrar = nullptr;
    MushafLayoutEdition edition = MushafLayoutEdition::madinah1405;
    MushafSpreadPrefetcher::Look look;
    /// Where the words layers and page images take their buffers from; none: new ones.
    std::shared_ptr<MushafPageImagePool> pool;
    /// Where the layers of pages composed whole take their buffer from.
    std::shared_ptr<MushafPageImagePool> scratch;
    /// With it the pages are composed whole; its bookmark function is cleared.
    std::optional<MushafSpreadPrefetcher::Composition> composition;
};

/// Whether the words of `edition`'s pages are drawn ahead: colour-glyph and tajweed words are drawn on the
/// GUI thread.
bool drawsWordsAhead(MushafLayoutEdition edition, bool tajweed) {
    return edition != MushafLayoutEdition::madinah1441 && !tajweed;
}

/// The inputs the reader's page view of the page at `index` (right page first) of a spread of `count` pages
/// has, but for the bookmark function.
MushafPageInputs composedInputs(const MushafSpreadPrefetcher::Composition& composition,
                                const MushafSpreadPrefetcher::Look& look, const MushafPageContent& content,
                                std::size_t index, std::size_t count) {
    MushafPageInputs inputs = composition.shared;
    inputs.content = content;
    inputs.labels = composition.labels ? composition.labels(content) : MushafPageLabels{};
    inputs.theme = look.theme;
    inputs.scale = look.scale;
    inputs.curvedPlacement = look.curvedPlacement;
    inputs.showsRibbon = composition.ribbonPage == content.number;
    inputs.bookmarkToken = {};
    inputs.bookmarkRevision = 0;
    inputs.tajweed = nullptr;
    inputs.cover = std::nullopt;
    inputs.fold = count < 2    ? MushafPageInputs::Fold::none
                  : index == 0 ? MushafPageInputs::Fold::left
                               : MushafPageInputs::Fold::right;
    return inputs;
}

QPointF composedOrigin(const MushafSpreadPrefetcher::Composition& composition, std::size_t index,
                       std::size_t count) {
    return count < 2 ? composition.single : index == 0 ? composition.right : composition.left;
}

/// Prepares the pages of `job` into `result`, with caches of its own: the pages are read and their fonts
/// registered first, then the pages are laid out and drawn on the calling thread, or on a thread of their
/// own when the calling thread is a kept one whose font engines may have outlived a font.
template <class ResultType> void prepare(const Job& job, ResultType& result) {
    std::vector<MushafSpreadPrefetcher::PreparedPage> prepared;
    std::vector<qint64> fontPages;
    for (const qint64 page : job.pages) {
        if (*result.cancelled) {
            return;
        }
        MushafSpreadPrefetcher::PreparedPage preparedPage;
        try {
            preparedPage.content = MushafPageContent::load(page, *job.store, job.edition);
        } catch (...) {
            // A page that cannot be read is read again (and fails again) when the reader turns to it.
            return;
        }
        fontPages.push_back(page);
        if (!preparedPage.content.basmalah.empty()) {
            fontPages.push_back(MushafPageContent::basmalahFontPage);
        }
        prepared.push_back(std::move(preparedPage));
    }
    // Every font of the spread is registered before any page is laid out: each registration makes Qt drop
    // its font database, which the first layout after it builds again, so this builds it once per spread.
    // The registrations run on another thread: each one also empties the font cache of the thread that
    // makes it, and the engines in the calling thread's cache are worth keeping.
    std::map<qint64, QString> names;
    MushafFontWorker::runAside([&] {
        for (const qint64 page : fontPages) {
            const qint64 key = job.provider->fontKey(page);
            if (names.contains(key)) {
                continue;
            }
            const std::optional<QString> url = job.provider->fontURL(page);
            if (!url) {
                continue;
            }
            const std::optional<MushafPageFontRegistry::Registration> registration =
                MushafPageFontRegistry::registerFont(*url, *job.registrar);
            if (registration) {
                result.fonts.emplace_back(page, *registration);
                names.emplace(key, registration->name);
            }
        }
    });
    if (!drawsWordsAhead(job.edition, job.look.tajweed)) {
        result.prepared = std::move(prepared);
        return;
    }
    const MushafPageScene::FontLookup fontName = [&](qint64 page) -> std::optional<QString> {
        if (const auto known = names.find(job.provider->fontKey(page)); known != names.end()) {
            return known->second;
        }
        return std::nullopt;
    };
    const auto draw = [&] {
        MushafTextWidthCache::WorkerScope widths;
        MushafGlyphRunCache::WorkerScope glyphRuns;
        const std::size_t count = prepared.size();
        for (std::size_t index = 0; index < count; ++index) {
            if (*result.cancelled) {
                return;
            }
            MushafSpreadPrefetcher::PreparedPage& preparedPage = prepared[index];
            MushafPageInputs inputs;
            inputs.content = preparedPage.content;
            inputs.theme = job.look.theme;
            inputs.scale = job.look.scale;
            inputs.curvedPlacement = job.look.curvedPlacement;
            if (job.composition) {
                inputs = composedInputs(*job.composition, job.look, preparedPage.content, index, count);
            }
            auto scene = std::make_shared<const MushafPageScene>(MushafPageScene::make(inputs, fontName));
            const qreal ratio = job.look.devicePixelRatio;
            // A layer that only serves to compose the page is drawn in the prefetcher's one scratch buffer,
            // which no page image takes: the pool's buffers serve the page images.
            preparedPage.layer = MushafPageWordsLayer::render(
                *scene, ratio, job.composition ? job.scratch.get() : job.pool.get());
            if (job.composition) {
                // The page whole, as the page view would paint it on its first paint; the layer's buffer goes
                // back to the scratch for the next page's words.
                MushafDrawnPage drawn;
                drawn.inputs = inputs;
                drawn.scene = scene;
                const bool composed =
                    drawn.image.compose(*scene, preparedPage.layer ? &*preparedPage.layer : nullptr,
                                        composedOrigin(*job.composition, index, count), ratio,
                                        [&job, ratio](const QSize& pixels) {
                                            return job.pool
                                                       ? job.pool->take(pixels, ratio)
                                                       : QImage(pixels, QImage::Format_ARGB32_Premultiplied);
                                        });
                if (composed) {
                    preparedPage.layer.reset();
                    preparedPage.drawn = std::move(drawn);
                }
            }
        }
        result.prepared = std::move(prepared);
        result.widths = widths.cache().widths();
        const QHash<QString, MushafGlyphRunCache::UnitMetrics>& metrics = glyphRuns.cache().knownMetrics();
        for (auto entry = metrics.constBegin(); entry != metrics.constEnd(); ++entry) {
            result.metrics.emplace_back(entry.key(), entry.value());
        }
    };
    // Checked after the registrations: a font that left before them may have handed its place to one of
    // this spread's fonts.
    if (MushafFontWorker::currentMayHoldGoneFonts()) {
        MushafFontWorker::runElsewhere(draw);
    } else {
        draw();
    }
}

} // namespace

MushafSpreadPrefetcher::MushafSpreadPrefetcher(MushafPageSource source, std::optional<qint64> budgetBytes,
                                               Runner runner, QObject* parent)
    : QObject(parent), source_(std::move(source)),
      budgetBytes_(budgetBytes ? std::optional(std::max<qint64>(*budgetBytes, 0)) : std::nullopt),
      runner_(std::move(runner)), scratch_(std::make_shared<MushafPageImagePool>(1)),
      mailbox_(std::make_shared<Mailbox>()) {}

MushafSpreadPrefetcher::~MushafSpreadPrefetcher() {
    if (running_) {
        *running_->cancelled = true;
    }
    std::vector<std::shared_ptr<Result>> left;
    {
        const std::lock_guard lock(mailbox_->lock);
        mailbox_->closed = true;
        left.swap(mailbox_->results);
    }
    if (source_.fonts) {
        FontRegistrar& registrar = source_.fonts->registrar();
        for (const std::shared_ptr<Result>& result : left) {
            dropFonts(result->fonts, registrar);
        }
        for (std::size_t index = prepared_.size(); index > 0; --index) {
            drop(index - 1);
        }
        source_.fonts->release(handedOver_);
    }
    // Waits for the running preparation, which was cancelled.
    worker_.reset();
}

void MushafSpreadPrefetcher::setLook(const Look& look) {
    if (look == look_) {
        return;
    }
    look_ = look;
    for (std::size_t index = prepared_.size(); index > 0; --index) {
        drop(index - 1);
    }
    if (running_) {
        *running_->cancelled = true;
    }
    queue_ = wanted_;
    startNext();
}

void MushafSpreadPrefetcher::show(const std::vector<qint64>& shown,
                                  const std::vector<std::vector<qint64>>& neighbours) {
    shown_ = shown;
    wanted_ = neighbours;
    if (source_.fonts && !handedOver_.empty()) {
        source_.fonts->release(handedOver_);
    }
    handedOver_.clear();
    if (running_ && !isWanted(running_->pages)) {
        *running_->cancelled = true;
    }
    queue_.clear();
    for (const std::vector<qint64>& spread : neighbours) {
        const bool prepared = std::any_of(prepared_.begin(), prepared_.end(),
                                          [&](const PreparedSpread& held) { return held.pages == spread; });
        const bool running = running_ && !*running_->cancelled && running_->pages == spread;
        if (!spread.empty() && !prepared && !running) {
            queue_.push_back(spread);
        }
    }
    startNext();
}

std::optional<MushafSpreadPrefetcher::PreparedSpread>
MushafSpreadPrefetcher::take(const std::vector<qint64>& pages) {
    const auto found = std::find_if(prepared_.begin(), prepared_.end(),
                                    [&](const PreparedSpread& spread) { return spread.pages == pages; });
    if (found == prepared_.end()) {
        return std::nullopt;
    }
    PreparedSpread spread = std::move(*found);
    prepared_.erase(found);
    // The reader's pages take their own holds when they show the spread; these go at the next `show`.
    handedOver_.insert(handedOver_.end(), spread.pages.begin(), spread.pages.end());
    return spread;
}

void MushafSpreadPrefetcher::keep(PreparedSpread spread) {
    if (!source_.fonts || source_.fonts->isClosed() || spread.pages.empty() ||
        spread.prepared.size() != spread.pages.size()) {
        return;
    }
    const auto same = std::find_if(prepared_.begin(), prepared_.end(),
                                   [&](const PreparedSpread& held) { return held.pages == spread.pages; });
    if (same != prepared_.end()) {
        drop(static_cast<std::size_t>(same - prepared_.begin()));
    }
    source_.fonts->hold(spread.pages);
    admit(std::move(spread));
}

bool MushafSpreadPrefetcher::admit(PreparedSpread spread) {
    // A spread takes at least what was expected of it (a page without words has an empty layer), so the
    // budget holds as many spreads whatever their pages hold.
    const bool drawn = std::all_of(spread.prepared.begin(), spread.prepared.end(),
                                   [](const PreparedPage& page) { return page.drawn.has_value(); });
    spread.bytes = std::max(bytesOf(spread), estimate(spread.pages, drawn));
    if (!makeRoom(spread.bytes, distance(spread.pages))) {
        source_.fonts->release(spread.pages);
        recycle(spread);
        return false;
    }
    prepared_.push_back(std::move(spread));
    return true;
}

qint64 MushafSpreadPrefetcher::budgetBytes() const {
    return budgetBytes_ ? *budgetBytes_ : defaultBudgetSpreads * estimate({1, 2}, true);
}

std::vector<std::vector<qint64>> MushafSpreadPrefetcher::preparedSpreads() const {
    std::vector<std::vector<qint64>> spreads;
    for (const PreparedSpread& spread : prepared_) {
        spreads.push_back(spread.pages);
    }
    return spreads;
}

qint64 MushafSpreadPrefetcher::preparedBytes() const {
    qint64 bytes = 0;
    for (const PreparedSpread& spread : prepared_) {
        bytes += spread.bytes;
    }
    return bytes;
}

std::optional<std::vector<qint64>> MushafSpreadPrefetcher::runningSpread() const {
    return running_ ? std::optional(running_->pages) : std::nullopt;
}

void MushafSpreadPrefetcher::setComposition(std::optional<Composition> composition) {
    if (composition) {
        composition->shared.bookmarkToken = {};
    }
    composition_ = std::move(composition);
}

bool MushafSpreadPrefetcher::composes() const {
    return composition_ && drawsWordsAhead(source_.edition, look_.tajweed);
}

bool MushafSpreadPrefetcher::isWanted(const std::vector<qint64>& pages) const {
    return std::find(wanted_.begin(), wanted_.end(), pages) != wanted_.end();
}

qint64 MushafSpreadPrefetcher::distance(const std::vector<qint64>& pages) const {
    return std::abs(firstPage(pages) - firstPage(shown_));
}

qint64 MushafSpreadPrefetcher::estimate(const std::vector<qint64>& pages, bool drawn) const {
    const MushafPageMetrics metrics{std::max<qreal>(look_.scale, 0)};
    const qreal ratio = look_.devicePixelRatio;
    const qint64 layer = static_cast<qint64>(std::ceil(metrics.pageWidth() * ratio)) *
                         static_cast<qint64>(std::ceil(metrics.pageHeight() * ratio)) * 4;
    // The page image of a drawn page: the sheet with the ribbon above it, from and to whole device pixels.
    const qint64 image =
        static_cast<qint64>(std::ceil(metrics.pageWidth() * ratio) + 1) *
        static_cast<qint64>(std::ceil((metrics.pageHeight() + std::abs(metrics.ribbonTop())) * ratio) + 1) *
        4;
    // A page kept as drawn keeps its image in place of its words layer.
    const qint64 page = contentBytes + (drawn ? sceneBytes + image : layer);
    return static_cast<qint64>(pages.size()) * page;
}

bool MushafSpreadPrefetcher::makeRoom(qint64 needed, qint64 limit) {
    const qint64 reserved = running_ ? running_->bytes : 0;
    while (preparedBytes() + reserved + needed > budgetBytes()) {
        std::optional<std::size_t> farthest;
        for (std::size_t index = 0; index < prepared_.size(); ++index) {
            const qint64 far = distance(prepared_[index].pages);
            if (far > limit && (!farthest || far > distance(prepared_[*farthest].pages))) {
                farthest = index;
            }
        }
        if (!farthest) {
            return false;
        }
        drop(*farthest);
    }
    return true;
}

void MushafSpreadPrefetcher::drop(std::size_t index) {
    PreparedSpread spread = std::move(prepared_[index]);
    prepared_.erase(prepared_.begin() + static_cast<std::ptrdiff_t>(index));
    if (source_.fonts) {
        source_.fonts->release(spread.pages);
    }
    recycle(spread);
}

void MushafSpreadPrefetcher::recycle(PreparedSpread& spread) {
    if (!pool_) {
        return;
    }
    for (PreparedPage& page : spread.prepared) {
        if (page.drawn) {
            // The scene goes first: the image is the pool's only when nothing else holds it.
            QImage image = std::exchange(page.drawn->image.image, QImage());
            page.drawn.reset();
            pool_->give(std::move(image));
        }
    }
}

void MushafSpreadPrefetcher::startNext() {
    if (running_ || !source_.store || !source_.fonts || source_.fonts->isClosed()) {
        return;
    }
    while (!queue_.empty()) {
        const std::vector<qint64> pages = queue_.front();
        queue_.erase(queue_.begin());
        const bool prepared = std::any_of(prepared_.begin(), prepared_.end(),
                                          [&](const PreparedSpread& held) { return held.pages == pages; });
        const qint64 bytes = estimate(pages, composes());
        if (prepared || !makeRoom(bytes, distance(pages))) {
            continue;
        }
        running_ = Running{pages, std::make_shared<std::atomic_bool>(false), bytes};
        Job job{pages,
                source_.store,
                source_.fonts->sharedProvider(),
                &source_.fonts->registrar(),
                source_.edition,
                look_,
                pool_,
                scratch_,
                composes() ? composition_ : std::nullopt};
        auto result = std::make_shared<Result>();
        result->pages = pages;
        result->cancelled = running_->cancelled;
        const QPointer<MushafSpreadPrefetcher> self(this);
        auto work = [job = std::move(job), result, self, mailbox = mailbox_] {
            try {
                prepare(job, *result);
            } catch (...) {
                // Nothing prepared: the reader reads and draws the spread itself when it gets there.
                result->prepared.clear();
            }
            {
                const std::lock_guard lock(mailbox->lock);
                if (mailbox->closed) {
                    dropFonts(result->fonts, *job.registrar);
                    return;
                }
                mailbox->results.push_back(result);
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, mailbox] {
                    if (!self) {
                        return;
                    }
                    std::vector<std::shared_ptr<Result>> arrived;
                    {
                        const std::lock_guard lock(mailbox->lock);
                        arrived.swap(mailbox->results);
                    }
                    for (const std::shared_ptr<Result>& each : arrived) {
                        self->finish(each);
                    }
                },
                Qt::QueuedConnection);
        };
        if (runner_) {
            runner_(std::move(work));
        } else {
            runOnThread(std::move(work));
        }
        return;
    }
}

void MushafSpreadPrefetcher::runOnThread(std::function<void()> job) {
    if (!worker_) {
        worker_ = std::make_unique<MushafFontWorker>();
    }
    worker_->post(std::move(job));
}

int MushafSpreadPrefetcher::threadCount() const {
    return worker_ ? worker_->threadCount() : 0;
}

void MushafSpreadPrefetcher::finish(std::shared_ptr<Result> result) {
    if (running_ && running_->cancelled == result->cancelled) {
        running_.reset();
    }
    MushafPageFontRegistry* fonts = source_.fonts.get();
    FontRegistrar& registrar = fonts->registrar();
    const bool usable = !*result->cancelled && !fonts->isClosed() &&
                        result->prepared.size() == result->pages.size() && isWanted(result->pages);
    if (usable) {
        // The pages are held before their fonts are looked up, so that looking up one cannot evict another,
        // and the registry takes its own reference on every font before the preparation's goes, so no font
        // leaves the process in between.
        fonts->hold(result->pages);
        for (const auto& [page, registration] : result->fonts) {
            fonts->adopt(page, registration);
        }
        MushafTextWidthCache::shared().adopt(std::move(result->widths));
        for (const auto& [name, metrics] : result->metrics) {
            MushafGlyphRunCache::shared().adoptMetrics(name, metrics);
        }
        PreparedSpread spread;
        spread.pages = result->pages;
        spread.prepared = std::move(result->prepared);
        admit(std::move(spread));
    }
    dropFonts(result->fonts, registrar);
    startNext();
    Q_EMIT progressed();
}

} // namespace tarvilo
