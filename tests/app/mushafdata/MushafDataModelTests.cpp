/*
 * Drives the model through reloads, switches, installs, leaves and removals over sample data roots
 * on disk, and checks the resulting state together with the exact order of its change signals. A
 * harness owns the roots, a fake font registrar and the model, and records signals by name, so a
 * test can clear the record and look at one action alone. State cases are rows of a table read by
 * one checking function. The tests after the table cover lifetimes of registries, previews and
 * stores, the choice of root for content stores and tajweed data, and text loading on a worker
 * thread.
 */
#include "mushafdata/MushafDataModel.h"
#include "data/morphology/MorphologyStore.h"
#include "data/mushaf/MushafDataLocationError.h"
#include "data/mushaf/MushafDataResolver.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/surahinfo/SurahInfoStore.h"
#include "data/tafsir/TafsirStore.h"
#include "data/tajweed/SQLiteTajweedStore.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "support/FakeFontRegistrar.h"
#include "support/FakeTranslationStore.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDataRoots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace tarvilo;
using tarvilo::test::FakeFontRegistrar;
using tarvilo::test::FaultyMushafStore;
using tarvilo::test::MushafDataRoots;

namespace {

using Edition = MushafLayoutEdition;
using Root = MushafDataRoots::Root;
using Model = MushafDataModel;

// 1405 is the reference edition, which the model falls back to when the requested one cannot be
// shown. In the sample roots 1405 and IndoPak lie in the built-in root and 1441 in the writable
// one, which is why the scenarios damage or remove them there.
constexpr Edition k1405 = Edition::madinah1405;
constexpr Edition k1441 = Edition::madinah1441;
constexpr Edition kIndoPak = Edition::indopak15;

/// The family the fake registrar gives the page-1 font of an edition's sample fonts.
QString pageOneFamily(Edition edition) {
    // IndoPak has a single font file for all its pages, so its family name has no page part. The
    // other two have a font per page, and the name carries the edition's raw value and the page.
    return edition == kIndoPak ? QStringLiteral("SampleIndoPak")
                               : QStringLiteral("Sample%1P1").arg(edition.rawValue());
}

// Takes the counts from the sample data's own constants, so the expectations follow when the
// samples change. The return after the switch is reached only for a value outside the three
// editions.
qint64 samplePageCount(Edition edition) {
    switch (edition) {
    case Edition::madinah1405:
        return MushafDataRoots::madinah1405Pages;
    case Edition::madinah1441:
        return MushafDataRoots::madinah1441Pages;
    case Edition::indopak15:
        return MushafDataRoots::indopak15Pages;
    }
    return 0;
}

/// Built roots, a fake registrar accepting the sample fonts, and a model over them whose signals are
/// recorded.
class MushafDataModelHarness {
public:
    // With `filled` false no default edition is installed, which the shared text test needs to get
    // its error. The sample fonts are accepted before a model exists, so no font request can come
    // too early.
    explicit MushafDataModelHarness(bool filled = true) : roots(filled) {
        MushafDataRoots::acceptSampleFonts(registrar);
    }

    /// Makes the model (requesting `requested`) and runs its first reload.
    Model& start(Edition requested, Model::StoreOpener opener = {}) {
        // Construction and loading are separate steps: the signals are connected in between, so
        // the first reload is recorded too. The returned reference lasts until the harness drops
        // the model or `start` is called again, which replaces it.
        model = std::make_unique<Model>(roots.writable(), roots.builtIn(), translations, requested, registrar,
                                        std::move(opener));
        const std::pair<const char*, void (Model::*)()> observed[] = {
            {"source", &Model::sourceChanged},
            {"generation", &Model::generationChanged},
            {"surahInfoGeneration", &Model::surahInfoGenerationChanged},
            {"edition", &Model::editionChanged},
            {"availableEditions", &Model::availableEditionsChanged},
            {"lastSwitch", &Model::lastSwitchChanged},
            {"pageIndex", &Model::pageIndexChanged},
            {"reference", &Model::referenceChanged},
            {"leavingEditions", &Model::leavingEditionsChanged},
        };
        for (const auto& [name, signal] : observed) {
            // The model is sender and context at once, so the connections end with it. Model and
            // harness live on one thread, so a name is appended while the signal is being emitted
            // and the list keeps the true order.
            QObject::connect(model.get(), signal, model.get(),
                             [this, name = QString::fromLatin1(name)] { emitted.append(name); });
        }
        model->reload();
        return *model;
    }

    // The model works with the roots' folders and the registrar while it lives. Both are declared
    // before it and so are destroyed after it; keep that order when adding members.
    MushafDataRoots roots;
    FakeFontRegistrar registrar;
    std::shared_ptr<TranslationStore> translations = std::make_shared<test::FakeTranslationStore>();
    std::unique_ptr<Model> model;
    QStringList emitted;
};

/// A store opener that hands out the resolver's stores wrapped so that chosen operations of chosen editions
/// fail.
Model::StoreOpener failingOpener(Edition edition, FaultyMushafStore::Operation operation) {
    // Captures by value, because the opener is kept by the model after this function has returned.
    // Opening itself still succeeds for the chosen edition, so it stays available and only the
    // chosen operation fails. With 1405 and `pageCount`, for example, 1405 is shown, but its page
    // count cannot be read.
    return [=](const MushafDataResolver& resolver, Edition opened) -> std::optional<Model::OpenedStore> {
        auto result = resolver.openStore(opened);
        if (!result) {
            return std::nullopt;
        }
        std::shared_ptr<MushafStore> store = result->store;
        if (opened == edition) {
            auto faulty = std::make_shared<FaultyMushafStore>(store);
            // Replaces the whole set, so exactly one operation fails and the others reach the
            // wrapped store.
            faulty->failing = {operation};
            store = faulty;
        }
        return Model::OpenedStore{store, result->location};
    };
}

// State after a scenario's action. The table fills this struct by position, so a field added in
// the middle shifts the values of the rows; add its value to them at the same place.
struct Expected {
    /// The shown edition; none when no source exists.
    std::optional<Edition> shown;
    // Keeps a value even when nothing is shown: the row in which no edition opens expects 1405
    // here and no source.
    Edition edition;
    // Differs from `edition` when the request could not be met. The request is kept, not replaced
    // by the fallback.
    Edition requested;
    // The first reload gives 1, and each further reload adds one, whether or not it finds a
    // source. Recording a request or hiding an edition that is not shown leaves it as it is.
    qint64 generation;
    std::vector<Edition> available;
    // Editions about to be removed. They are missing from `available` even while their files are
    // still on disk.
    std::set<Edition> leaving;
    /// The edition of the page source's glyph source, none when absent.
    std::optional<Edition> glyphSource;
    bool hasReference;
    /// Edition and generation of the switch record.
    std::optional<std::pair<Edition, qint64>> lastSwitch;
    /// The page count of the source; 0 means that of the sample edition.
    qint64 pageCount;
    // False without a source, and also when the page count or the page spans of the shown store
    // fail; the source itself survives such a failure.
    bool hasPageIndex;
    /// The data root of the content stores, none when absent.
    std::optional<Root> activeRoot;
    /// The signals the action emitted, in order.
    QStringList emitted;
};

// One row of the table. The order is fixed: change the roots, make the model and reload it, run
// the action, compare. An empty function skips its step, and an empty `opener` leaves the model to
// open stores in its own way.
struct Scenario {
    const char* name;
    /// Changes the roots before the model is made.
    std::function<void(const MushafDataRoots&)> prepare;
    Edition requested;
    std::function<Model::StoreOpener()> opener;
    /// Runs after the first reload; the signals it emits are recorded.
    std::function<void(Model&, const MushafDataRoots&)> act;
    Expected expected;
};

void checkScenario(const Scenario& s) {
    SCOPED_TRACE(s.name);
    // A new harness for every row, so that damage done to the roots in one row cannot reach the
    // next.
    MushafDataModelHarness harness;
    if (s.prepare) {
        s.prepare(harness.roots);
    }
    Model& model = harness.start(s.requested, s.opener ? s.opener() : Model::StoreOpener{});
    // Drops the signals of the first reload. A row without an action therefore expects an empty
    // list.
    harness.emitted.clear();
    if (s.act) {
        s.act(model, harness.roots);
    }
    const Expected& e = s.expected;

    EXPECT_EQ(harness.emitted, e.emitted);
    EXPECT_EQ(model.edition(), e.edition);
    EXPECT_EQ(model.requestedEdition(), e.requested);
    EXPECT_EQ(model.generation(), e.generation);
    EXPECT_EQ(model.availableEditions(), e.available);
    EXPECT_EQ(model.leavingEditions(), e.leaving);
    EXPECT_EQ(model.surahInfoGeneration(), 0);
    // An assertion ends this function early, before an absent source could be dereferenced below.
    // The loop over the table still goes on to the next row.
    ASSERT_EQ(model.source().has_value(), e.shown.has_value());
    ASSERT_EQ(model.reference().has_value(), e.hasReference);
    EXPECT_EQ(model.pageIndex().has_value(), e.hasPageIndex);

    if (e.lastSwitch) {
        ASSERT_TRUE(model.lastSwitch());
        EXPECT_EQ(model.lastSwitch()->fromEdition, e.lastSwitch->first);
        EXPECT_EQ(model.lastSwitch()->generation, e.lastSwitch->second);
        ASSERT_TRUE(model.lastSwitch()->from);
        EXPECT_NE(model.lastSwitch()->from, model.source()->store) << "the record holds the old store";
    } else {
        EXPECT_FALSE(model.lastSwitch());
    }

    // The active root follows the reference edition while there is one, not the shown edition.
    // With 1441 shown from the writable root it is still the built-in root; it becomes the
    // writable one when the 1405 database is damaged.
    if (e.activeRoot) {
        ASSERT_TRUE(model.activeLocation());
        EXPECT_EQ(model.activeLocation()->root, harness.roots.root(*e.activeRoot));
    } else {
        EXPECT_FALSE(model.activeLocation());
    }

    if (const auto& reference = model.reference()) {
        EXPECT_EQ(reference->edition, k1405);
        EXPECT_TRUE(reference->store);
        EXPECT_EQ(reference->fonts->fontName(1), pageOneFamily(k1405));
    }
    if (!e.shown) {
        return;
    }
    const MushafPageSource& source = *model.source();
    EXPECT_EQ(source.edition, *e.shown);
    EXPECT_EQ(source.edition, model.edition());
    EXPECT_EQ(source.pageCount, e.pageCount == 0 ? samplePageCount(*e.shown) : e.pageCount);
    EXPECT_EQ(source.translations, harness.translations);
    EXPECT_FALSE(source.tajweed);
    // The store and the registry belong to the shown edition.
    EXPECT_EQ(source.fonts->fontName(1), pageOneFamily(*e.shown));
    EXPECT_EQ(source.fonts->capacity(), Model::fontCapacity);
    // Page 1's font stays pinned for every shown edition. The set holds font keys, not page
    // numbers, so the expected key is taken from the provider, which maps the page to its font.
    EXPECT_EQ(source.fonts->pinnedPages(), (std::set<qint64>{source.fonts->provider().fontKey(1)}));
    // Expected for 1441 alone, and only while the reference edition opens. 1405 is the reference
    // itself, and IndoPak does not draw on its glyphs.
    if (e.glyphSource) {
        ASSERT_TRUE(source.glyphSource);
        EXPECT_EQ(source.glyphSource->edition, *e.glyphSource);
        EXPECT_EQ(source.glyphSource, model.reference());
    } else {
        EXPECT_FALSE(source.glyphSource);
    }
    if (const auto& reference = model.reference()) {
        // One registry for the reference edition while it is shown; its own otherwise.
        EXPECT_EQ(reference->fonts == source.fonts, source.edition == k1405);
        EXPECT_EQ(reference->store == source.store, source.edition == k1405);
    }
    if (const auto& index = model.pageIndex()) {
        EXPECT_EQ(index->pageCount(), source.pageCount);
        // The index has one span per page, so the number of spans must match the sample's page
        // count as well.
        EXPECT_EQ(static_cast<qint64>(index->spans().size()), samplePageCount(*e.shown));
    }
}

// The order of signals when the shown edition leaves: those of a switch, with the list of
// available editions and the set of leaving ones added at their places. The generation comes last
// here too.
const QStringList kLeaveShown{u"source"_qs,    u"edition"_qs,   u"availableEditions"_qs, u"lastSwitch"_qs,
                              u"pageIndex"_qs, u"reference"_qs, u"leavingEditions"_qs,   u"generation"_qs};
// A switch between editions that are both available changes neither the list nor the leaving set,
// so those two signals are absent.
const QStringList kSwitch{u"source"_qs,    u"edition"_qs,   u"lastSwitch"_qs,
                          u"pageIndex"_qs, u"reference"_qs, u"generation"_qs};

TEST(MushafDataModelTest, ScenariosOverBuiltRoots) {
    const auto remove1441 = [](const MushafDataRoots& roots) { roots.removeEdition(k1441, Root::writable); };
    const auto leave1441 = [](Model& model, const MushafDataRoots&) { model.leave(k1441); };
    // Compared as vectors, so the order counts. `shipped` is what remains once 1441 is missing or
    // leaving.
    const std::vector<Edition> all{k1405, k1441, kIndoPak};
    const std::vector<Edition> shipped{k1405, kIndoPak};

    // A row's result reads: shown, edition, requested, generation, available, leaving, glyph
    // source, reference, switch record, page count, page index, active root, signals. In the first
    // row 1441 is requested but absent, so 1405 is shown at generation 1 with the built-in root
    // active, while the requested edition remains 1441.
    const Scenario scenarios[] = {
        {"start-up: the requested edition is not downloaded, the reference edition is shown",
         remove1441,
         k1441,
         {},
         {},
         {k1405, k1405, k1441, 1, shipped, {}, {}, true, {}, 0, true, Root::builtIn, {}}},
        {"start-up: 1405 shown, its registry shared with the reference",
         {},
         k1405,
         {},
         {},
         {k1405, k1405, k1405, 1, all, {}, {}, true, {}, 0, true, Root::builtIn, {}}},
        {"select after the install, with the switch record",
         remove1441,
         k1405,
         {},
         [](Model& model, const MushafDataRoots& roots) {
             // The files must be there before the model is told, and the model must be told before
             // the select; otherwise the select would only record the request. The install just
             // adds 1441 to the available editions, and the select then reloads, taking the
             // generation from 1 to 2.
             roots.install(k1441, Root::writable);
             model.editionInstalled(k1441);
             model.select(k1441);
         },
         {k1441,
          k1441,
          k1441,
          2,
          all,
          {},
          k1405,
          true,
          std::pair{k1405, qint64(2)},
          0,
          true,
          Root::builtIn,
          QStringList{u"availableEditions"_qs} + kSwitch}},
        {"select of the shown edition only records the request",
         {},
         k1441,
         {},
         [](Model& model, const MushafDataRoots&) { model.select(k1441); },
         {k1441, k1441, k1441, 1, all, {}, k1405, true, {}, 0, true, Root::builtIn, {}}},
        {"select of an edition that is not available only records the request",
         remove1441,
         k1405,
         {},
         [](Model& model, const MushafDataRoots&) { model.select(k1441); },
         {k1405, k1405, k1441, 1, shipped, {}, {}, true, {}, 0, true, Root::builtIn, {}}},
        {"IndoPak: no glyph source, the reference with a registry of its own",
         {},
         k1405,
         {},
         [](Model& model, const MushafDataRoots&) { model.select(kIndoPak); },
         {kIndoPak,
          kIndoPak,
          kIndoPak,
          2,
          all,
          {},
          {},
          true,
          std::pair{k1405, qint64(2)},
          0,
          true,
          Root::builtIn,
          kSwitch}},
        {"1441 without the reference edition: no glyph source, content from the writable root",
         [](const MushafDataRoots& roots) { roots.damageDatabase(k1405, Root::builtIn); },
         k1441,
         {},
         {},
         {k1441, k1441, k1441, 1, {k1441, kIndoPak}, {}, {}, false, {}, 0, true, Root::writable, {}}},
        // A database that is no database reads as not installed: the edition is not offered either.
        {"the requested edition does not open: the reference edition instead",
         [](const MushafDataRoots& roots) { roots.damageDatabase(k1441, Root::writable); },
         k1441,
         {},
         {},
         {k1405, k1405, k1441, 1, {k1405, kIndoPak}, {}, {}, true, {}, 0, true, Root::builtIn, {}}},
        {"leave while shown: the reference edition with a record from the one leaving",
         {},
         k1441,
         {},
         leave1441,
         {k1405,
          k1405,
          k1405,
          2,
          shipped,
          {k1441},
          {},
          true,
          std::pair{k1441, qint64(2)},
          0,
          true,
          Root::builtIn,
          kLeaveShown}},
        {"leave of an edition not shown: hidden, no reload",
         {},
         k1405,
         {},
         leave1441,
         {k1405,
          k1405,
          k1405,
          1,
          shipped,
          {k1441},
          {},
          true,
          {},
          0,
          true,
          Root::builtIn,
          QStringList{u"availableEditions"_qs, u"leavingEditions"_qs}}},
        {"removed: the record of the removed edition goes, the edition is no longer leaving",
         {},
         k1441,
         {},
         [](Model& model, const MushafDataRoots& roots) {
             // Leaving switches to 1405 and records 1441 at generation 2. The successful removal
             // then drops that record without waiting for its generation to be released, and
             // clears the leaving mark. It does not reload, so the generation stays at 2.
             model.leave(k1441);
             roots.removeEdition(k1441, Root::writable);
             model.editionRemoved(k1441, true);
         },
         {k1405,
          k1405,
          k1405,
          2,
          shipped,
          {},
          {},
          true,
          {},
          0,
          true,
          Root::builtIn,
          kLeaveShown + QStringList{u"lastSwitch"_qs, u"leavingEditions"_qs}}},
        {"removal failed with the files still there: the edition stays hidden",
         {},
         k1405,
         {},
         [](Model& model, const MushafDataRoots&) {
             // `false` reports a failed removal. The files are still complete, yet 1441 is not
             // offered again, and the report adds no signal to the two from the leave.
             model.leave(k1441);
             model.editionRemoved(k1441, false);
         },
         {k1405,
          k1405,
          k1405,
          1,
          shipped,
          {k1441},
          {},
          true,
          {},
          0,
          true,
          Root::builtIn,
          QStringList{u"availableEditions"_qs, u"leavingEditions"_qs}}},
        {"mend: leave, a removal that failed after deleting the manifest, a new install, installed",
         {},
         k1441,
         {},
         [](Model& model, const MushafDataRoots& roots) {
             // The generation runs 1 at start, 2 at the leave and 3 at the select. In the expected
             // signals the old record goes first, then 1441 is offered again and stops being
             // marked as leaving, and the final switch follows. Without the install notice the
             // mark would remain and the select could not show 1441.
             model.leave(k1441);
             roots.removeManifest(k1441, Root::writable);
             model.editionRemoved(k1441, false);
             roots.install(k1441, Root::writable);
             model.editionInstalled(k1441);
             model.select(k1441);
         },
         {k1441,
          k1441,
          k1441,
          3,
          all,
          {},
          k1405,
          true,
          std::pair{k1405, qint64(3)},
          0,
          true,
          Root::builtIn,
          kLeaveShown + QStringList{u"lastSwitch"_qs, u"availableEditions"_qs, u"leavingEditions"_qs} +
              kSwitch}},
        {"a failing page count gives 604 and no index",
         {},
         k1405,
         [] { return failingOpener(k1405, FaultyMushafStore::Operation::pageCount); },
         {},
         {k1405, k1405, k1405, 1, all, {}, {}, true, {}, 604, false, Root::builtIn, {}}},
        {"failing page spans: the count stands, no index",
         {},
         kIndoPak,
         [] { return failingOpener(kIndoPak, FaultyMushafStore::Operation::pageAyahSpans); },
         {},
         {kIndoPak, kIndoPak, kIndoPak, 1, all, {}, {}, true, {}, 0, false, Root::builtIn, {}}},
        {"nothing opens: no source, the generation still rises, a reload changes nothing else",
         [](const MushafDataRoots& roots) {
             // Takes out all three editions, one by damage and two by removal. The start gives
             // generation 1 and the reload in the action gives 2, and that number is the only
             // thing that changes.
             roots.damageDatabase(k1405, Root::builtIn);
             roots.removeEdition(kIndoPak, Root::builtIn);
             roots.removeEdition(k1441, Root::writable);
         },
         k1405,
         {},
         [](Model& model, const MushafDataRoots&) { model.reload(); },
         {{}, k1405, k1405, 2, {}, {}, {}, false, {}, 0, false, {}, QStringList{u"generation"_qs}}},
        {"select without a source records the request and does not reload",
         [](const MushafDataRoots& roots) { roots.damageDatabase(k1405, Root::builtIn); },
         k1405,
         {},
         [](Model& model, const MushafDataRoots&) { model.select(kIndoPak); },
         {{}, k1405, kIndoPak, 1, {k1441, kIndoPak}, {}, {}, false, {}, 0, false, {}, {}}},
    };
    for (const Scenario& scenario : scenarios) {
        checkScenario(scenario);
    }
}

// A first load has no edition to switch from and none is leaving, so those two signals are missing
// from the list.
TEST(MushafDataModelTest, TheFirstReloadSignalsEachChangedFieldOnceWithTheGenerationLast) {
    MushafDataModelHarness harness;
    Model& model = harness.start(k1441);
    EXPECT_EQ(harness.emitted, QStringList({u"source"_qs, u"edition"_qs, u"availableEditions"_qs,
                                            u"pageIndex"_qs, u"reference"_qs, u"generation"_qs}));
    // Slots of the generation see the final state, the switch record of a switch included.
    std::optional<MushafEditionSwitchRecord> seen;
    // Reads the record inside the slot, not afterwards. If the generation were signalled before
    // the record was set, `seen` would stay empty and the test would fail.
    QObject::connect(&model, &Model::generationChanged, &model, [&] { seen = model.lastSwitch(); });
    model.select(k1405);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->fromEdition, k1441);
}

TEST(MushafDataModelTest, AReloadUnregistersTheOldRegistriesOnceEach) {
    // The two cases differ in how many registries there are: with 1405 shown, source and reference
    // share one; with 1441 shown, each has its own. A shared registry must not drop its fonts
    // twice.
    for (const Edition shown : {k1405, k1441}) {
        SCOPED_TRACE(shown.rawValue().toStdString());
        MushafDataModelHarness harness;
        Model& model = harness.start(shown);
        // These copies keep the old registries alive across the reload, so they can be asked
        // afterwards whether they were closed, not merely destroyed.
        const auto source = *model.source();
        const auto reference = *model.reference();
        // Asking for a family name is what registers a font. Page 1 through the source and page 2
        // through the reference make sure that both registries have something to drop.
        ASSERT_TRUE(source.fonts->fontName(1));
        ASSERT_TRUE(reference.fonts->fontName(2));
        QStringList registered = harness.registrar.registerCalls;
        // Only the registered keys lose their duplicates. The dropped ones keep theirs, so a font
        // dropped twice makes the sizes differ.
        registered.removeDuplicates();

        model.reload();
        EXPECT_TRUE(source.fonts->isClosed());
        EXPECT_TRUE(reference.fonts->isClosed());
        QStringList dropped = harness.registrar.unregisterCalls;
        EXPECT_EQ(dropped.size(), registered.size()) << "every font dropped once";
        dropped.sort();
        registered.sort();
        EXPECT_EQ(dropped, registered);
        // A count of zero also shows that the reload has not registered any of these fonts again
        // by itself; the new registry does so when it is asked for a name below.
        for (const QString& key : registered) {
            EXPECT_EQ(harness.registrar.referenceCount(key), 0);
        }
        // The new registries are fresh objects and work.
        EXPECT_NE(model.source()->fonts, source.fonts);
        EXPECT_TRUE(model.source()->fonts->fontName(1));
    }
}

// Editions already open as source or reference are lent out, and others are opened for the
// preview. `owned` tells the two apart, and only the owned ones show up in the list of preview
// registries.
TEST(MushafDataModelTest, PreviewsAreBorrowedOrOwnedAndReleased) {
    MushafDataModelHarness harness;
    Model& model = harness.start(k1441);
    EXPECT_FALSE(model.previewGlyphs(k1405)->owned) << "the reference";
    const auto shown = model.previewGlyphs(k1441);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->owned);
    EXPECT_EQ(shown->glyphs.store, model.source()->store);
    EXPECT_EQ(shown->glyphs.fonts, model.source()->fonts);
    EXPECT_TRUE(model.previewRegistries().empty()) << "borrowing opens nothing";

    // IndoPak is neither shown nor the reference here, so each call opens a store and a registry
    // of its own. Two previews of one edition can therefore end independently.
    const auto first = model.previewGlyphs(kIndoPak);
    const auto second = model.previewGlyphs(kIndoPak);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->owned);
    EXPECT_EQ(first->glyphs.edition, kIndoPak);
    EXPECT_NE(first->glyphs.fonts, second->glyphs.fonts);
    EXPECT_NE(first->glyphs.store, second->glyphs.store);
    // Registers the font through the first preview, which gives the release below something to
    // undo.
    EXPECT_EQ(first->glyphs.fonts->fontName(1), pageOneFamily(kIndoPak));
    ASSERT_EQ(model.previewRegistries().size(), 2U);

    // The registry itself identifies the preview to release; the edition would not do, since two
    // previews of it are open.
    model.releasePreview(first->glyphs.fonts);
    EXPECT_TRUE(first->glyphs.fonts->isClosed());
    ASSERT_EQ(model.previewRegistries().size(), 1U);
    EXPECT_EQ(model.previewRegistries()[0].fonts, second->glyphs.fonts);
    // Both previews use the same font file, but only the first has asked for a name. Its release
    // must therefore bring the count to zero.
    EXPECT_EQ(harness.registrar.referenceCount(
                  FontRegistrar::fileKey(*harness.roots.builtIn().forEdition(kIndoPak).singleFontURL())),
              0);

    // Leaving the edition releases its previews and refuses new ones.
    model.leave(kIndoPak);
    EXPECT_TRUE(second->glyphs.fonts->isClosed());
    EXPECT_TRUE(model.previewRegistries().empty());
    EXPECT_FALSE(model.previewGlyphs(kIndoPak));
}

TEST(MushafDataModelTest, TheSwitchRecordKeepsTheOldStoreUntilItsGenerationIsReleased) {
    MushafDataModelHarness harness;
    Model& model = harness.start(k1405);
    // A weak pointer, so that the test does not keep the store alive itself. After the switch 1405
    // is still the reference, but the reload opened a new store for it, which leaves the switch
    // record as the last owner of the old one.
    std::weak_ptr<MushafStore> old = model.source()->store;
    model.select(k1441);
    ASSERT_TRUE(model.lastSwitch());
    const qint64 current = model.generation();
    EXPECT_FALSE(old.expired());

    harness.emitted.clear();
    // The switch has generation 2, so this releases 1. Processing events gives a queued release
    // the chance to run, which shows that the newer record is really left alone.
    model.releaseSwitch(current - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.lastSwitch()) << "an older generation leaves a newer record";

    model.releaseSwitch(current);
    EXPECT_TRUE(model.lastSwitch()) << "released from the event loop, not at once";
    EXPECT_TRUE(harness.emitted.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.lastSwitch());
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(harness.emitted, QStringList{u"lastSwitch"_qs});

    // A model destroyed before the release runs: nothing runs, and the record went with the model.
    model.select(k1405);
    ASSERT_TRUE(model.lastSwitch());
    // Holds the store of 1441, which the select has just replaced.
    std::weak_ptr<MushafStore> recorded = model.lastSwitch()->from;
    // The release is queued, and the model is destroyed before the event loop gets to it. The last
    // call to process events would run a leftover release on a model that is gone.
    model.releaseSwitch(model.generation());
    harness.model.reset();
    EXPECT_TRUE(recorded.expired());
    QCoreApplication::processEvents();
}

TEST(MushafDataModelTest, ReferencePageIndexIsTheShownIndexOrBuiltFromTheReferenceStore) {
    MushafDataModelHarness harness;
    Model& model = harness.start(k1405);
    EXPECT_EQ(model.referencePageIndex(), model.pageIndex());
    model.select(k1441);
    const auto reference = model.referencePageIndex();
    ASSERT_TRUE(reference);
    EXPECT_NE(reference, model.pageIndex());
    // With 1441 shown, the result must equal an index loaded directly from the reference store.
    // The comparison is by value, since both are built separately.
    EXPECT_EQ(reference, MushafPageAyahIndex::load(*model.reference()->store));
    EXPECT_EQ(reference->pageCount(), MushafDataRoots::madinah1405Pages);

    MushafDataModelHarness withoutReference;
    // Comes before `start`, because the first reload decides whether there is a reference. Without
    // one there is no reference index, although 1441 is shown and has an index of its own.
    withoutReference.roots.damageDatabase(k1405, Root::builtIn);
    EXPECT_FALSE(withoutReference.start(k1441).referencePageIndex());
}

/// The root a content store opened by the model came from (the name its source record carries); none when
/// the model opened none. Checks that every call opens the store afresh.
std::optional<QString> openedRoot(const Model& model, MushafDataRoots::ContentStore kind) {
    using Kind = MushafDataRoots::ContentStore;
    // Gets two stores from two separate calls. Both are alive during the comparison, so equal
    // pointers can only mean one shared object and not a reused address.
    const auto name = [](const auto& first, const auto& second, auto&& read) -> std::optional<QString> {
        if (!first) {
            return std::nullopt;
        }
        EXPECT_NE(first, second) << "opened afresh at every call";
        return read(*first);
    };
    // The sample stores are marked with the name of the root they were written to. Three carry it
    // as the file name of their first source, the recitation store as its first reciter ID.
    switch (kind) {
    case Kind::surahInfo:
        return name(model.surahInfoStore(), model.surahInfoStore(),
                    [](SurahInfoStore& store) { return store.sources().at(0).fileName; });
    case Kind::tafsir:
        return name(model.tafsirStore(), model.tafsirStore(),
                    [](TafsirStore& store) { return store.sources().at(0).fileName; });
    case Kind::recitation:
        return name(model.recitationStore(), model.recitationStore(),
                    [](RecitationStore& store) { return store.importedReciterIDs().at(0); });
    case Kind::morphology:
        return name(model.morphologyStore(), model.morphologyStore(),
                    [](MorphologyStore& store) { return store.sources().at(0).fileName; });
    }
    return std::nullopt;
}

// 1441 is shown in all cases. The cases differ in which root is active and in which roots hold a
// store of the kind being opened.
TEST(MushafDataModelTest, StoreOpenersTryTheActiveRootThenTheBuiltInOne) {
    using Kind = MushafDataRoots::ContentStore;
    struct Case {
        const char* name;
        bool damagedReference;
        std::vector<Root> storeIn;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"only the built-in root has one", true, {Root::builtIn}, u"builtIn"_qs},
        {"the active root first", true, {Root::builtIn, Root::writable}, u"writable"_qs},
        {"neither", true, {}, std::nullopt},
        {"the reference's root is the active one", false, {Root::builtIn}, u"builtIn"_qs},
    };
    // Four kinds by four cases, sixteen runs in all, each with roots of its own so that a store
    // written for one case cannot satisfy another.
    for (const Kind kind : {Kind::surahInfo, Kind::tafsir, Kind::recitation, Kind::morphology}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", store " << int(kind));
            MushafDataModelHarness harness;
            // With the reference edition intact, the active root is the built-in one and the two
            // steps of the search fall together. Damaging it makes the writable root active, so
            // the search order can be seen.
            if (c.damagedReference) {
                harness.roots.damageDatabase(k1405, Root::builtIn);
            }
            for (const Root root : c.storeIn) {
                harness.roots.writeContentStore(kind, root);
            }
            EXPECT_EQ(openedRoot(harness.start(k1441), kind), c.expected);
        }
    }
}

// The fake registrar finds families by a font's content, so these bytes need not be a real font.
// The test that asks for the family name enters the same bytes with the registrar.
const QByteArray kTajweedFontBytes = "tajweed font";

/// Puts the tajweed font file and/or a tajweed store into `location`'s root.
void writeTajweedData(const MushafDataLocation& location, bool font, bool store) {
    if (font) {
        ASSERT_TRUE(QDir().mkpath(location.tajweedFontsDirectory()));
        QFile file(location.tajweedFontURL());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kTajweedFontBytes);
    }
    if (store) {
        // The temporary is made for its effect on disk: it leaves a store file behind and is
        // destroyed at the end of the statement, before a model looks for the file.
        SQLiteTajweedStore(location.tajweedURL(), false);
    }
}

TEST(MushafDataModelTest, TheTajweedSourceComesFromTheFirstRootWithBothFontAndStore) {
    struct Case {
        const char* name;
        /// Font and store in the built-in root, then in the writable one.
        std::pair<bool, bool> builtIn;
        std::pair<bool, bool> writable;
        std::optional<Root> expected;
    };
    // Font and store must come from the same root. In the last case the built-in root has just the
    // font and the writable one just the store, and the two are not combined.
    const Case cases[] = {
        {"neither root has tajweed data", {false, false}, {false, false}, std::nullopt},
        {"the first root has both", {true, true}, {true, true}, Root::builtIn},
        {"a font without a store is passed over", {true, false}, {true, true}, Root::writable},
        {"a store without a font is passed over", {false, true}, {true, true}, Root::writable},
        {"no root has both", {true, false}, {false, true}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MushafDataRoots roots;
        writeTajweedData(roots.builtIn(), c.builtIn.first, c.builtIn.second);
        writeTajweedData(roots.writable(), c.writable.first, c.writable.second);
        FakeFontRegistrar registrar;
        // The roots are tried in the order given, and an empty entry is passed over. This list
        // puts the built-in root first, so the writable one is chosen only when the built-in root
        // lacks one of the two files.
        const std::shared_ptr<MushafTajweedSource> source =
            Model::tajweedSource({std::nullopt, roots.builtIn(), roots.writable()}, registrar);
        ASSERT_EQ(source != nullptr, c.expected.has_value());
        if (source) {
            EXPECT_EQ(source->font->url(), roots.location(*c.expected).tajweedFontURL());
            EXPECT_TRUE(source->store);
            EXPECT_TRUE(registrar.registerCalls.isEmpty()) << "the font registers only when first used";
        }
    }
}

TEST(MushafDataModelTest, OnlyEditionsDrawnOnTheReferenceGlyphsGetTajweedAndAReloadReleasesItsFont) {
    // 1405 is the reference edition and 1441 draws on its glyphs, so both get the tajweed source.
    // IndoPak gets none, although the data is installed in the same way.
    for (const auto& [shown, expected] :
         {std::pair{k1405, true}, std::pair{k1441, true}, std::pair{kIndoPak, false}}) {
        SCOPED_TRACE(shown.rawValue().toStdString());
        MushafDataModelHarness harness;
        writeTajweedData(harness.roots.builtIn(), true, true);
        harness.registrar.fontFamiliesByData.insert(kTajweedFontBytes, {u"SampleTajweed"_qs});
        Model& model = harness.start(shown);
        ASSERT_EQ(model.edition(), shown);
        // Holding the old source across the reload matters: its font is not destroyed, so a count
        // of zero afterwards shows that the model released the font explicitly.
        const std::shared_ptr<MushafTajweedSource> tajweed = model.source()->tajweed;
        ASSERT_EQ(tajweed != nullptr, expected);
        if (!tajweed) {
            continue;
        }
        EXPECT_EQ(tajweed->font->fontName(), u"SampleTajweed"_qs);
        const QString key = FontRegistrar::fileKey(tajweed->font->url());
        EXPECT_EQ(harness.registrar.referenceCount(key), 1);

        model.reload();
        EXPECT_EQ(harness.registrar.referenceCount(key), 0) << "the old source's tajweed font is released";
        ASSERT_TRUE(model.source()->tajweed);
        EXPECT_NE(model.source()->tajweed, tajweed);
    }
}

TEST(MushafDataModelTest, SharedTextRunsOnAWorkerThreadWhileTheModelReloads) {
    MushafDataModelHarness harness;
    Model& model = harness.start(k1405);
    // The returned function is made from the two roots and not from the model object, which is
    // what lets the worker call it while the model reloads on its own thread.
    const auto sharedText = Model::sharedText(harness.roots.writable(), harness.roots.builtIn(), false);
    // The expected text is read straight from the concrete store. The cast succeeds because this
    // harness uses no opener that wraps stores.
    const auto store = std::dynamic_pointer_cast<SQLiteMushafStore>(model.source()->store);
    ASSERT_TRUE(store);
    const MushafSharedText expected = store->sharedText();
    ASSERT_FALSE(expected.words.empty());

    // The worker writes these two while the main thread is busy reloading, hence the atomics.
    // Results are counted here and checked after the join.
    std::atomic<int> matched = 0;
    std::atomic<bool> failed = false;
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i) {
            // An exception that left the thread's function would end the whole program, so it is
            // turned into a flag.
            try {
                const MushafSharedText text = sharedText();
                if (text.words == expected.words && text.surahs == expected.surahs) {
                    ++matched;
                }
            } catch (...) {
                failed = true;
            }
        }
    });
    for (int i = 0; i < 10; ++i) {
        model.reload();
    }
    // Joined before the checks, so that all ten rounds are counted and the worker cannot outlive
    // the locals it holds by reference.
    worker.join();
    EXPECT_EQ(matched, 10);
    EXPECT_FALSE(failed);

    MushafDataModelHarness empty(false);
    const auto missing = Model::sharedText(empty.roots.writable(), empty.roots.builtIn(), false);
    try {
        // The error comes from the call, not from making the function above, which is why only the
        // call stands inside the try block.
        missing();
        ADD_FAILURE() << "no default edition, no text";
    } catch (const MushafDataLocationError& error) {
        EXPECT_EQ(error.kind, MushafDataLocationError::Kind::notInstalled);
    }
}

} // namespace
