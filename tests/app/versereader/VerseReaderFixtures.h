#pragma once

#include "data/tajweed/TajweedModels.h"
#include "reader/mushaf/MushafPageSource.h"
#include "support/FakeFontRegistrar.h"
#include "support/FakeTranslationStore.h"
#include "support/FaultyMushafStore.h"

#include <QTemporaryDir>
#include <memory>

namespace tarvilo {
class MushafPageFontRegistry;
class TajweedFontRegistry;
struct MushafTajweedSource;
} // namespace tarvilo

namespace tarvilo::test {

/// The sample edition (surahs 1 and 2 up to 2:7 on three pages, one ayah of surah 2 running from page 2 onto
/// page 3) with its page fonts and a translation store,
/// for the verse reader's views. The page fonts are the fixture fonts p1..p3, registered with the process
/// (drawable) or with a fake registrar (counted, not drawable).
struct VerseReaderData {
    enum class Fonts { real, fake };

    explicit VerseReaderData(Fonts fonts = Fonts::fake);
    ~VerseReaderData();

    /// Installs `translation` with a verse for every ayah of the sample: "<short name> s:a", and for 1:1 a
    /// footnote marker "[1]" with its footnote.
    void installTranslation(IndonesianTranslation translation);
    /// The page source of the sample in `edition` (whose size factor glyph text takes).
    MushafPageSource source(MushafLayoutEdition edition = MushafLayoutEdition::madinah1405) const;

    /// The tajweed data of the sample: every word coloured, in Amiri Quran (fonts-hosny-amiri) as the tajweed
    /// font; null when that font is not installed.
    static std::shared_ptr<MushafTajweedSource> tajweed();

    FakeFontRegistrar registrar;
    std::shared_ptr<FaultyMushafStore> store;
    std::shared_ptr<FakeTranslationStore> translations;
    std::shared_ptr<MushafPageFontRegistry> fonts;

private:
    QTemporaryDir fontsFolder_;
};

/// Amiri Quran (fonts-hosny-amiri) as a tajweed font, one registry for the whole run: registered once and
/// never taken out, since Amiri Quran is a system family too and removing an application copy from Qt's font
/// database leaves fonts registered afterwards unresolvable. Its name is none when the font is not installed.
std::shared_ptr<TajweedFontRegistry> amiriTajweedFont();

/// Tajweed words of `words` (real words of an edition) with one made-up rule each, on one character cluster
/// and of one class both chosen by the word's id; in word id order.
std::vector<TajweedWord> tajweedWordsWithTestSpans(const std::vector<MushafWord>& words);

} // namespace tarvilo::test
