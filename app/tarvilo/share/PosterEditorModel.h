#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "design/poster/PosterModel.h"
#include "reader/mushaf/MushafPageSource.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/share/PosterContent.h"
#include "reader/share/PosterPlan.h"
#include "share/PosterStatus.h"

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafPageFontRegistry;

/// The state behind the poster editor of one ayah: its content, loaded once; the user's format,
/// background and elements; the page plan for them; the page shown; and the outcome of the last save,
/// copy or share. It holds the pages of its words in the glyph source's font registry for as long as it
/// lives, so page turns elsewhere never evict the fonts its preview and export draw with. GUI thread only.
class PosterEditorModel : public QObject {
    Q_OBJECT
public:
    PosterEditorModel(const MushafAyahKey& ayah, const MushafPageSource& source, IndonesianTranslation translation,
                      QObject* parent = nullptr);
    ~PosterEditorModel() override;

    const MushafAyahKey& ayah() const { return ayah_; }
    const std::optional<PosterContent>& content() const { return content_; }

    PosterFormat format() const { return format_; }
    /// A different format plans again.
    void setFormat(PosterFormat format);
    PosterBackground background() const { return background_; }
    /// Only stored: the pages carry it without a new plan.
    void setBackground(PosterBackground background);
    const PosterElements& elements() const { return elements_; }
    /// Stores the wish without planning; the editor switches with `set`.
    void setElements(const PosterElements& elements);
    const std::optional<PosterPlan>& plan() const { return plan_; }
    int pageIndex() const { return pageIndex_; }
    void setPageIndex(int index);
    const std::optional<PosterStatus>& status() const { return status_; }
    void setStatus(const std::optional<PosterStatus>& status);
    bool isArabicAvailable() const { return isArabicAvailable_; }

    bool isTranslationAvailable() const;
    /// What the poster really draws: the wish where the data allows it.
    PosterElements effectiveElements() const;
    /// The planned pages in the current background; empty without a plan.
    std::vector<PosterModel> pages() const;
    /// "QS-<surah name>-<ayah>", every character of the name that is not a letter, mark or digit replaced by
    /// "-"; the surah number stands for the name without content.
    QString fileBaseName() const;

    /// Availability, plan and page index afresh from the current choices; clears the status.
    void refresh();
    /// The Arabic and the translation may be switched off only while the other one is drawn, and switched
    /// at all only with their data; the reference always.
    bool canToggle(PosterElements::Member element) const;
    /// Switches an element when allowed (switching on always is) and plans again.
    void set(PosterElements::Member element, bool on);

    /// The labels every poster carries.
    static PosterLabels labels();

Q_SIGNALS:
    void formatChanged();
    void backgroundChanged();
    void elementsChanged();
    void planChanged();
    void pageIndexChanged();
    void statusChanged();
    void isArabicAvailableChanged();

private:
    MushafAyahKey ayah_;
    std::optional<PosterContent> content_;
    std::shared_ptr<MushafPageFontRegistry> fonts_;
    std::vector<qint64> heldPages_;
    PosterFormat format_ = PosterFormat::portrait;
    PosterBackground background_ = PosterBackground::sage;
    PosterElements elements_;
    std::optional<PosterPlan> plan_;
    int pageIndex_ = 0;
    std::optional<PosterStatus> status_;
    bool isArabicAvailable_ = false;
};

} // namespace tarvilo
