#pragma once

#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/MushafModels.h"
#include "reader/MushafEdition.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "reader/mushaf/MushafGlyphSource.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageLabels.h"
#include "reader/mushaf/MushafPageSource.h"
#include "reader/onboarding/OnboardingFlow.h"

#include <QWidget>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QStackedLayout;
class QVBoxLayout;

namespace tarvilo {

class MushafDataModel;
class MushafPageView;
class TarviloLabel;
class TarviloSelectableText;
class FootnoteDivider;

/// The live sample beside the onboarding steps, on the sage surface under the logo: on the edition step
/// page 1 of the chosen edition drawn as the page reader draws it, under the edition's name; on the
/// translation step the Arabic of 1:2 with its verse in the chosen translation; on the reciter step a
/// placeholder; without page data, the data-missing text whatever the step.
///
/// An edition that is not shown is drawn with a glyph source the data model opens for the pane, whose font
/// registry the pane hands back as soon as it previews another edition or goes. The samples are read when
/// the pane is shown and whenever the data's generation, the chosen edition, the leaving editions or the
/// available editions change; a step change only switches between samples already read. The page takes no
/// clicks and is hidden from assistive technologies. Lives on the GUI thread; the data model outlives it.
class OnboardingPreviewPane : public QWidget {
    Q_OBJECT

public:
    static constexpr int paneWidth = 520;
    static constexpr int logoHeight = 40;
    static constexpr qreal cardRadius = 22;
    /// The room between the card's edges and its sample.
    static constexpr int cardInset = 24;

    /// What one sample load depends on; a load runs when it changes.
    struct PreviewKey {
        qint64 generation = 0;
        MushafEdition mushaf = MushafEdition::madinah1405;
        std::set<MushafLayoutEdition> leaving;
        std::vector<MushafLayoutEdition> available;
        bool operator==(const PreviewKey&) const = default;
    };

    /// What the card shows.
    enum class Card { noData, edition, translation, reciter };

    /// The translation step's sample.
    struct TranslationSample {
        /// The Arabic of the sample ayah; none without its words.
        std::optional<QString> arabic;
        enum class Kind { hidden, verse, missing };
        Kind kind = Kind::missing;
        /// The verse with its attribution, for `verse`.
        std::optional<AyahCopyText::Translation> verse;
    };

    /// The page's scale in an area: the smallest of width / 480, height / 704 and 1.
    static qreal pageFitScale(const QSizeF& area);
    /// The texts of the sample page: its juz and number, the font notice and the surah prefix.
    static MushafPageLabels labels(const MushafPageContent& page);
    /// The translation step's sample for a flow, the page source (for its translations) and the ayah's words.
    static TranslationSample translationSample(const OnboardingFlow& flow,
                                               const std::optional<MushafPageSource>& source,
                                               const std::vector<MushafWord>& ayahWords);

    OnboardingPreviewPane(MushafDataModel& data, const OnboardingFlow& flow, QWidget* parent = nullptr);
    ~OnboardingPreviewPane() override;

    /// The steps' flow changed: a new edition choice reloads the samples, anything else only redraws.
    void setFlow(const OnboardingFlow& flow);
    const OnboardingFlow& flow() const { return flow_; }
    PreviewKey currentKey() const;

    // The samples.
    const std::optional<MushafPageContent>& page() const { return page_; }
    const std::vector<MushafWord>& ayahWords() const { return ayahWords_; }
    const std::optional<MushafGlyphSource>& preview() const { return preview_; }
    bool ownsPreviewFonts() const { return ownsPreviewFonts_; }

    Card card() const;
    /// Whether the edition sample draws its page: a page and a glyph source whose edition is not leaving.
    bool showsPage() const;
    /// The current translation step's sample.
    const TranslationSample& translation() const { return translation_; }
    /// The cream card and the sample it shows now, laid out inside the card's inset.
    QWidget& cardFrame() const { return *card_; }
    QWidget& shownSample() const;
    /// The page of the edition sample and the title under it.
    MushafPageView& pageView() const { return *pageView_; }
    const TarviloLabel& editionTitle() const { return *editionTitle_; }

    /// Reads the samples for the current key (handing the previous glyph source back first).
    void loadSamples();
    /// Hands an owned font registry back to the data model and forgets the glyph source.
    void releasePreview();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class CardFrame;
    class PageArea;

    void keyMayHaveChanged();
    void refresh();
    void refreshTranslation();

    MushafDataModel& data_;
    OnboardingFlow flow_;
    std::optional<PreviewKey> loadedKey_;
    std::optional<MushafPageContent> page_;
    std::vector<MushafWord> ayahWords_;
    std::optional<MushafGlyphSource> preview_;
    bool ownsPreviewFonts_ = false;
    TranslationSample translation_;
    /// The translation choice `translation_` was read for; none when it must be read again.
    std::optional<std::pair<IndonesianTranslation, bool>> translationChoice_;

    QWidget* card_ = nullptr;
    QStackedLayout* cards_ = nullptr;
    QWidget* noData_ = nullptr;
    QWidget* edition_ = nullptr;
    QWidget* translationCard_ = nullptr;
    QWidget* reciter_ = nullptr;
    PageArea* pageArea_ = nullptr;
    MushafPageView* pageView_ = nullptr;
    TarviloLabel* editionTitle_ = nullptr;
    TarviloLabel* arabic_ = nullptr;
    TarviloLabel* hiddenText_ = nullptr;
    TarviloLabel* missingText_ = nullptr;
    QWidget* verseBlock_ = nullptr;
    TarviloSelectableText* verse_ = nullptr;
    FootnoteDivider* divider_ = nullptr;
    TarviloSelectableText* footnotes_ = nullptr;
    TarviloLabel* attribution_ = nullptr;
};

} // namespace tarvilo
