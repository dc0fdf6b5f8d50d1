/*
 * Stands in for the search work with scripted answers. Each call is counted or logged before its
 * outcome is decided, so failed preparations and missing details show up as well. search uses the
 * test's answer function when there is one and otherwise builds a fixed result from the query,
 * while rootDetail expands the match it is given.
 */
#pragma once

#include "reader/search/SearchBackend.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tarvilo::test {

/// Scripted store work: what each query finds, whether preparing fails, and every call made.
class FakeSearchBackend final : public SearchBackend {
public:
    void prepare(SQLiteSearchIndex&, MushafStore&, const std::shared_ptr<TranslationStore>&,
                 const std::stop_token&) override {
        ++preparations;
        if (failsPreparation) {
            throw std::runtime_error("prepare failed");
        }
    }
    SearchResults search(const SearchEngine&, const QString& query, SearchScope scope,
                         IndonesianTranslation) override {
        searches.push_back({query, scope});
        // The translation argument is neither recorded nor passed on, so a test cannot tell from
        // here which one was asked for.
        return answer ? answer(query, scope) : resultsFor(query);
    }
    std::optional<SearchRootDetail> rootDetail(const SearchEngine&, const SearchRootMatch& match) override {
        ++rootLoads;
        if (!detailFound) {
            return std::nullopt;
        }
        return detailOf(match);
    }

    /// Every query finds a root (id = its length), a reference, two surahs and one hit of each kind.
    static SearchResults resultsFor(const QString& query) {
        SearchResults results;
        // The id comes from the length alone: "abc" gives 3, and so does any other query of three
        // characters, so use different lengths where roots must differ.
        results.roots = {{{query.size(), u"ر ح م"_qs, query, 1, 1}, 1, 1, {}}};
        // Shared by the reference and the surah list, so both describe the same surah.
        const TableOfContentsSurahEntry baqarah{2, u"Al-Baqarah"_qs, u"البقرة"_qs, 286, 2, 49};
        results.reference = SearchReference{baqarah, 255};
        results.referencePage = 42;
        results.surahs = {{1, u"Al-Fatihah"_qs, u"الفاتحة"_qs, 7, 1, 1}, baqarah};
        results.arabic = SearchAyahGroup{{{{1, 1}, u"Al-Fatihah"_qs, 1, query}}, 1};
        results.translation =
            SearchTranslationGroup{u"credit"_qs, {{{{1, 2}, u"Al-Fatihah"_qs, 1, query}}, 1}};
        return results;
    }
    static SearchRootDetail detailOf(const SearchRootMatch& match) {
        // Builds one ayah with a single word; the surah number also fills the third field. The
        // detail holds 1:1 and 1:3 under surah 1 and 2:5 under surah 2, whatever the match is.
        const auto ayah = [](qint64 surah, qint64 number) {
            return SearchRootAyah{{surah, number}, u"S"_qs, surah, {{u"word"_qs, true}}};
        };
        return {match, {{1, u"S"_qs, {ayah(1, 1), ayah(1, 3)}}, {2, u"S"_qs, {ayah(2, 5)}}}};
    }

    /// What a search finds; unset, `resultsFor(query)`.
    std::function<SearchResults(const QString& query, SearchScope scope)> answer;
    int preparations = 0;
    bool failsPreparation = false;
    std::vector<std::pair<QString, SearchScope>> searches;
    int rootLoads = 0;
    bool detailFound = true;
};

} // namespace tarvilo::test
