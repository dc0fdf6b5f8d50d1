#pragma once

#include "design/components/ArabicTextBlock.h"
#include "localization/AppLanguage.h"
#include "reader/tafsir/SameThemeContent.h"
#include "reader/tafsir/SimilarAyahContent.h"
#include "reader/tafsir/TopicAyahList.h"
#include "reader/tafsir/TopicItem.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace tarvilo {

class StudyLinkCard;
class TadabburPanel;
class TarviloButton;
class TopicAyahRow;

/// The study panel's related tab: the themes holding the ayah as link cards, its topics as chips (six
/// until expanded), and the ayahs of similar wording with the shared words marked. A topic chip opens the
/// topic's ayah list in place of the sections, until its back control or Escape. Every card opens its ayah
/// through the panel. Reads the panel's state; writes only `topicsExpanded` and the open topic.
class RelatedTabView : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 24;
    static constexpr int detailSpacing = 16;
    static constexpr int sectionSpacing = 12;
    static constexpr int itemSpacing = 8;
    static constexpr int chipSpacing = 8;
    static constexpr int settingsButtonMaximumWidth = 240;

    /// The similar ayah's words joined by single spaces, and the stretches of the shared words (the spaces
    /// between them never marked).
    struct MarkedText {
        QString text;
        std::vector<ArabicTextBlock::Mark> marks;
        bool operator==(const MarkedText&) const = default;
    };
    static MarkedText similarArabic(const SimilarAyahItem& item);
    /// The accessible name of a topic chip: the name, or the name, ", " and the Arabic name.
    static QString chipLabel(const TopicItem& topic);
    /// "tadabbur.theme.ayahs" with the topic's ayah count in the interface language's numbers.
    static QString ayahCountText(qint64 count, AppLanguage language);
    /// "tadabbur.similar.words" with the count in the interface language's numbers.
    static QString matchedWordsText(qint64 count, AppLanguage language);
    /// The show-all control's text: "tadabbur.theme.showLess" while expanded, else "tadabbur.theme.showAll"
    /// with the number of topics in plain digits; none with six topics or fewer.
    static std::optional<QString> showAllText(std::size_t topicCount, bool expanded);

    RelatedTabView(TadabburPanel& panel, QWidget* parent = nullptr);

    /// Follows the panel's related content, chips and open topic; a hidden tab follows once it is shown.
    void refresh();

    // What is shown, for tests.
    /// The section headings shown, in order (theme, similar).
    std::vector<QString> headings() const;
    /// The message texts shown (not-installed, empty and topic-empty texts), in order.
    std::vector<QString> messages() const;
    const std::vector<StudyLinkCard*>& themeRows() const { return themeRows_; }
    const std::vector<QAbstractButton*>& topicChips() const { return topicChips_; }
    /// Null without more than six topics.
    QAbstractButton* showAllButton() const { return showAll_; }
    const std::vector<StudyLinkCard*>& similarRows() const { return similarRows_; }
    /// The similar rows' Arabic blocks, in row order.
    const std::vector<ArabicTextBlock*>& similarArabicBlocks() const { return similarArabic_; }
    /// Null outside a topic.
    QAbstractButton* backButton() const { return back_; }
    /// The topic detail's count line; null outside a topic.
    QLabel* topicCountLine() const { return topicCount_; }
    /// Shown while the open topic's list is loading; null otherwise.
    QWidget* progress() const { return progress_; }
    const std::vector<TopicAyahRow*>& topicRows() const { return topicRows_; }
    /// The settings button of the similar notice; null without it.
    TarviloButton* settingsButton() const { return settings_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Shown {
        std::optional<SameThemeContent> themes;
        std::optional<SimilarAyahContent> similar;
        bool topicsExpanded = false;
        std::optional<TopicItem> openTopic;
        std::optional<TopicAyahList> topicList;
        AppLanguage language = AppLanguage::english;
        bool operator==(const Shown& other) const {
            return themes == other.themes && similar == other.similar && topicsExpanded == other.topicsExpanded &&
                   openTopic == other.openTopic && topicList == other.topicList && language == other.language;
        }
    };

    void rebuild(const Shown& shown);
    void clearParts();
    void addThemeBlock(QVBoxLayout& column, const Shown& shown);
    void addSimilarBlock(QVBoxLayout& column, const Shown& shown);
    void addTopicDetail(QVBoxLayout& column, const Shown& shown);
    QWidget* themeRow(const ThemeItem& theme);
    QWidget* topicsBlock(const std::vector<TopicItem>& topics, bool expanded);
    QWidget* similarRow(const SimilarAyahItem& item, AppLanguage language);
    QLabel* message(const QString& text);
    QLabel* heading(const QString& text);

    TadabburPanel& panel_;
    std::optional<Shown> shown_;
    QPointer<QWidget> content_;

    std::vector<QLabel*> headings_;
    std::vector<QLabel*> messages_;
    std::vector<StudyLinkCard*> themeRows_;
    std::vector<QAbstractButton*> topicChips_;
    QAbstractButton* showAll_ = nullptr;
    std::vector<StudyLinkCard*> similarRows_;
    std::vector<ArabicTextBlock*> similarArabic_;
    QAbstractButton* back_ = nullptr;
    QLabel* topicCount_ = nullptr;
    QWidget* progress_ = nullptr;
    std::vector<TopicAyahRow*> topicRows_;
    TarviloButton* settings_ = nullptr;
};

} // namespace tarvilo
