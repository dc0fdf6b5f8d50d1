#pragma once

#include "design/TarviloThemeID.h"
#include "reader/mushaf/MushafCurvedPlacement.h"
#include "reader/mushaf/MushafDrawnPage.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageInputs.h"
#include "reader/mushaf/MushafPageSource.h"
#include "reader/mushaf/MushafPageWordsLayer.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafFontWorker;
class MushafPageImagePool;

/// Prepares the spreads on either side of the one a reader shows before the reader turns to them, on a
/// worker thread: each page's content read from the store, its font registered, its words laid out and drawn
/// into a words layer (MushafPageWordsLayer) at the reader's scale and device pixel ratio, the text widths
/// measured on the way handed to the GUI thread's cache. With a composition set, each page is then composed
/// whole as the reader's page view would paint it (MushafDrawnPage: its scene and page image, which stands
/// in for the layer), so a turn onto it makes no scene and paints nothing but a copy. A turn onto a prepared
/// spread takes its contents and layers or pages instead of reading, shaping and drawing on the GUI thread.
/// Colour-glyph pages and pages with tajweed words get their contents and fonts only: their words are drawn
/// on the GUI thread.
///
/// It also keeps the spreads the reader turns away from as they were drawn (contents, scenes and page
/// images, which stand in for the words layers), so turning back to one makes no scene and paints nothing but
/// a copy.
///
/// Prepared and kept spreads stay within a memory budget. One spread is prepared at a time, and only when it
/// fits: spreads farther from the one shown than it is are dropped to make room, the farthest first, and a
/// spread that still does not fit is not prepared. Showing another spread (a turn, or a jump anywhere) drops
/// the queue for the new neighbours' and cancels a running preparation whose spread is no longer wanted; what
/// a cancelled preparation registered is let go. A prepared page holds its font in the registry until its
/// spread is dropped, or, once taken, until the next `show`.
///
/// Lives on the GUI thread.
class MushafSpreadPrefetcher : public QObject {
    Q_OBJECT

public:
    /// How the reader draws its pages, besides the pages themselves.
    struct Look {
        qreal scale = 1;
        qreal devicePixelRatio = 1;
        TarviloThemeID theme = TarviloThemeID::light;
        MushafCurvedPlacement curvedPlacement = MushafCurvedPlacement::spread;
        /// The pages carry tajweed words (their words are then drawn on the GUI thread).
        bool tajweed = false;
        bool operator==(const Look&) const = default;
    };

    /// What the reader's pages show besides their contents and the look, for composing the pages of the
    /// spreads prepared ahead whole, as the reader's page views would paint them.
    struct Composition {
        /// What every page shares: highlight, last-read ayah, surah taps, colour-glyph tajweed. Content,
        /// labels, ribbon, fold and cover are each page's own; theme, scale and placement the look's. The
        /// bookmark function is never called off the GUI thread: pages are composed without one, and a page
        /// view takes such a page only while its own function bookmarks none of the page's ayahs.
        MushafPageInputs shared;
        /// Makes a page's texts; called on the preparing thread, so it must be safe to call there.
        std::function<MushafPageLabels(const MushafPageContent&)> labels;
        /// The page that carries the last-read ribbon.
        std::optional<qint64> ribbonPage;
        /// Where the sheet's top-left corner lies in its page view: for the page of a one-page spread, and
        /// for the right and the left page of a two-page spread.
        QPointF single;
        QPointF right;
        QPointF left;
    };

    struct PreparedPage {
        MushafPageContent content;
        /// None when the page's words are not plain glyph text, or its font is unavailable, or the page was
        /// composed whole.
        std::optional<MushafPageWordsLayer> layer;
        /// The page as the reader drew it, for a spread kept when the reader turned away from it, or as
        /// composed ahead for the reader's page view; none for a page prepared without a composition.
        std::optional<MushafDrawnPage> drawn;
    };
    struct PreparedSpread {
        /// Right page first, as the reader lays them out.
        std::vector<qint64> pages;
        /// One per page, in the same order.
        std::vector<PreparedPage> prepared;
        /// What the spread takes of the budget: its bytes, and at least what a spread is expected to take.
        qint64 bytes = 0;
    };

    /// Without a budget of its own, the prefetcher keeps what this many two-page spreads take at its look
    /// as the reader drew them: both neighbours of the spread shown and the one beyond the neighbour last
    /// turned away from, so that turning back and forth between two spreads prepares nothing.
    static constexpr int defaultBudgetSpreads = 3;

    /// Runs one preparation; it calls its job once, on a thread other than the GUI thread. Unset, the jobs
    /// run one after another on a kept thread (MushafFontWorker), so the font engines Qt makes for one serve
    /// the next, and a new thread takes over once a font has left the process.
    using Runner = std::function<void(std::function<void()> job)>;

    /// `budgetBytes` none: `defaultBudgetSpreads` spreads at the current look.
    explicit MushafSpreadPrefetcher(MushafPageSource source, std::optional<qint64> budgetBytes = std::nullopt,
                                    Runner runner = {}, QObject* parent = nullptr);
    /// Cancels the running preparation and waits for its thread.
    ~MushafSpreadPrefetcher() override;

    qint64 budgetBytes() const;

    /// Where the page images of the kept spreads it lets go of are given back, for the reader's next page
    /// images, and where the words layers it draws take their buffers from; none: new ones, freed.
    void setImagePool(std::shared_ptr<MushafPageImagePool> pool) { pool_ = std::move(pool); }

    /// A new look drops every prepared spread (their layers no longer fit) and prepares the neighbours again.
    void setLook(const Look& look);
    const Look& look() const { return look_; }

    /// What the pages prepared from now on are composed with; none: they are prepared as words layers only.
    /// Spreads prepared already stay: a page view takes a composed page only while it draws alike. Pages are
    /// composed without bookmarks (its bookmark function is dropped here, never carried to the preparing
    /// thread): a page view checks its own against each page as it shows it.
    void setComposition(std::optional<Composition> composition);
    const std::optional<Composition>& composition() const { return composition_; }

    /// The reader shows `shown` (right page first); `neighbours` are the spreads either side of it, the one
    /// to prepare first first. Already prepared spreads stay as long as the budget allows.
    void show(const std::vector<qint64>& shown, const std::vector<std::vector<qint64>>& neighbours);

    /// Takes the prepared spread of exactly `pages`; none when it is not prepared (or is still being
    /// prepared).
    std::optional<PreparedSpread> take(const std::vector<qint64>& pages);
    /// Keeps a spread the reader turns away from, as it was drawn, so turning back to it is prepared already
    /// (when it fits the budget; its `bytes` are worked out here). Its pages' fonts are held from now on.
    void keep(PreparedSpread spread);

    /// Nothing is being prepared or waiting to be.
    bool isIdle() const { return !running_ && queue_.empty(); }
    /// The spreads prepared, in the order they were.
    std::vector<std::vector<qint64>> preparedSpreads() const;
    qint64 preparedBytes() const;
    /// The spread being prepared; none when idle.
    std::optional<std::vector<qint64>> runningSpread() const;
    /// How many threads have run preparations so far (none with a runner of the caller's).
    int threadCount() const;

Q_SIGNALS:
    /// A spread was prepared, or a preparation ended without one.
    void progressed();

private:
    struct Result;
    struct Mailbox;
    struct Running {
        std::vector<qint64> pages;
        std::shared_ptr<std::atomic_bool> cancelled;
        qint64 bytes = 0;
    };

    void startNext();
    void finish(std::shared_ptr<Result> result);
    /// The bytes a spread of `pages` is expected to take once prepared, or, `drawn`, once kept as drawn.
    qint64 estimate(const std::vector<qint64>& pages, bool drawn = false) const;
    /// How far a spread lies from the one shown.
    qint64 distance(const std::vector<qint64>& pages) const;
    /// Drops prepared spreads farther than `limit` (farthest first) until `needed` more bytes fit; whether
    /// they do.
    bool makeRoom(qint64 needed, qint64 limit);
    void drop(std::size_t index);
    /// Gives the page images of `spread` to the pool.
    void recycle(PreparedSpread& spread);
    /// Adds a spread whose pages are held already; false (and the holds let go) when it does not fit.
    bool admit(PreparedSpread spread);
    void runOnThread(std::function<void()> job);
    bool isWanted(const std::vector<qint64>& pages) const;
    /// Whether the pages prepared now are composed whole.
    bool composes() const;

    MushafPageSource source_;
    std::optional<qint64> budgetBytes_;
    Runner runner_;
    std::shared_ptr<MushafPageImagePool> pool_;
    /// The one buffer the words layers of pages composed whole are drawn in, one page after another.
    std::shared_ptr<MushafPageImagePool> scratch_;
    Look look_;
    std::optional<Composition> composition_;
    std::vector<qint64> shown_;
    std::vector<std::vector<qint64>> wanted_;
    std::vector<std::vector<qint64>> queue_;
    std::optional<Running> running_;
    std::vector<PreparedSpread> prepared_;
    /// Pages of taken spreads whose holds go at the next `show`.
    std::vector<qint64> handedOver_;
    std::shared_ptr<Mailbox> mailbox_;
    std::unique_ptr<MushafFontWorker> worker_;
};

} // namespace tarvilo
