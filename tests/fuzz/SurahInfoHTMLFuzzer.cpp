// Feeds arbitrary text to the HTML fragment reader and checks what must hold whatever the input: the
// reader returns (libFuzzer's timeout catches work that grows too fast), and every block it makes is
// well formed: no empty run, no block or item without runs, neighbouring runs of one style joined, no
// white space at either end of a block, heading levels 1 to 6.

#include "FuzzRequire.h"
#include "data/surahinfo/SurahInfoHTML.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

namespace {

void checkRuns(const std::vector<SurahInfoRun>& runs) {
    require(!runs.empty(), "a block has runs");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        require(!runs[i].text.isEmpty(), "no empty run");
        if (i > 0) {
            require(runs[i].isBold != runs[i - 1].isBold || runs[i].isItalic != runs[i - 1].isItalic,
                    "runs of one style are joined");
        }
    }
    require(!runs.front().text.front().isSpace(), "trimmed at the start");
    require(!runs.back().text.back().isSpace(), "trimmed at the end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const SurahInfoBlock& block : SurahInfoHTML::parse(html)) {
        if (const auto* heading = std::get_if<SurahInfoBlock::Heading>(&block.value)) {
            require(heading->level >= 1 && heading->level <= 6, "heading level");
            checkRuns(heading->runs);
        } else if (const auto* list = std::get_if<SurahInfoBlock::List>(&block.value)) {
            require(!list->items.empty(), "a list has items");
            for (const auto& item : list->items) {
                checkRuns(item);
            }
        } else if (const auto* paragraph = std::get_if<SurahInfoBlock::Paragraph>(&block.value)) {
            checkRuns(paragraph->runs);
        } else {
            checkRuns(std::get<SurahInfoBlock::Quote>(block.value).runs);
        }
    }
    return 0;
}
