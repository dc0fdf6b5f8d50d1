/*
 * Opens and closes a poster sheet as a request value comes and goes. Every route runs through
 * setRequest: share sets a request, while the close callbacks and a change of source clear it.
 * setRequest takes down the old sheet, builds a new one if there is a request, and then signals.
 */
#include "share/PosterPresenter.h"

#include "design/components/TarviloSheet.h"
#include "platform/QtFileChooser.h"
#include "share/PosterEditorModel.h"
#include "share/PosterSheet.h"

namespace tarvilo {

PosterPresenter::PosterPresenter(QWidget& window, Clipboard& clipboard, QObject* parent)
    : QObject(parent), window_(&window), clipboard_(clipboard), chooser_(std::make_unique<QtFileChooser>(
          &window, QtFileChooser::Labels{qtTrId("poster.share.save"), qtTrId("poster.save.name"), qtTrId("poster.save")})) {}

PosterPresenter::~PosterPresenter() {
    // The sheet's callbacks capture this and its editor uses chooser_, so the sheet must go before
    // the presenter does. Deleting null does nothing.
    delete sheet_.data();
}

void PosterPresenter::setFileChooser(std::unique_ptr<FileChooser> chooser) {
    chooser_ = std::move(chooser);
}

TarviloSheet* PosterPresenter::sheet() const {
    return sheet_;
}

PosterSheet* PosterPresenter::editor() const {
    return editor_;
}

PosterEditorModel* PosterPresenter::model() const {
    return model_;
}

void PosterPresenter::share(const MushafAyahKey& ayah) {
    setRequest(PosterRequest::make(ayah));
}

void PosterPresenter::setRequest(const std::optional<PosterRequest>& request) {
    // Only opening needs a source and a window; clearing the request gets through without them.
    if (request && (!source_ || !window_)) {
        return;
    }
    if (request == request_) {
        return;
    }
    // Stored before dismiss, so while closing, a callback that asks for no request again finds an
    // equal value above and returns.
    request_ = request;
    dismiss();
    if (request_) {
        present();
    }
    Q_EMIT requestChanged();
}

void PosterPresenter::setSource(const std::optional<MushafPageSource>& source) {
    if (source == source_) {
        return;
    }
    source_ = source;
    // The editor draws with the old source's fonts, which its switch closes: the request goes with it.
    setRequest(std::nullopt);
}

void PosterPresenter::present() {
    // Asked at each opening, so the sheet starts with the translation chosen at that moment.
    const IndonesianTranslation chosen = translation ? translation() : IndonesianTranslation(IndonesianTranslation::kemenag);
    sheet_ = new TarviloSheet(window_, QSize(PosterSheet::minimumWidth, PosterSheet::minimumHeight),
                              [this] { setRequest(std::nullopt); });
    // The model lives as long as the sheet: it goes when the sheet is deleted.
    model_ = new PosterEditorModel(request_->ayah, *source_, chosen, sheet_);
    editor_ = new PosterSheet(*model_, *chooser_, clipboard_, [this] { setRequest(std::nullopt); });
    sheet_->setContent(editor_);
    sheet_->setAccessibleName(qtTrId("poster.title"));
    sheet_->setWindowTitle(qtTrId("poster.title"));
    sheet_->open();
}

void PosterPresenter::dismiss() {
    if (sheet_) {
        sheet_->dismiss();
    }
    // Cleared whether or not the sheet has been deleted yet, so the accessors give null from here
    // on.
    sheet_ = nullptr;
    editor_ = nullptr;
    model_ = nullptr;
}

} // namespace tarvilo
