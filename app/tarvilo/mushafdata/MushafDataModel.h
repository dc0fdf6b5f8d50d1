#pragma once

#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/MushafModels.h"
#include "reader/MushafEdition.h"
#include "reader/library/MushafPageAyahIndex.h"
#include "reader/mushaf/MushafGlyphSource.h"
#include "reader/mushaf/MushafPageSource.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tarvilo {

class FontRegistrar;
class MorphologyStore;
class MushafDataResolver;
class MushafStore;
class RecitationStore;
class SurahInfoStore;
class TafsirStore;
class TranslationStore;
struct MushafTajweedSource;

/// The record of the last edition switch: it keeps the store of the edition that was shown before open, so
/// that a reading position can be mapped from it to the new edition.
struct MushafEditionSwitchRecord {
    std::shared_ptr<MushafStore> from;
    MushafLayoutEdition fromEdition = MushafLayoutEdition::madinah1405;
    /// The model's generation right after the switch.
    qint64 generation = 0;

    bool operator==(const MushafEditionSwitchRecord&) const = default;
};

/// The application's one owner of the Quran data being read: which edition is shown, its open store and
/// page-font registry as a `MushafPageSource`, the glyph source of the reference edition `madinah1405`, the
/// page-to-ayah index, and a generation counter raised by every reload. It also switches editions, withdraws
/// an edition that is about to be removed, lends glyph sources for previews and opens the optional content
/// stores from the right data root.
///
/// Lives on the GUI thread; everything runs synchronously there, opening stores included. Nothing is thrown:
/// every failure of the data on disk becomes an absent value. Each observed field has its own changed signal,
/// emitted only when the value really changed and only once an operation has set every field, with
/// `generationChanged` last, so its slots see the final state (including the switch record of a switch).
class MushafDataModel : public QObject {
    Q_OBJECT

public:
    /// The edition shown when the requested one cannot be, and whose data root serves the content stores.
    static constexpr MushafLayoutEdition::Value referenceEdition = MushafLayoutEdition::madinah1405;
    /// Capacity of every page-font registry the model makes (page 1 pinned on top).
    static constexpr qint64 fontCapacity = 6;
    /// What an eviction leaves of those fonts: turning forward lets two fonts go per spread, so they go three
    /// spreads' worth at a time rather than two at every turn.
    static constexpr qint64 fontEvictionFloor = 2;

    /// A mushaf store that opened, with the location it came from.
    struct OpenedStore {
        std::shared_ptr<MushafStore> store;
        MushafDataLocation location;
    };
    /// Opens the store of an edition through a resolver; the default asks the resolver itself.
    using StoreOpener =
        std::function<std::optional<OpenedStore>(const MushafDataResolver&, MushafLayoutEdition)>;

    /// A glyph source lent for a preview. With `owned` true the caller hands `glyphs.fonts` back through
    /// `releasePreview`.
    struct PreviewGlyphs {
        MushafGlyphSource glyphs;
        bool owned = false;
    };
    /// A registry opened for a preview and not yet released.
    struct PreviewRegistry {
        MushafLayoutEdition edition;
        std::shared_ptr<MushafPageFontRegistry> fonts;
    };

    /// `location` is the writable data root (none when the user's data folder cannot be resolved), `bundled`
    /// the built-in read-only root (none when not installed), `translations` the application's translation
    /// store (null when it failed to open), `requestedEdition` the reading preferences' edition. Opens
    /// nothing: the caller runs `reload()` next.
    MushafDataModel(std::optional<MushafDataLocation> location, std::optional<MushafDataLocation> bundled,
                    std::shared_ptr<TranslationStore> translations, MushafLayoutEdition requestedEdition,
                    QObject* parent = nullptr);
    /// The same with the font registrar of every registry and the way stores are opened given.
    MushafDataModel(std::optional<MushafDataLocation> location, std::optional<MushafDataLocation> bundled,
                    std::shared_ptr<TranslationStore> translations, MushafLayoutEdition requestedEdition,
                    FontRegistrar& registrar, StoreOpener openStore, QObject* parent = nullptr);
    ~MushafDataModel() override;

    // Observed state.

    /// The page source of the edition shown; none when no edition could be opened.
    const std::optional<MushafPageSource>& source() const { return source_; }
    /// Raised by exactly 1 at the end of every reload, also one that opened nothing.
    qint64 generation() const { return generation_; }
    /// Never changed by this model; the settings window keys its data-source refresh on it.
    qint64 surahInfoGeneration() const { return surahInfoGeneration_; }
    /// The edition of `source`; kept by a reload that opened nothing.
    MushafLayoutEdition edition() const { return edition_; }
    /// The editions that can be read now, in edition order.
    const std::vector<MushafLayoutEdition>& availableEditions() const { return availableEditions_; }
    const std::optional<MushafEditionSwitchRecord>& lastSwitch() const { return lastSwitch_; }
    const std::optional<MushafPageAyahIndex>& pageIndex() const { return pageIndex_; }
    /// The glyph source of the reference edition; none when it is not installed.
    const std::optional<MushafGlyphSource>& reference() const { return reference_; }
    /// Editions being removed: kept out of `availableEditions` by `refreshAvailableEditions()`.
    const std::set<MushafLayoutEdition>& leavingEditions() const { return leavingEditions_; }

    // Unobserved state.

    MushafLayoutEdition requestedEdition() const { return requestedEdition_; }
    const std::vector<PreviewRegistry>& previewRegistries() const { return previewRegistries_; }
    /// The data root of the content stores chosen by the last reload; none after one that opened nothing.
    const std::optional<MushafDataLocation>& activeLocation() const { return activeLocation_; }
    const std::optional<MushafDataLocation>& location() const { return location_; }
    const std::optional<MushafDataLocation>& bundled() const { return bundled_; }
    /// `availableEditions` as the reading preference's editions.
    std::set<MushafEdition> availableMushaf() const;

    // Operations.

    /// Rebuilds everything from the requested edition and the data roots.
    void reload();
    /// Records `requested` and switches to it when it is available, not shown and a source exists; a real
    /// switch keeps a record of the edition left.
    void select(MushafLayoutEdition requested);
    /// Withdraws an edition about to be removed from disk: hidden from the available editions, its previews
    /// released, the reference edition requested (and shown when it was the one shown).
    void leave(MushafLayoutEdition edition);
    /// Finishes a removal: a successful one lets the edition back into the available editions once it is
    /// installed again; either way a switch record from it is dropped.
    void editionRemoved(MushafLayoutEdition edition, bool removed);
    /// Sets the available editions to those installed, without the leaving ones.
    void refreshAvailableEditions();
    /// An edition finished installing: it is no longer leaving, and the available editions are refreshed.
    void editionInstalled(MushafLayoutEdition edition);
    /// Drops the switch record of `generation` (not a newer one) from the event loop; nothing runs when the
    /// model is gone by then.
    void releaseSwitch(qint64 generation);

    /// A glyph source of `edition`: borrowed from the page source or the reference (`owned` false), or
    /// freshly opened with a registry of its own (`owned` true); none when the edition is not available, is
    /// leaving, or does not open.
    std::optional<PreviewGlyphs> previewGlyphs(MushafLayoutEdition edition);
    /// Unregisters the fonts of `fonts` and forgets it as a preview registry.
    void releasePreview(const std::shared_ptr<MushafPageFontRegistry>& fonts);

    /// The page-to-ayah index of the reference edition: `pageIndex` while it is shown, else built afresh from
    /// the reference store; none without it or when reading it fails.
    std::optional<MushafPageAyahIndex> referencePageIndex() const;

    // The optional content stores: each is opened from the active data root, else from the built-in one;
    // null when neither opens. Opened afresh at every call.

    std::shared_ptr<SurahInfoStore> surahInfoStore() const;
    std::shared_ptr<TafsirStore> tafsirStore() const;
    std::shared_ptr<RecitationStore> recitationStore() const;
    std::shared_ptr<MorphologyStore> morphologyStore() const;

    /// The tajweed data of the first candidate root that has both the tajweed font file and a tajweed store
    /// that opens (read-only exactly when the location is); absent candidates are skipped. None when no
    /// candidate has both. The font is registered only when first used, through `registrar`.
    static std::shared_ptr<MushafTajweedSource>
    tajweedSource(const std::vector<std::optional<MushafDataLocation>>& candidates, FontRegistrar& registrar);

    /// A callback for any thread that opens the reference edition's store through a resolver made from the
    /// three arguments and returns its shared text. It throws MushafDataLocationError::notInstalled when the
    /// edition does not open and passes the store's errors on. Captures only the arguments.
    static std::function<MushafSharedText()> sharedText(std::optional<MushafDataLocation> installed,
                                                        std::optional<MushafDataLocation> bundled,
                                                        bool usesInstalled);

Q_SIGNALS:
    void sourceChanged();
    void generationChanged();
    void surahInfoGenerationChanged();
    void editionChanged();
    void availableEditionsChanged();
    void lastSwitchChanged();
    void pageIndexChanged();
    void referenceChanged();
    void leavingEditionsChanged();

private:
    class Batch;
    struct Snapshot;

    MushafDataResolver resolver() const;
    std::optional<OpenedStore> open(const MushafDataResolver& resolver, MushafLayoutEdition edition) const;
    std::shared_ptr<MushafPageFontRegistry> makeRegistry(const MushafDataLocation& location) const;
    void reloadFields();
    void refreshAvailableEditionsFields();
    /// The first store `open` gives for the active location, then the built-in one; null when neither does.
    template <typename Store, typename Opener> std::shared_ptr<Store> openContentStore(Opener open) const {
        for (const std::optional<MushafDataLocation>& candidate : {activeLocation_, bundled_}) {
            if (candidate) {
                if (std::shared_ptr<Store> store = open(*candidate)) {
                    return store;
                }
            }
        }
        return nullptr;
    }
    void beginBatch();
    void endBatch();

    std::optional<MushafDataLocation> location_;
    std::optional<MushafDataLocation> bundled_;
    std::shared_ptr<TranslationStore> translations_;
    FontRegistrar& registrar_;
    StoreOpener openStore_;

    std::optional<MushafPageSource> source_;
    qint64 generation_ = 0;
    qint64 surahInfoGeneration_ = 0;
    MushafLayoutEdition edition_ = referenceEdition;
    std::vector<MushafLayoutEdition> availableEditions_;
    std::optional<MushafEditionSwitchRecord> lastSwitch_;
    std::optional<MushafPageAyahIndex> pageIndex_;
    std::optional<MushafGlyphSource> reference_;
    std::set<MushafLayoutEdition> leavingEditions_;

    std::vector<PreviewRegistry> previewRegistries_;
    std::optional<MushafDataLocation> activeLocation_;
    MushafLayoutEdition requestedEdition_;

    int batchDepth_ = 0;
    std::unique_ptr<Snapshot> batchStart_;
};

} // namespace tarvilo
