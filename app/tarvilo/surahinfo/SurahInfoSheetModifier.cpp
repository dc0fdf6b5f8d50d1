/*
 * Keeps a window's sheet in step with three sources: the presenter's request opens, replaces or
 * closes it, the data model's source feeds its content, and the settings give its text size.
 * Opening and closing go through sync, while buildContent fills the open sheet. Closing from
 * inside the sheet takes the same path: the callbacks clear the request, and the resulting signal
 * leads through sync to dismiss.
 */
#include "surahinfo/SurahInfoSheetModifier.h"

#include "design/components/TarviloSheet.h"
#include "mushafdata/MushafDataModel.h"
#include "reader/ReadingSettings.h"
#include "surahinfo/SurahInfoPresenter.h"
#include "surahinfo/SurahInfoSheet.h"

namespace tarvilo {

SurahInfoSheetModifier::SurahInfoSheetModifier(SurahInfoPresenter& presenter, MushafDataModel& data,
                                               ReadingSettings& settings, QWidget& window, Clipboard* clipboard,
                                               QObject* parent)
    : QObject(parent), presenter_(presenter), data_(data), settings_(settings), window_(&window),
      clipboard_(clipboard) {
    connect(&presenter_, &SurahInfoPresenter::requestChanged, this, &SurahInfoSheetModifier::sync);
    connect(&data_, &MushafDataModel::sourceChanged, this, [this] {
        if (!sheet_) {
            return;
        }
        // A new page source hands the shown sheet its store without reloading it; none empties the sheet.
        if (!data_.source()) {
            sheet_->setContent(nullptr);
        } else if (content_) {
            content_->setMushaf(data_.source()->store);
        } else {
            // The sheet is open without content, for instance because there was no source when
            // sync opened it.
            buildContent();
        }
    });
    connect(&settings_, &ReadingSettings::preferencesChanged, this, [this] {
        if (content_) {
            content_->setTextSize(settings_.preferences().longTextSize);
        }
    });
}

// The sheet's callbacks capture this, so it must not outlive the modifier; deleting a null pointer
// does nothing.
SurahInfoSheetModifier::~SurahInfoSheetModifier() {
    delete sheet_.data();
}

TarviloSheet* SurahInfoSheetModifier::sheet() const {
    return sheet_;
}

SurahInfoSheet* SurahInfoSheetModifier::content() const {
    return content_;
}

void SurahInfoSheetModifier::sync() {
    const std::optional<SurahInfoRequest>& request = presenter_.request();
    if (!request) {
        dismiss();
        return;
    }
    // Ids are compared, not surahs: asking twice for surah 2 makes two ids, so the second request
    // gets a new sheet.
    if (sheet_ && shownId_ == request->id) {
        return;
    }
    // A new request replaces the shown sheet with a fresh one.
    dismiss();
    if (!window_) {
        return;
    }
    // Has to follow dismiss, which resets the id to null.
    shownId_ = request->id;
    sheet_ = new TarviloSheet(window_, SurahInfoSheet::sheetSize, [this] { presenter_.clear(); });
    sheet_->setAccessibleName(qtTrId("surahinfo.label"));
    sheet_->setWindowTitle(qtTrId("surahinfo.label"));
    buildContent();
    sheet_->open();
    // The sheet takes the keyboard, so that Escape reaches it.
    sheet_->activateWindow();
}

void SurahInfoSheetModifier::buildContent() {
    const std::optional<SurahInfoRequest>& request = presenter_.request();
    // Without a source the sheet stays open and empty until sourceChanged leads here again.
    if (!sheet_ || !request || !data_.source()) {
        return;
    }
    content_ = new SurahInfoSheet(
        request->surah, data_.source()->store, data_.surahInfoStore(), settings_.preferences().longTextSize,
        uiLanguage_,
        [this](ReadingTextSize size) {
            settings_.update([size](ReadingPreferences& preferences) { preferences.longTextSize = size; });
        },
        [this] { presenter_.clear(); }, clipboard_, runner_);
    sheet_->setContent(content_);
}

// Also runs when no sheet is open, as before a first request; clearing the pointers makes the
// signal handlers above ignore a sheet that has been dismissed.
void SurahInfoSheetModifier::dismiss() {
    if (sheet_) {
        sheet_->dismiss();
    }
    sheet_ = nullptr;
    content_ = nullptr;
    shownId_ = QUuid();
}

} // namespace tarvilo
