/*
 * Builds the frame at once, an empty area above a footer, then loads the detail through the runner
 * and fills the area when the result arrives. The constructor hands the job its own copies of what
 * it needs; the job posts its result to the application object, and apply then runs on the GUI
 * thread and moves phase_ from loading to loaded or unavailable.
 */
#include "surahinfo/SurahInfoSheet.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloLabel.h"
#include "study/LongTextSizeControl.h"
#include "study/StudyRule.h"
#include "surahinfo/SurahInfoContent.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPainter>

namespace tarvilo {

SurahInfoSheet::SurahInfoSheet(qint64 surah, std::shared_ptr<MushafStore> mushaf, std::shared_ptr<SurahInfoStore> info,
                               ReadingTextSize textSize, AppLanguage uiLanguage,
                               std::function<void(ReadingTextSize)> onChangeTextSize, std::function<void()> onClose,
                               Clipboard* clipboard, BackgroundJobs::Runner runner, QWidget* parent)
    : QWidget(parent), surah_(surah), mushaf_(std::move(mushaf)), textSize_(textSize), uiLanguage_(uiLanguage),
      clipboard_(clipboard) {
    setAccessibleName(qtTrId("surahinfo.label"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The phase's view: empty while loading.
    area_ = new QWidget(this);
    auto* areaLayout = new QVBoxLayout(area_);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area_, 1);

    layout->addWidget(new StudyRule(TarviloColorToken::border, Qt::Horizontal, this));
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(footerPadding, footerPadding, footerPadding, footerPadding);
    sizeControl_ = new LongTextSizeControl(textSize_, true, footer);
    // The control reports a chosen size to this callback alone; the texts of the sheet change only
    // when setTextSize is called.
    sizeControl_->onChange = std::move(onChangeTextSize);
    row->addWidget(sizeControl_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    close_ = new TarviloButton(qtTrId("common.close"), TarviloButtonKind::secondary, footer);
    close_->setFixedWidth(closeButtonWidth);
    // An empty onClose is allowed; calling an empty std::function would throw.
    connect(close_, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose) {
            onClose();
        }
    });
    row->addWidget(close_, 0, Qt::AlignVCenter);
    layout->addWidget(footer);

    // The frame and footer are finished by now, so the close button works even when nothing is
    // loaded.
    if (!mushaf_) {
        return;
    }
    const QString code = uiLanguage_.rawValue();
    QPointer<SurahInfoSheet> self(this);
    // The captured shared pointers keep the stores alive for the load, even if setMushaf replaces
    // mushaf_ or the sheet is destroyed. The job only carries self along: it is tested and used in
    // the queued call, on the thread that also destroys widgets, so the sheet cannot vanish
    // between the test and the use.
    runner([self, surah, code, mushaf = mushaf_, info = std::move(info)] {
        std::optional<SurahInfoDetail> detail = SurahInfoDetail::load(surah, code, *mushaf, info);
        // A sheet that went meanwhile drops the result with its state.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, detail = std::move(detail)] {
                if (self) {
                    self->apply(detail);
                }
            },
            Qt::QueuedConnection);
    });
}

void SurahInfoSheet::apply(std::optional<SurahInfoDetail> detail) {
    detail_ = std::move(detail);
    if (detail_) {
        phase_ = Phase::loaded;
        content_ = new SurahInfoContent(*detail_, textSize_, uiLanguage_, clipboard_, area_);
        area_->layout()->addWidget(content_);
        // A child added to a parent that is already visible stays hidden until it is shown.
        content_->show();
    } else {
        phase_ = Phase::unavailable;
        unavailable_ = new TarviloLabel(qtTrId("surahinfo.missing.title"), TarviloTextStyle::heading,
                                        TarviloColorToken::text, area_);
        unavailable_->setAlignment(Qt::AlignCenter);
        area_->layout()->addWidget(unavailable_);
        unavailable_->show();
    }
}

void SurahInfoSheet::setTextSize(ReadingTextSize textSize) {
    // Stored even while there is no content, so that apply builds with the latest size.
    textSize_ = textSize;
    sizeControl_->setSize(textSize);
    if (content_) {
        content_->setTextSize(textSize);
    }
}

void SurahInfoSheet::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), TarviloTheme::of(this).color(TarviloColorToken::paper));
}

} // namespace tarvilo
