#pragma once

#include "reader/mushaf/MushafPageSource.h"
#include "support/FakePageFonts.h"
#include "support/FakeTranslationStore.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <QString>
#include <memory>

namespace tarvilo::test {

/// A page source over the sample edition (pages 1 to 3, surahs 1 and 2) with fake page fonts for the given
/// pages and an in-memory translation store holding the Kemenag verses handed to `translate`.
struct PosterRig {
    explicit PosterRig(std::set<qint64> fontPages = {1, 2, 3}, MushafDataset dataset = sampleMushafDataset())
        : fonts(std::move(fontPages)), store(std::make_shared<FaultyMushafStore>(dataset)),
          registry(fonts.registry()) {}

    /// Installs the Kemenag translation with one verse per entry.
    void translate(const std::vector<TranslationVerse>& verses) {
        translations->install(IndonesianTranslation::kemenag, verses);
    }

    MushafPageSource source() const {
        MushafPageSource source;
        source.store = store;
        source.fonts = registry;
        source.translations = translations;
        return source;
    }

    /// A translation of `words` words with a sentence end every eleventh word and a marker near the start.
    static QString longTranslation(int words) {
        QStringList list{QStringLiteral("Allah,[1]")};
        for (int i = 1; i < words; ++i) {
            list.append(i % 11 == 0 ? QStringLiteral("beriman.") : QStringLiteral("kata%1").arg(i));
        }
        return list.join(QLatin1Char(' '));
    }

    FakePageFonts fonts;
    std::shared_ptr<FaultyMushafStore> store;
    std::shared_ptr<FakeTranslationStore> translations = std::make_shared<FakeTranslationStore>();
    std::shared_ptr<MushafPageFontRegistry> registry;
};

} // namespace tarvilo::test
