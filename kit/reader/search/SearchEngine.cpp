/*
 * Turns one query into search results by running each part the scope allows in turn: reference and
 * surah names, roots, Arabic text, translation text. The index only says which ayahs match; page
 * and text are then read from the mushaf store or the translation store, and a hit that lacks
 * either is dropped. The exceptions caught around store and index reads cost only the part or hit
 * they concern. A root match from search can later be passed to rootDetail, which reads the root's
 * words afresh. Engine copies share the root keys, which a mutex guards.
 */
#include "reader/search/SearchEngine.h"

#include "data/morphology/MorphologyStore.h"
#include "data/mushaf/MushafStore.h"
#include "data/search/SQLiteSearchIndex.h"
#include "data/search/SearchQueryParser.h"
#include "data/text/ArabicText.h"
#include "data/text/LatinText.h"
#include "data/translation/TranslationStore.h"
#include "reader/ayahmenu/TranslationSelection.h"

#include <exception>
#include <map>
#include <mutex>
#include <set>

namespace tarvilo {

// No value in roots means no read has succeeded yet, which differs from an empty list: an empty
// list counts as read and is not fetched again. Both reading and filling roots happen under the
// lock.
struct SearchEngine::RootKeys {
    std::mutex lock;
    /// Filled by the first successful read of the roots.
    std::optional<std::vector<std::pair<MorphologyRoot, QString>>> roots;
};

SearchEngine::SearchEngine(std::shared_ptr<MushafStore> store, std::shared_ptr<SQLiteSearchIndex> index,
                           std::shared_ptr<TranslationStore> translations, TableOfContents contents,
                           std::shared_ptr<MorphologyStore> morphology)
    : store_(std::move(store)), index_(std::move(index)), translations_(std::move(translations)),
      contents_(std::move(contents)), morphology_(std::move(morphology)),
      rootKeys_(std::make_shared<RootKeys>()) {}

// The parts fill separate fields of one result and do not depend on each other. A query of nothing
// but white space returns the default results before any service is asked.
SearchResults SearchEngine::search(const QString& query, SearchScope scope,
                                   IndonesianTranslation translation) const {
    SearchResults results;
    const QString text = query.trimmed();
    if (text.isEmpty()) {
        return results;
    }
    const bool all = scope == SearchScope::all;
    if (all || scope == SearchScope::surahAndAyah) {
        findReference(text, results);
        std::vector<TableOfContentsSurahEntry> surahs = SearchQueryParser::surahs(text, contents_);
        // Cut after parsing, so the parser's order decides which surahs stay: of 12 matches the
        // first 8 are returned.
        if (static_cast<qint64>(surahs.size()) > surahLimit) {
            surahs.resize(surahLimit);
        }
        results.surahs = std::move(surahs);
    }
    if (all || scope == SearchScope::root) {
        if (const std::optional<QString> key = SearchQueryParser::rootKey(text)) {
            results.roots = rootMatches(*key);
        }
    }
    if (all || scope == SearchScope::arabic) {
        findArabic(text, results);
    }
    if (all || scope == SearchScope::translation) {
        findTranslation(text, translation, results);
    }
    return results;
}

void SearchEngine::findReference(const QString& query, SearchResults& results) const {
    const std::optional<SearchReference> reference = SearchQueryParser::reference(query, contents_);
    if (!reference || !store_) {
        return;
    }
    try {
        // Reference and page are set together or not at all, so a result that has a reference also
        // has its page. A reference to an ayah without a page is treated as no reference.
        if (const std::optional<qint64> page = store_->pageNumber(reference->surah.number, reference->ayah)) {
            results.reference = reference;
            results.referencePage = page;
        }
    } catch (const std::exception&) {
        // No page, no reference.
    }
}

void SearchEngine::findArabic(const QString& query, SearchResults& results) const {
    // Set ahead of the checks below, so the tokens are in the results even when there is no index
    // or nothing matches.
    results.arabicTokens = ArabicText::searchTokens(query);
    // A hit is shown with its text and page from the mushaf store: without one there is nothing to show.
    if (!index_ || !store_) {
        return;
    }
    try {
        const SearchIndexPage page = index_->searchArabic(results.arabicTokens, ayahLimit);
        if (page.total >= 1) {
            // The total is the index's own and is not lowered when arabicHits drops a hit. With 30
            // matches of which one has no page, the group holds 29 hits against a total of 30 and
            // counts as truncated.
            results.arabic = SearchAyahGroup{arabicHits(page.hits), page.total};
        }
    } catch (const std::exception&) {
        results.arabic.reset();
    }
}

void SearchEngine::findTranslation(const QString& query, IndonesianTranslation preferred,
                                   SearchResults& results) const {
    // A query holding Arabic letters leaves the translation part untouched, its tokens included.
    if (ArabicText::containsArabicLetters(query) || !translations_) {
        return;
    }
    // From here on the resolved choice is used, not the preferred translation. The same key serves
    // the index search and the verse reads, so the text of a hit comes from the translation that
    // was searched.
    const std::optional<IndonesianTranslation> choice =
        TranslationSelection::resolve(preferred, TranslationSelection::installedChoices(translations_));
    if (!choice) {
        return;
    }
    std::optional<InstalledTranslation> installed;
    try {
        installed = translations_->installed(choice->key());
    } catch (const std::exception&) {
        return;
    }
    if (!installed) {
        return;
    }
    // Reached only once an installed translation is known; unlike the hits, the tokens do not need
    // the index or the mushaf store.
    results.translationTokens = LatinText::searchTokens(query);
    if (!index_ || !store_) {
        return;
    }
    try {
        const SearchIndexPage page =
            index_->searchTranslation(choice->key(), results.translationTokens, ayahLimit);
        if (page.total >= 1) {
            results.translation = SearchTranslationGroup{
                installed->attribution(), {translationHits(page.hits, choice->key()), page.total}};
        }
    } catch (const std::exception&) {
        results.translation.reset();
    }
}

namespace {

// Keeps the order and the length of the hits, duplicates included, because hitPages matches pages
// to hits by position.
std::vector<std::pair<qint64, qint64>> ayahsOf(const std::vector<SearchIndexHit>& hits) {
    std::vector<std::pair<qint64, qint64>> ayahs;
    ayahs.reserve(hits.size());
    for (const SearchIndexHit& hit : hits) {
        ayahs.emplace_back(hit.surah, hit.ayah);
    }
    return ayahs;
}

} // namespace

// Texts are keyed by surah and ayah, so an ayah whose text could not be read is simply absent and
// arabicHits skips its hit.
std::map<std::pair<qint64, qint64>, QString>
SearchEngine::hitTexts(const std::vector<SearchIndexHit>& hits) const {
    try {
        return store_->ayahTexts(ayahsOf(hits));
    } catch (const std::exception&) {
        // Read again one surah at a time, so that only the surahs whose read fails lose their hits.
    }
    std::map<std::pair<qint64, qint64>, QString> texts;
    std::set<qint64> read;
    for (const SearchIndexHit& hit : hits) {
        // A surah is marked before its read, so a failed read is not repeated for its other hits.
        // Hits 2:5, 2:7 and 3:1 cause two reads, one for surah 2 and one for surah 3.
        if (!read.insert(hit.surah).second) {
            continue;
        }
        std::map<std::pair<qint64, qint64>, QString> surahTexts;
        try {
            for (const MushafAyah& ayah : store_->ayahs(hit.surah)) {
                surahTexts.emplace(std::pair{hit.surah, ayah.ayah}, ayah.text);
            }
        } catch (const std::exception&) {
            surahTexts.clear();
        }
        texts.merge(surahTexts);
    }
    return texts;
}

// Returns exactly one entry per hit at the same index, with no value where the page is unknown.
std::vector<std::optional<qint64>> SearchEngine::hitPages(const std::vector<SearchIndexHit>& hits) const {
    try {
        std::vector<std::optional<qint64>> pages = store_->ayahPageNumbers(ayahsOf(hits));
        // Callers index the pages by hit, so an answer of another length cannot be used and the
        // single lookups below take over.
        if (pages.size() == hits.size()) {
            return pages;
        }
    } catch (const std::exception&) {
        // Asked again one hit at a time, so that only the hits whose lookup fails are dropped.
    }
    std::vector<std::optional<qint64>> pages;
    pages.reserve(hits.size());
    for (const SearchIndexHit& hit : hits) {
        try {
            pages.push_back(store_->pageNumber(hit.surah, hit.ayah));
        } catch (const std::exception&) {
            pages.push_back(std::nullopt);
        }
    }
    return pages;
}

std::vector<SearchAyahHit> SearchEngine::arabicHits(const std::vector<SearchIndexHit>& hits) const {
    // One store read for the texts of every hit and one for their pages, however many hits there are.
    const std::map<std::pair<qint64, qint64>, QString> texts = hitTexts(hits);
    const std::vector<std::optional<qint64>> pages = hitPages(hits);
    std::vector<SearchAyahHit> result;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const auto text = texts.find({hits[i].surah, hits[i].ayah});
        if (text == texts.end()) {
            continue;
        }
        if (std::optional<SearchAyahHit> made =
                makeHit(hits[i], ArabicText::copyText(text->second), pages[i])) {
            result.push_back(std::move(*made));
        }
    }
    return result;
}

// Verses are read one by one, so a failing or missing verse loses only its own hit; the remaining
// hits keep the index's order.
std::vector<SearchAyahHit> SearchEngine::translationHits(const std::vector<SearchIndexHit>& hits,
                                                         const QString& key) const {
    const std::vector<std::optional<qint64>> pages = hitPages(hits);
    std::vector<SearchAyahHit> result;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const SearchIndexHit& hit = hits[i];
        std::optional<TranslationVerse> verse;
        try {
            verse = translations_->verse(key, hit.surah, hit.ayah);
        } catch (const std::exception&) {
            continue;
        }
        if (!verse) {
            continue;
        }
        if (std::optional<SearchAyahHit> made = makeHit(hit, verse->shownText(), pages[i])) {
            result.push_back(std::move(*made));
        }
    }
    return result;
}

std::optional<SearchAyahHit> SearchEngine::makeHit(const SearchIndexHit& hit, const QString& text,
                                                   const std::optional<qint64>& page) const {
    if (!page) {
        return std::nullopt;
    }
    return SearchAyahHit{MushafAyahKey(hit.surah, hit.ayah), surahName(hit.surah), *page, text};
}

QString SearchEngine::surahName(qint64 surah) const {
    if (const std::optional<TableOfContentsSurahEntry> entry = contents_.surah(surah)) {
        return entry->nameSimple;
    }
    return QString::number(surah);
}

// Compares whole search keys, so a root matches only when its key equals the query's. Several
// roots may share a key, and each then gives its own match.
std::vector<SearchRootMatch> SearchEngine::rootMatches(const QString& key) const {
    std::vector<SearchRootMatch> matches;
    if (!morphology_) {
        return matches;
    }
    std::vector<MorphologyRoot> candidates;
    {
        // Held during the first read too, so searches running at the same time wait for it instead
        // of each reading all roots.
        std::lock_guard guard(rootKeys_->lock);
        if (!rootKeys_->roots) {
            try {
                std::vector<std::pair<MorphologyRoot, QString>> roots;
                for (MorphologyRoot& root : morphology_->allRoots()) {
                    // Computed before the root is moved into the list, since a moved-from root can
                    // no longer be relied on for its key.
                    QString rootKey = root.searchKey();
                    roots.emplace_back(std::move(root), std::move(rootKey));
                }
                // Stored only after every root has its key. If the read throws, roots stays
                // without a value and the next root search tries again.
                rootKeys_->roots = std::move(roots);
            } catch (const std::exception&) {
                return matches;
            }
        }
        for (const auto& [root, rootKey] : *rootKeys_->roots) {
            if (rootKey == key) {
                // Copied out so that the lock is released before the store queries for each root.
                candidates.push_back(root);
            }
        }
    }
    for (const MorphologyRoot& root : candidates) {
        std::vector<MorphologyWordRef> words;
        try {
            words = morphology_->wordsWithRoot(root.id);
        } catch (const std::exception&) {
            continue;
        }
        if (words.empty()) {
            continue;
        }
        // Lemmas are only samples: if reading them fails the match stays with none, whereas a root
        // whose words cannot be read is left out.
        std::vector<QString> lemmas;
        try {
            for (const MorphologyLemma& lemma : morphology_->topLemmas(root.id, rootSampleLemmaLimit)) {
                lemmas.push_back(lemma.text);
            }
        } catch (const std::exception&) {
            lemmas.clear();
        }
        // The set counts each ayah once: words in 2:5, 2:5 and 2:7 give 3 words but 2 ayahs.
        std::set<std::pair<qint64, qint64>> ayahs;
        for (const MorphologyWordRef& word : words) {
            ayahs.emplace(word.surah, word.ayah);
        }
        matches.push_back(
            {root, static_cast<qint64>(words.size()), static_cast<qint64>(ayahs.size()), std::move(lemmas)});
    }
    return matches;
}

std::optional<SearchRootDetail> SearchEngine::rootDetail(const SearchRootMatch& match) const {
    if (!morphology_ || !store_) {
        return std::nullopt;
    }
    // The map sorts by surah and then ayah, which the grouping below relies on; the set holds the
    // positions of the root's words within one ayah.
    std::map<std::pair<qint64, qint64>, std::set<qint64>> positions;
    try {
        for (const MorphologyWordRef& word : morphology_->wordsWithRoot(match.root.id)) {
            positions[{word.surah, word.ayah}].insert(word.position);
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    SearchRootDetail detail{match, {}};
    for (const auto& [key, matching] : positions) {
        const auto [surah, ayahNumber] = key;
        std::optional<qint64> page;
        std::optional<MushafAyah> ayah;
        try {
            page = store_->pageNumber(surah, ayahNumber);
            if (page) {
                ayah = store_->ayah(surah, ayahNumber);
            }
        } catch (const std::exception&) {
            continue;
        }
        if (!page || !ayah) {
            continue;
        }
        SearchRootAyah entry{MushafAyahKey(surah, ayahNumber), surahName(surah), *page, {}};
        for (const MushafWord& word : ayah->words) {
            // Words with an empty search key are left out of the entry. Matching goes by the
            // word's own position and not by its place in the entry, so leaving one out does not
            // shift the marks after it.
            if (!ArabicText::searchKey(word.text).isEmpty()) {
                entry.words.push_back({word.text, matching.contains(word.position)});
            }
        }
        // Comparing with the last group is enough because the keys arrive sorted: 2:5, 2:7 and 3:1
        // give two groups. The group copies the surah name before the entry is moved into it.
        if (detail.groups.empty() || detail.groups.back().surah != surah) {
            detail.groups.push_back({surah, entry.surahName, {}});
        }
        detail.groups.back().ayahs.push_back(std::move(entry));
    }
    // Empty when the root has no words or when every ayah was skipped for want of a page or text.
    if (detail.groups.empty()) {
        return std::nullopt;
    }
    return detail;
}

} // namespace tarvilo
