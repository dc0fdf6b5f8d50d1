#pragma once

#include "data/mushaf/MushafStore.h"
#include "data/surahinfo/SurahInfoStore.h"
#include "localization/AppLanguage.h"
#include "reader/ReadingTextSize.h"
#include "reader/surah/SurahInfoDetail.h"
#include "study/BackgroundJobs.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace tarvilo {

class Clipboard;
class LongTextSizeControl;
class SurahInfoContent;
class TarviloButton;

/// The surah information sheet's content for one surah: empty while its detail loads in the background, then
/// the loaded content, or the missing title alone when the edition cannot read the surah; under it a footer
/// with the text-size buttons (with their shortcuts) and the close button.
class SurahInfoSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{520, 600};
    static constexpr int footerPadding = 16;
    static constexpr int closeButtonWidth = 120;

    enum class Phase { loading, loaded, unavailable };

    /// Starts loading at once unless `mushaf` is null (then it stays loading).
    SurahInfoSheet(qint64 surah, std::shared_ptr<MushafStore> mushaf, std::shared_ptr<SurahInfoStore> info,
                   ReadingTextSize textSize, AppLanguage uiLanguage,
                   std::function<void(ReadingTextSize)> onChangeTextSize, std::function<void()> onClose,
                   Clipboard* clipboard = nullptr, BackgroundJobs::Runner runner = BackgroundJobs::on(),
                   QWidget* parent = nullptr);

    qint64 surah() const { return surah_; }
    Phase phase() const { return phase_; }
    /// The loaded detail; none unless loaded.
    const std::optional<SurahInfoDetail>& detail() const { return detail_; }
    /// A new text size from the reading preferences.
    void setTextSize(ReadingTextSize textSize);
    /// A new edition store: kept for later, the phase stays.
    void setMushaf(std::shared_ptr<MushafStore> mushaf) { mushaf_ = std::move(mushaf); }

    /// Null unless loaded.
    SurahInfoContent* content() const { return content_; }
    /// Null unless unavailable.
    QLabel* unavailableText() const { return unavailable_; }
    LongTextSizeControl* sizeControl() const { return sizeControl_; }
    TarviloButton* closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply(std::optional<SurahInfoDetail> detail);

    qint64 surah_;
    std::shared_ptr<MushafStore> mushaf_;
    ReadingTextSize textSize_;
    AppLanguage uiLanguage_;
    Clipboard* clipboard_;
    Phase phase_ = Phase::loading;
    std::optional<SurahInfoDetail> detail_;
    QWidget* area_ = nullptr;
    SurahInfoContent* content_ = nullptr;
    QLabel* unavailable_ = nullptr;
    LongTextSizeControl* sizeControl_ = nullptr;
    TarviloButton* close_ = nullptr;
};

} // namespace tarvilo
