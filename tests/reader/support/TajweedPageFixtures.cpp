/*
 * Supplies page tests with a tajweed font and with words to colour. The first call of registry()
 * copies the system font into a temporary folder and builds one registry over the copy.
 * isAvailable() and layer() both go through that registry, so all TajweedTestFont objects share
 * it.
 */
#include "reader/support/TajweedPageFixtures.h"

#include "support/TajweedFixtures.h"

#include <QFile>

namespace tarvilo::test {

namespace {

const QString amiriQuran = QStringLiteral("/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf");

} // namespace

TajweedFontRegistry& TajweedTestFont::registry() {
    // Kept until the process ends, registered.
    static auto* folder = new QTemporaryDir;
    // The lambda runs once, on the first call, and needs folder to be set up before it.
    static auto* shared = [] {
        const QString path = folder->filePath(TajweedFontRegistry::fontFileName());
        QFile::copy(amiriQuran, path);
        return new TajweedFontRegistry(path);
    }();
    return *shared;
}

bool TajweedTestFont::isAvailable() const {
    return registry().fontName().has_value();
}

std::shared_ptr<const MushafTajweedLayer> TajweedTestFont::layer(const std::vector<TajweedWord>& words,
                                                                 std::optional<qint64> pinnedHoverWordId,
                                                                 Qt::LayoutDirection direction) const {
    auto result = std::make_shared<MushafTajweedLayer>();
    result->fontName = registry().fontName().value_or(QString());
    for (const TajweedWord& word : words) {
        // Of two words with the same wordId, the later one stays.
        result->words.insert_or_assign(word.wordId, word);
    }
    result->ruleName = [](TajweedSourceClass sourceClass) { return toRawValue(sourceClass); };
    result->uiLayoutDirection = direction;
    result->pinnedHoverWordId = pinnedHoverWordId;
    return result;
}

TajweedWord colouredWord(qint64 id, qint64 surah, qint64 ayah, qint64 position, bool spans) {
    using C = TajweedSourceClass;
    // The first two spans meet at offset 1 and none covers 2 to 6, so the word has touching
    // colours and a plain gap.
    return tajweedWord(
        id, surah, ayah, position, QStringLiteral("ٱلرَّحْمَٰنِ"),
        spans ? std::vector<std::tuple<qint64, qint64, TajweedSourceClass>>{{0, 1, C::hamWasl},
                                                                            {1, 2, C::laamShamsiyah},
                                                                            {6, 9, C::maddaNormal}}
              : std::vector<std::tuple<qint64, qint64, TajweedSourceClass>>{});
}

} // namespace tarvilo::test
