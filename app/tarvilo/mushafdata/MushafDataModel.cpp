/*
 * Holds the mushaf data on display: the open edition with its store, fonts, tajweed source and
 * page index, and the editions that can be picked. Operations that change these fields open a
 * Batch, write the fields directly and leave it to the outermost batch to compare them with a
 * snapshot and emit signals for real differences. A full rebuild happens in one place, reached
 * from reload(), select() and leave(). Font registries can be shared between the source, the
 * reference and previews, so they are released by explicit calls.
 */
#include "mushafdata/MushafDataModel.h"

#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/mushaf/MushafDataLocationError.h"
#include "data/mushaf/MushafDataResolver.h"
#include "data/mushaf/MushafStore.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "data/tajweed/SQLiteTajweedStore.h"
#include "platform/FontRegistrar.h"
#include "reader/mushaf/MushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/tajweed/MushafTajweedSource.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>

namespace tarvilo {

namespace {

// The default opener, used when the constructor gets an empty StoreOpener. Whatever it throws is
// caught in open().
std::optional<MushafDataModel::OpenedStore> openWithResolver(const MushafDataResolver& resolver,
                                                             MushafLayoutEdition edition) {
    std::optional<MushafDataResolver::OpenedStore> opened = resolver.openStore(edition);
    if (!opened) {
        return std::nullopt;
    }
    return MushafDataModel::OpenedStore{std::move(opened->store), std::move(opened->location)};
}

// Each level can be missing: there may be no source, no tajweed for the shown edition, or no font.
void releaseTajweedFont(const std::optional<MushafPageSource>& source) {
    if (source && source->tajweed && source->tajweed->font) {
        source->tajweed->font->unregister();
    }
}

bool contains(const std::vector<MushafLayoutEdition>& editions, MushafLayoutEdition edition) {
    return std::find(editions.begin(), editions.end(), edition) != editions.end();
}

} // namespace

/// The observed fields as an operation found them, to tell real changes from values set back.
struct MushafDataModel::Snapshot {
    std::optional<MushafPageSource> source;
    qint64 generation = 0;
    qint64 surahInfoGeneration = 0;
    MushafLayoutEdition edition = referenceEdition;
    std::vector<MushafLayoutEdition> availableEditions;
    std::optional<MushafEditionSwitchRecord> lastSwitch;
    std::optional<MushafPageAyahIndex> pageIndex;
    std::optional<MushafGlyphSource> reference;
    std::set<MushafLayoutEdition> leavingEditions;
};

/// Groups the field changes of one public operation: the signals go out when the outermost one ends.
class MushafDataModel::Batch {
public:
    // The destructor closes the batch, so early returns and exceptions still end it. It must be a
    // named local: a temporary would end before the fields change.
    explicit Batch(MushafDataModel& model) : model_(model) { model_.beginBatch(); }
    ~Batch() { model_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    MushafDataModel& model_;
};

MushafDataModel::MushafDataModel(std::optional<MushafDataLocation> location,
                                 std::optional<MushafDataLocation> bundled,
                                 std::shared_ptr<TranslationStore> translations,
                                 MushafLayoutEdition requestedEdition, QObject* parent)
    : MushafDataModel(std::move(location), std::move(bundled), std::move(translations), requestedEdition,
                      FontRegistrar::shared(), {}, parent) {}

// Only stores its arguments and opens nothing. Until reload() has produced a source, select() just
// records the request.
MushafDataModel::MushafDataModel(std::optional<MushafDataLocation> location,
                                 std::optional<MushafDataLocation> bundled,
                                 std::shared_ptr<TranslationStore> translations,
                                 MushafLayoutEdition requestedEdition, FontRegistrar& registrar,
                                 StoreOpener openStore, QObject* parent)
    : QObject(parent), location_(std::move(location)), bundled_(std::move(bundled)),
      translations_(std::move(translations)), registrar_(registrar),
      openStore_(openStore ? std::move(openStore) : StoreOpener(openWithResolver)),
      requestedEdition_(requestedEdition) {}

MushafDataModel::~MushafDataModel() {
    // Registries unregister what they still hold when their last holder drops them; the model releases its
    // own now so that nothing stays registered past the model that made it.
    if (source_) {
        source_->fonts->unregisterAll();
    }
    releaseTajweedFont(source_);
    if (reference_) {
        reference_->fonts->unregisterAll();
    }
    for (const PreviewRegistry& preview : previewRegistries_) {
        preview.fonts->unregisterAll();
    }
}

// Layout editions that map to the same mushaf collapse into one entry of the set.
std::set<MushafEdition> MushafDataModel::availableMushaf() const {
    std::set<MushafEdition> editions;
    for (const MushafLayoutEdition edition : availableEditions_) {
        editions.insert(MushafEdition::from(edition));
    }
    return editions;
}

MushafDataResolver MushafDataModel::resolver() const {
    // The writable root only holds downloaded editions; the shipped ones come from the built-in root.
    return MushafDataResolver(location_, bundled_, false);
}

std::optional<MushafDataModel::OpenedStore> MushafDataModel::open(const MushafDataResolver& resolver,
                                                                  MushafLayoutEdition edition) const {
    try {
        return openStore_(resolver, edition);
    } catch (...) {
        // Data on disk that cannot be opened reads as absent.
        return std::nullopt;
    }
}

// Makes a separate registry at each call. Where two users should share registered fonts, they must
// be given the same pointer, as reloadFields() does for the source and the reference.
std::shared_ptr<MushafPageFontRegistry>
MushafDataModel::makeRegistry(const MushafDataLocation& location) const {
    auto registry = std::make_shared<MushafPageFontRegistry>(mushafPageFontProvider(location), fontCapacity,
                                                             std::set<qint64>{1}, registrar_);
    registry->setEvictionFloor(fontEvictionFloor);
    return registry;
}

void MushafDataModel::beginBatch() {
    // Only the call that finds depth 0 takes the snapshot. When leave() calls select(), the depth
    // goes from 0 to 1 to 2, and the snapshot stays the one taken for leave(), so both sets of
    // changes are reported together.
    if (batchDepth_++ > 0) {
        return;
    }
    batchStart_ = std::make_unique<Snapshot>(Snapshot{source_, generation_, surahInfoGeneration_, edition_,
                                                      availableEditions_, lastSwitch_, pageIndex_, reference_,
                                                      leavingEditions_});
}

void MushafDataModel::endBatch() {
    if (--batchDepth_ > 0) {
        return;
    }
    // Moved out before any signal goes out: a slot that starts a new operation finds depth 0 and
    // takes its own snapshot, which must not replace the one compared here.
    const std::unique_ptr<Snapshot> start = std::move(batchStart_);
    // Every field has its final value now; slots may start new operations.
    if (start->source != source_) {
        Q_EMIT sourceChanged();
    }
    if (start->edition != edition_) {
        Q_EMIT editionChanged();
    }
    if (start->availableEditions != availableEditions_) {
        Q_EMIT availableEditionsChanged();
    }
    if (start->lastSwitch != lastSwitch_) {
        Q_EMIT lastSwitchChanged();
    }
    if (start->pageIndex != pageIndex_) {
        Q_EMIT pageIndexChanged();
    }
    if (start->reference != reference_) {
        Q_EMIT referenceChanged();
    }
    if (start->leavingEditions != leavingEditions_) {
        Q_EMIT leavingEditionsChanged();
    }
    if (start->surahInfoGeneration != surahInfoGeneration_) {
        Q_EMIT surahInfoGenerationChanged();
    }
    // Sent last, so a listener that waits for a new generation gets it after the signals for the
    // separate fields.
    if (start->generation != generation_) {
        Q_EMIT generationChanged();
    }
}

void MushafDataModel::reload() {
    const Batch batch(*this);
    reloadFields();
}

// Does the rebuild without a batch of its own, so the caller must hold one for the signals to go
// out. When no edition opens, source_ stays empty while edition_ keeps its previous value.
void MushafDataModel::reloadFields() {
    // 1. Release the fonts of the data in use.
    if (source_) {
        source_->fonts->unregisterAll();
    }
    // While the reference edition is shown, both hold the same registry, which the step above has
    // already emptied.
    if (reference_ && (!source_ || reference_->fonts != source_->fonts)) {
        reference_->fonts->unregisterAll();
    }
    releaseTajweedFont(source_);

    // 2. Clear.
    source_.reset();
    activeLocation_.reset();
    reference_.reset();
    pageIndex_.reset();

    // 3. Available editions, unfiltered.
    const MushafDataResolver resolver = this->resolver();
    availableEditions_ = resolver.availableEditions();

    // 4, 5. The reference edition and the edition to show.
    const std::optional<OpenedStore> referenceResult = open(resolver, referenceEdition);
    std::optional<OpenedStore> chosen = referenceResult;
    // The requested edition replaces the reference only when it is listed and also opens.
    // Otherwise the reference is shown, but requestedEdition_ keeps the request, so a later
    // reload() can still honour it.
    if (requestedEdition_ != referenceEdition && contains(availableEditions_, requestedEdition_)) {
        if (std::optional<OpenedStore> requested = open(resolver, requestedEdition_)) {
            chosen = std::move(requested);
        }
    }

    // 6 - 12.
    if (chosen) {
        // Taken from the opened location and not from the request, since the two differ after a
        // fallback.
        const MushafLayoutEdition shown = chosen->location.edition;
        const std::shared_ptr<MushafPageFontRegistry> fonts = makeRegistry(chosen->location);

        std::optional<MushafGlyphSource> reference;
        if (referenceResult) {
            if (shown == referenceEdition) {
                // Shares the store and the registry with the source, so the same page fonts are
                // not registered a second time.
                reference = MushafGlyphSource{chosen->store, fonts, referenceEdition};
            } else {
                reference = MushafGlyphSource{referenceResult->store, makeRegistry(referenceResult->location),
                                              referenceEdition};
            }
        }
        // Only madinah1441 borrows the reference edition's glyphs. It is none for other editions,
        // and also when the reference did not open.
        const std::optional<MushafGlyphSource> glyphSource =
            shown == MushafLayoutEdition::madinah1441 ? reference : std::nullopt;
        // The reference edition's location is preferred even while another edition is shown; the
        // tajweed lookup below starts there and then tries the bundled data.
        const MushafDataLocation contentLocation =
            referenceResult ? referenceResult->location : chosen->location;

        qint64 pageCount = MushafPageSource::fallbackPageCount;
        try {
            pageCount = chosen->store->pageCount();
        } catch (...) {
            // Unreadable count: the fallback stands in.
        }

        // Tajweed colours are drawn over the reference edition's glyphs only, so IndoPak never has them and
        // Madinah 1441 H only while the reference edition is installed.
        const MushafLayoutEdition glyphEdition = glyphSource ? glyphSource->edition : shown;
        std::shared_ptr<MushafTajweedSource> tajweed;
        if (glyphEdition == MushafLayoutEdition::madinah1405) {
            tajweed = tajweedSource({contentLocation, bundled_}, registrar_);
        }

        source_ = MushafPageSource{chosen->store,      fonts,      shown, pageCount, translations_,
                                   std::move(tajweed), glyphSource};
        activeLocation_ = contentLocation;
        reference_ = reference;
        edition_ = shown;
        // An index that cannot be read costs only the index: the source set above stays in use.
        try {
            pageIndex_ = MushafPageAyahIndex::load(*chosen->store);
        } catch (...) {
            pageIndex_.reset();
        }
    }

    // 13.
    ++generation_;
}

void MushafDataModel::select(MushafLayoutEdition requested) {
    const Batch batch(*this);
    // Recorded before the early returns, so a request for an edition that is not available yet can
    // take effect at a later reload().
    requestedEdition_ = requested;
    if (requested == edition_ || !contains(availableEditions_, requested) || !source_) {
        return;
    }
    // A copy is needed because reloadFields() resets source_; the switch record below takes the
    // old store from it.
    const MushafPageSource old = *source_;
    reloadFields();
    // A rebuild that ended without data or on the same edition is no switch. For example, a
    // request made from the reference edition that fails to open lands on the reference again and
    // leaves lastSwitch_ as it was.
    if (!source_ || source_->edition == old.edition) {
        return;
    }
    lastSwitch_ = MushafEditionSwitchRecord{old.store, old.edition, generation_};
}

// Moves the model off an edition before its data goes. The mark in leavingEditions_ stays until
// editionRemoved() reports success or editionInstalled() is called. The list is filtered at the
// very end because a reload inside select() fills it unfiltered.
void MushafDataModel::leave(MushafLayoutEdition edition) {
    const Batch batch(*this);
    leavingEditions_.insert(edition);
    std::vector<PreviewRegistry> kept;
    for (PreviewRegistry& preview : previewRegistries_) {
        if (preview.edition == edition) {
            preview.fonts->unregisterAll();
        } else {
            kept.push_back(std::move(preview));
        }
    }
    previewRegistries_ = std::move(kept);
    // Without this, a later reload() would try to open the edition being left.
    if (requestedEdition_ == edition) {
        requestedEdition_ = referenceEdition;
    }
    if (edition_ == edition) {
        select(referenceEdition);
    }
    refreshAvailableEditionsFields();
}

void MushafDataModel::editionRemoved(MushafLayoutEdition edition, bool removed) {
    const Batch batch(*this);
    // After a removal that did not succeed the mark stays, so the refresh below still leaves the
    // edition out of the list.
    if (removed) {
        leavingEditions_.erase(edition);
    }
    refreshAvailableEditionsFields();
    // The record holds the store of the edition switched from, so dropping it lets go of the
    // model's hold on that store.
    if (lastSwitch_ && lastSwitch_->fromEdition == edition) {
        lastSwitch_.reset();
    }
}

void MushafDataModel::refreshAvailableEditions() {
    const Batch batch(*this);
    refreshAvailableEditionsFields();
}

// Filters a local list and assigns it once. The caller must hold a batch, or a changed list is not
// announced.
void MushafDataModel::refreshAvailableEditionsFields() {
    std::vector<MushafLayoutEdition> editions = resolver().availableEditions();
    std::erase_if(editions,
                  [this](MushafLayoutEdition edition) { return leavingEditions_.contains(edition); });
    availableEditions_ = std::move(editions);
}

void MushafDataModel::editionInstalled(MushafLayoutEdition edition) {
    const Batch batch(*this);
    // Unmarked before the refresh, or the filter would drop the edition that was just installed.
    leavingEditions_.erase(edition);
    refreshAvailableEditionsFields();
}

void MushafDataModel::releaseSwitch(qint64 generation) {
    // Runs on a later turn of the event loop, not inside the caller. With the model as context
    // object, the call is dropped if the model is destroyed first.
    QTimer::singleShot(0, this, [this, generation] {
        const Batch batch(*this);
        // Another switch may have come in the meantime: a release for generation 5 leaves a record
        // of generation 6 alone.
        if (lastSwitch_ && lastSwitch_->generation == generation) {
            lastSwitch_.reset();
        }
    });
}

// Fonts already in use are preferred over a new registry. The flag in the result tells them apart:
// true means the registry was made for this preview and goes back through releasePreview(), while
// false means it is borrowed from the source or the reference and must not be released, as that
// would unregister fonts still on display.
std::optional<MushafDataModel::PreviewGlyphs> MushafDataModel::previewGlyphs(MushafLayoutEdition edition) {
    if (source_ && source_->edition == edition) {
        return PreviewGlyphs{MushafGlyphSource{source_->store, source_->fonts, edition}, false};
    }
    if (reference_ && reference_->edition == edition) {
        return PreviewGlyphs{*reference_, false};
    }
    // Both tests are needed: a reload() fills the list unfiltered, so it can name an edition that
    // is being left.
    if (!contains(availableEditions_, edition) || leavingEditions_.contains(edition)) {
        return std::nullopt;
    }
    const std::optional<OpenedStore> opened = open(resolver(), edition);
    if (!opened) {
        return std::nullopt;
    }
    std::shared_ptr<MushafPageFontRegistry> fonts = makeRegistry(opened->location);
    // Remembered so that leave() and the destructor can unregister these fonts even if the preview
    // is never released. Each call adds its own registry, also for an edition that already has
    // one.
    previewRegistries_.push_back(PreviewRegistry{edition, fonts});
    return PreviewGlyphs{MushafGlyphSource{opened->store, std::move(fonts), edition}, true};
}

void MushafDataModel::releasePreview(const std::shared_ptr<MushafPageFontRegistry>& fonts) {
    if (!fonts) {
        return;
    }
    fonts->unregisterAll();
    // Matched by pointer and not by edition, so another preview of the same edition keeps its
    // fonts.
    std::erase_if(previewRegistries_, [&](const PreviewRegistry& preview) { return preview.fonts == fonts; });
}

// The kept index belongs to the shown edition, so it serves only while that is the reference.
// Otherwise the index is loaded from the reference store at each call and not kept, so a caller
// that needs it often should hold on to the result.
std::optional<MushafPageAyahIndex> MushafDataModel::referencePageIndex() const {
    if (edition_ == referenceEdition && pageIndex_) {
        return pageIndex_;
    }
    if (!reference_) {
        return std::nullopt;
    }
    try {
        return MushafPageAyahIndex::load(*reference_->store);
    } catch (...) {
        return std::nullopt;
    }
}

// This accessor and the three below differ only in the store opener they pass on.
std::shared_ptr<SurahInfoStore> MushafDataModel::surahInfoStore() const {
    return openContentStore<SurahInfoStore>(
        [](const MushafDataLocation& location) { return location.openSurahInfoStore(); });
}

std::shared_ptr<TafsirStore> MushafDataModel::tafsirStore() const {
    return openContentStore<TafsirStore>(
        [](const MushafDataLocation& location) { return location.openTafsirStore(); });
}

std::shared_ptr<RecitationStore> MushafDataModel::recitationStore() const {
    return openContentStore<RecitationStore>(
        [](const MushafDataLocation& location) { return location.openRecitationStore(); });
}

std::shared_ptr<MorphologyStore> MushafDataModel::morphologyStore() const {
    return openContentStore<MorphologyStore>(
        [](const MushafDataLocation& location) { return location.openMorphologyStore(); });
}

// Takes the first candidate that has both an available font and a tajweed store, in the order
// given. One with the font alone is passed over, so the font and the store always come from the
// same location.
std::shared_ptr<MushafTajweedSource>
MushafDataModel::tajweedSource(const std::vector<std::optional<MushafDataLocation>>& candidates,
                               FontRegistrar& registrar) {
    for (const std::optional<MushafDataLocation>& candidate : candidates) {
        if (!candidate) {
            continue;
        }
        auto font = std::make_shared<TajweedFontRegistry>(candidate->tajweedFontURL(), registrar);
        if (!font->isAvailable()) {
            continue;
        }
        if (std::shared_ptr<TajweedStore> store = candidate->openTajweedStore()) {
            return std::make_shared<MushafTajweedSource>(
                MushafTajweedSource{std::move(store), std::move(font)});
        }
    }
    return nullptr;
}

// The returned function owns copies of the locations and uses nothing of a model, so it can
// outlive one. It resolves and opens the reference edition at each call, not when it is made.
std::function<MushafSharedText()> MushafDataModel::sharedText(std::optional<MushafDataLocation> installed,
                                                              std::optional<MushafDataLocation> bundled,
                                                              bool usesInstalled) {
    return [installed = std::move(installed), bundled = std::move(bundled), usesInstalled] {
        const MushafDataResolver resolver(installed, bundled, usesInstalled);
        const std::optional<MushafDataResolver::OpenedStore> opened = resolver.openStore(referenceEdition);
        if (!opened) {
            // Throws where open() would report none, so the caller of the returned function must
            // be ready for exceptions.
            throw MushafDataLocationError::notInstalled();
        }
        return opened->store->sharedText();
    };
}

} // namespace tarvilo
