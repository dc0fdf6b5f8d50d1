/*
 * Drives the related tab of a study panel through StudyPanelRig and checks what it shows and
 * opens. Some tests open the panel, select the tab and then put contents straight into its state,
 * which gives exact control over absent, uninstalled, empty and filled sections. The longest one
 * works on the rig's own contents instead, clicking rows and chips and running the queued jobs by
 * hand, so that the moment before a topic list arrives can be observed. The number, label and
 * marking rules are checked through static functions of RelatedTabView, without a panel.
 */
#include "StudyPanelRig.h"
#include "design/components/TarviloButton.h"
#include "study/RelatedTabView.h"
#include "study/StudyLinkCard.h"
#include "study/TopicAyahRow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::FaultyMushafStore;
using test::StudyPanelRig;

namespace {

// The name is derived from the id, so id 1 gives "Topik 1" and the label checks can spell out what
// they expect. Without an Arabic name the label has no second part.
TopicItem topic(qint64 id, std::optional<QString> arabicName = std::nullopt) {
    return {id, u"Topik %1"_qs.arg(id), std::move(arabicName), 3, true};
}

// Ids run from 1 to `count`, so the topics differ in both id and name; a count of 0 gives an empty
// list.
std::vector<TopicItem> topics(int count) {
    std::vector<TopicItem> made;
    for (int id = 1; id <= count; ++id) {
        made.push_back(topic(id));
    }
    return made;
}

/// The related tab of an open panel with the given contents.
RelatedTabView& relatedWith(StudyPanelRig& rig, std::optional<SameThemeContent> themes,
                            std::optional<SimilarAyahContent> similar) {
    // The panel has to be open and on the related tab before relatedTab() is dereferenced below.
    // The returned reference belongs to the rig's panel, so the rig must outlive it.
    rig.open();
    rig.panel->selectTab(TadabburPanel::Tab::related);
    // Both contents are replaced together, so whatever the rig loaded on opening is overwritten; a
    // nullopt puts that section back to its state before any load.
    rig.panel->update([&](TadabburPanelState& state) {
        state.themeContent = std::move(themes);
        state.similarContent = std::move(similar);
    });
    return *rig.panel->relatedTab();
}

} // namespace

TEST(RelatedTabTest, TheSectionsShowForEachCaseOfTheirContent) {
    using ThemeBody = SameThemeContent::Body;
    using SimilarBody = SimilarAyahContent::Body;
    const QString themeHeading = qtTrId("tadabbur.theme.heading");
    const QString similarHeading = qtTrId("tadabbur.similar.heading");
    struct Case {
        const char* name;
        std::optional<ThemeBody> themes;
        std::optional<SimilarBody> similar;
        std::vector<QString> headings;
        std::vector<QString> messages;
    };
    // Each section can be absent, not installed or empty, and the cases pair these up. An absent
    // section adds neither heading nor message. When both are not installed, the two headings and
    // the theme message give way to the single similar notice.
    const Case cases[] = {
        {"before the load", std::nullopt, std::nullopt, {}, {}},
        {"no theme data, similar still absent", ThemeBody::notInstalled(), std::nullopt, {themeHeading},
         {qtTrId("tadabbur.theme.notInstalled")}},
        {"no study data at all: the similar notice alone", ThemeBody::notInstalled(), SimilarBody::notInstalled(), {},
         {qtTrId("tadabbur.similar.notInstalled.body")}},
        {"no theme data, no similar ayah", ThemeBody::notInstalled(), SimilarBody::none(),
         {themeHeading, similarHeading}, {qtTrId("tadabbur.theme.notInstalled"), qtTrId("tadabbur.similar.empty")}},
        {"nothing for this ayah", ThemeBody::none(), SimilarBody::none(), {themeHeading, similarHeading},
         {qtTrId("tadabbur.theme.empty"), qtTrId("tadabbur.similar.empty")}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StudyPanelRig rig;
        // An absent body has to stay an absent content rather than become a content with some
        // default body, because the tab treats "not loaded" and "nothing found" differently.
        const auto themes = test.themes ? std::optional(SameThemeContent{*test.themes}) : std::nullopt;
        const auto similar = test.similar ? std::optional(SimilarAyahContent{*test.similar}) : std::nullopt;
        RelatedTabView& tab = relatedWith(rig, themes, similar);
        EXPECT_EQ(tab.headings(), test.headings);
        EXPECT_EQ(tab.messages(), test.messages);
        EXPECT_EQ(tab.settingsButton(), nullptr) << "hidden until the window can open settings";
    }
}

TEST(RelatedTabTest, SixTopicsShowAsChipsASeventhBehindShowAll) {
    struct Case {
        int count;
        std::size_t chips;
        std::optional<QString> button;
    };
    // The two counts sit on either side of the limit. Six topics all fit and need no button; with
    // seven, six chips stay and the button names the total, 7, not the one that is hidden.
    const Case cases[] = {{6, 6, std::nullopt}, {7, 6, qtTrId("tadabbur.theme.showAll").arg(u"7"_qs)}};
    for (const Case& test : cases) {
        StudyPanelRig rig;
        RelatedTabView& tab =
            relatedWith(rig, SameThemeContent{SameThemeContent::Body::items({}, topics(test.count))}, std::nullopt);
        EXPECT_EQ(tab.topicChips().size(), test.chips);
        // A missing button becomes nullopt, so one comparison checks both whether the button
        // exists and what it says.
        EXPECT_EQ(tab.showAllButton() ? std::optional(tab.showAllButton()->text()) : std::nullopt, test.button);
        EXPECT_TRUE(tab.themeRows().empty()) << "topics without themes show no theme rows";
        if (!test.button) {
            continue;
        }
        // The button is asked for again after each click instead of being kept in a variable, so
        // the test holds no pointer across a change of the tab.
        tab.showAllButton()->click();
        EXPECT_EQ(tab.topicChips().size(), 7u);
        EXPECT_EQ(tab.showAllButton()->text(), qtTrId("tadabbur.theme.showLess"));
        tab.showAllButton()->click();
        EXPECT_EQ(tab.topicChips().size(), 6u);
        // Another ayah collapses the chips again.
        tab.showAllButton()->click();
        // The click just before leaves the chips expanded, so the flag has something to reset when
        // the ayah changes.
        rig.change([](TadabburPanel::Inputs& inputs) { inputs.ayah = {2, 4}; });
        EXPECT_FALSE(rig.panel->state().topicsExpanded);
    }
}

TEST(RelatedTabTest, CountsFollowTheInterfaceLanguageButShowAllDoesNot) {
    const QLocale arabic(u"ar"_qs);
    EXPECT_EQ(RelatedTabView::ayahCountText(12, AppLanguage::arabic), qtTrId("tadabbur.theme.ayahs").arg(arabic.toString(12)));
    EXPECT_NE(arabic.toString(12), u"12"_qs) << "Arabic numbers are the locale's own digits";
    EXPECT_EQ(RelatedTabView::matchedWordsText(3, AppLanguage::arabic),
              qtTrId("tadabbur.similar.words").arg(arabic.toString(3)));
    // Indonesian groups thousands with a point, so 1200 reads "1.200"; a plain number conversion
    // would fail here.
    EXPECT_EQ(RelatedTabView::ayahCountText(1200, AppLanguage::indonesian),
              qtTrId("tadabbur.theme.ayahs").arg(u"1.200"_qs));
    // showAllText takes no language, so 12 keeps its Latin digits. Six topics already fit, so
    // there is no text and hence no button.
    EXPECT_EQ(RelatedTabView::showAllText(12, false), qtTrId("tadabbur.theme.showAll").arg(u"12"_qs));
    EXPECT_EQ(RelatedTabView::showAllText(6, false), std::nullopt);

    EXPECT_EQ(RelatedTabView::chipLabel(topic(1)), u"Topik 1"_qs);
    EXPECT_EQ(RelatedTabView::chipLabel(topic(1, u"التقوى"_qs)), u"Topik 1, التقوى"_qs);
}

TEST(RelatedTabTest, SharedWordsAreMarkedWithoutTheSpacesBetweenThem) {
    const auto marked = [](std::vector<SimilarAyahWord> words) {
        return RelatedTabView::similarArabic({{2, 4}, u"Al-Baqarah"_qs, 2, std::move(words), 2});
    };
    // Marks are pairs of start and end offset, the end exclusive. In the joined text the first
    // word takes 0 to 1, the second 2 to 3 and the two-letter third 4 to 6; the second is not
    // shared and gets no mark.
    EXPECT_EQ(marked({{u"أ"_qs, true}, {u"ب"_qs, false}, {u"جج"_qs, true}}),
              (RelatedTabView::MarkedText{u"أ ب جج"_qs, {{0, 1}, {4, 6}}}));
    // Two shared words side by side stay two marks, {0, 1} and {2, 3}. Merging them into {0, 3}
    // would also mark the space at offset 1.
    EXPECT_EQ(marked({{u"أ"_qs, true}, {u"ب"_qs, true}}), (RelatedTabView::MarkedText{u"أ ب"_qs, {{0, 1}, {2, 3}}}));
    EXPECT_EQ(marked({}), RelatedTabView::MarkedText{});
}

TEST(RelatedTabTest, RowsOpenTheirAyahsAndATopicShowsItsListWhenItComes) {
    StudyPanelRig rig;
    TadabburPanel& panel = rig.open();
    panel.selectTab(TadabburPanel::Tab::related);
    RelatedTabView& tab = *panel.relatedTab();
    ASSERT_EQ(tab.themeRows().size(), 2u);
    ASSERT_EQ(tab.similarRows().size(), 2u);
    // A theme of a single ayah is named by that ayah, while a longer one is named by its range,
    // first and last joined with an en dash.
    EXPECT_EQ(tab.themeRows()[0]->accessibleName(), qtTrId("tadabbur.link.open").arg(u"QS. Al-Baqarah: 3"_qs));
    EXPECT_EQ(tab.themeRows()[1]->accessibleName(),
              qtTrId("tadabbur.link.open").arg(u"QS. Al-Baqarah: 2\u20135"_qs));
    tab.themeRows()[1]->click();
    tab.similarRows()[0]->click();
    EXPECT_EQ(rig.openedLinks, (std::vector<MushafAyahKey>{{2, 2}, {2, 4}})) << "a theme opens its first ayah";
    EXPECT_FALSE(tab.similarArabicBlocks()[0]->marks().empty());

    // The chip with the Arabic name opens the topic: the count, a progress indicator until the list comes.
    // (Thematic topics come first, the smaller before the larger.)
    EXPECT_EQ(tab.topicChips()[0]->accessibleName(), u"Topik 2"_qs);
    QAbstractButton* chip = tab.topicChips()[1];
    EXPECT_EQ(chip->accessibleName(), u"Topik 1, التقوى"_qs);
    // This replaces the sections with the topic's detail, so chips, rows and headings fetched
    // earlier should not be used afterwards.
    chip->click();
    ASSERT_NE(tab.backButton(), nullptr);
    EXPECT_EQ(tab.topicCountLine()->text(), RelatedTabView::ayahCountText(3, AppLanguage::indonesian));
    EXPECT_NE(tab.progress(), nullptr);
    EXPECT_TRUE(tab.headings().empty()) << "the detail replaces the sections";
    // The list is loaded by a job that the rig holds back until this call, which is why the
    // indicator could be checked above and has to be gone below.
    rig.runJobs();
    EXPECT_EQ(tab.progress(), nullptr);
    ASSERT_EQ(tab.topicRows().size(), 3u);

    // Rows look their Arabic up once they come into view; a row of an ayah the edition cannot read keeps
    // its reference alone and still opens.
    rig.mushaf->failing = {FaultyMushafStore::Operation::ayah};
    TopicAyahRow* first = tab.topicRows().front();
    first->lookUp();
    EXPECT_EQ(first->arabic(), std::nullopt);
    EXPECT_EQ(first->arabicBlock(), nullptr);
    // Reads must work again before the last row is awaited, as its Arabic comes from the same
    // store. No lookUp() is called for that row here; the wait lets the event loop bring it.
    rig.mushaf->failing.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tab.topicRows().back()->arabic().has_value(); }, 5000));
    EXPECT_FALSE(tab.topicRows().back()->arabic()->isEmpty());
    // The first row still has no Arabic at this point, so the click shows that opening depends on
    // the reference alone.
    first->click();
    EXPECT_EQ(rig.openedLinks.back(), MushafAyahKey(1, 5)) << "the list runs in mushaf order";

    // Back: the sections again, chips as they were; another topic starts from the indicator.
    tab.backButton()->click();
    // Both the open topic and its list must be cleared; a list left behind could be shown under
    // the next topic.
    EXPECT_FALSE(panel.state().openTopic || panel.state().topicList);
    EXPECT_EQ(tab.topicChips().size(), 6u);
    tab.topicChips()[0]->click();
    // The jobs are not run after this click, so the indicator shows that the earlier topic's list
    // is not reused.
    EXPECT_NE(tab.progress(), nullptr);
}

TEST(RelatedTabTest, ATopicWithoutAyahsSaysSo) {
    StudyPanelRig rig;
    TadabburPanel& panel = rig.open();
    panel.selectTab(TadabburPanel::Tab::related);
    panel.update([](TadabburPanelState& state) {
        // The state is set directly, with the same topic in both fields, to give a list that has
        // arrived but is empty. That differs from a list still on its way, which shows the
        // indicator.
        state.openTopic = topic(9);
        state.topicList = TopicAyahList{topic(9), {}};
    });
    EXPECT_EQ(panel.relatedTab()->messages(), std::vector<QString>{qtTrId("tadabbur.theme.topicEmpty")});
}
