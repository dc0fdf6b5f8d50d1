/*
 * Supplies the verse reader's tests with a small three-page world: a page store, page fonts in a
 * temporary folder, a translation store and tajweed words. The constructor fills the store, the
 * folder and the fake registrar before it makes the font registry, and source() then hands the
 * same shared store, fonts and translations to each page source it makes. The tajweed helpers do
 * not touch an instance; they build words from the sample or from a given list and share one font
 * registry.
 */
#include "app/versereader/VerseReaderFixtures.h"

#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "reader/tajweed/TajweedColoring.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/TajweedFixtures.h"
#include "support/TestFonts.h"

#include <QFile>

namespace tarvilo::test {

namespace {

/// The sample with word 77 moved from the end of page 2 to the start of page 3, so that its ayah runs across
/// the page break as ayahs of the real editions do.
MushafDataset splitDataset() {
    // Both edits belong together: with only the first, word 77 would stand on no line, and with
    // only the second it would stand on two.
    MushafDataset dataset = sampleMushafDataset();
    findLine(dataset, 2, 8)->lastWordId = 76;
    findLine(dataset, 3, 1)->firstWordId = 77;
    return dataset;
}

} // namespace

VerseReaderData::VerseReaderData(Fonts fonts)
    : store(std::make_shared<FaultyMushafStore>(splitDataset())),
      translations(std::make_shared<FakeTranslationStore>()) {
    TestFonts::copyPageFonts(fontsFolder_.path());
    // The fake registrar looks fonts up by the bytes of their files, so it must know each page's
    // bytes before it is handed to the registry. A font file that cannot be opened gets no entry.
    for (int page = 1; page <= 3; ++page) {
        QFile file(TestFonts::pageFont(page));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            registrar.fontFamiliesByData.insert(bytes, {TestFonts::pageFamily(page)});
            registrar.postScriptNamesByData.insert(bytes, TestFonts::pagePostScriptName(page));
        }
    }
    auto provider = std::make_shared<DirectoryMushafPageFontProvider>(fontsFolder_.path());
    // The parameter hides the member of the same name, hence this->; the bare name is the enum
    // that decides whether the fake registrar is passed.
    this->fonts = fonts == Fonts::fake
                      ? std::make_shared<MushafPageFontRegistry>(provider, 6, std::set<qint64>{1}, registrar)
                      : std::make_shared<MushafPageFontRegistry>(provider, 6, std::set<qint64>{1});
}

VerseReaderData::~VerseReaderData() {
    // Page sources share the registry and may outlive this object, so the fonts are taken out
    // here, while the registrar and the folder still exist, and not when the last owner goes.
    fonts->unregisterAll();
}

void VerseReaderData::installTranslation(IndonesianTranslation translation) {
    std::vector<TranslationVerse> verses;
    for (const qint64 surah : {1, 2}) {
        for (qint64 ayah = 1; ayah <= 7; ++ayah) {
            TranslationVerse verse{
                surah,
                ayah,
                QStringLiteral("%1 %2:%3").arg(translation.shortName()).arg(surah).arg(ayah),
                {}};
            if (surah == 1 && ayah == 1) {
                verse.text += QStringLiteral(" dengan catatan[1]");
                verse.footnotes = QStringLiteral("[1] Catatan kaki ayat pertama.");
            }
            verses.push_back(verse);
        }
    }
    translations->install(translation, verses);
}

MushafPageSource VerseReaderData::source(MushafLayoutEdition edition) const {
    MushafPageSource source;
    source.store = store;
    source.fonts = fonts;
    source.edition = edition;
    // Matches the pages 1 to 3 for which the constructor registers names.
    source.pageCount = 3;
    source.translations = translations;
    return source;
}

std::shared_ptr<TajweedFontRegistry> amiriTajweedFont() {
    // Neither object is ever deleted, so no destructor runs at exit. The folder comes first
    // because the lambda takes its path.
    static auto* folder = new QTemporaryDir;
    static auto* font = new std::shared_ptr<TajweedFontRegistry>([] {
        const QString path = folder->filePath(QStringLiteral("UthmanicHafs_V22.ttf"));
        QFile::copy(TestFonts::amiriQuran(), path);
        return std::make_shared<TajweedFontRegistry>(path);
    }());
    return *font;
}

std::shared_ptr<MushafTajweedSource> VerseReaderData::tajweed() {
    if (!QFile::exists(TestFonts::amiriQuran())) {
        return nullptr;
    }
    std::vector<TajweedWord> words;
    const MushafDataset dataset = sampleMushafDataset();
    // The unsplit sample serves here, since splitDataset() changes only lines and leaves the words
    // alone.
    for (const MushafWord& word : dataset.words) {
        words.push_back(tajweedWord(word.id, word.surah, word.ayah, word.position, word.text,
                                    {{0, 1, TajweedSourceClass::hamWasl}}));
    }
    auto store = std::make_shared<FakeTajweedStore>(std::move(words));
    return std::make_shared<MushafTajweedSource>(MushafTajweedSource{store, amiriTajweedFont()});
}

std::vector<TajweedWord> tajweedWordsWithTestSpans(const std::vector<MushafWord>& words) {
    std::vector<TajweedWord> tajweed;
    const auto& classes = TajweedSourceClasses::allCases();
    for (const MushafWord& word : words) {
        std::vector<std::tuple<qint64, qint64, TajweedSourceClass>> spans;
        const auto clusters = TajweedColoring::clusters(TajweedColoring::scalars(word.text));
        // A word without clusters gets no span; without this check the modulo would divide by
        // zero. Word 77 with 5 clusters takes index 77 % 5 = 2, the same on every run.
        if (!clusters.empty()) {
            const auto& cluster = clusters[static_cast<std::size_t>(word.id) % clusters.size()];
            spans.emplace_back(cluster.start, cluster.end,
                               classes[static_cast<std::size_t>(word.id) % classes.size()]);
        }
        tajweed.push_back(tajweedWord(word.id, word.surah, word.ayah, word.position, word.text, spans));
    }
    std::sort(tajweed.begin(), tajweed.end(),
              [](const auto& a, const auto& b) { return a.wordId < b.wordId; });
    return tajweed;
}

} // namespace tarvilo::test
