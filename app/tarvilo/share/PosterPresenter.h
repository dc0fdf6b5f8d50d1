#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/mushaf/MushafPageSource.h"
#include "share/PosterRequest.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tarvilo {

class Clipboard;
class FileChooser;
class PosterEditorModel;
class PosterSheet;
class TarviloSheet;

/// The poster editor of one main window: a request opens the editor sheet for its ayah with a new editor
/// model; closing the sheet clears the request. A request needs a page source; losing the source, or a new
/// one (another data generation), while the sheet is open clears the request.
class PosterPresenter : public QObject {
    Q_OBJECT
public:
    /// `window` is the main window (or a widget in it); `clipboard` outlives the presenter.
    PosterPresenter(QWidget& window, Clipboard& clipboard, QObject* parent = nullptr);
    ~PosterPresenter() override;

    const std::optional<PosterRequest>& request() const { return request_; }
    /// A new value opens the sheet for it (a request without page source is dropped); none closes it.
    void setRequest(const std::optional<PosterRequest>& request);
    /// A fresh request for `ayah`.
    void share(const MushafAyahKey& ayah);

    void setSource(const std::optional<MushafPageSource>& source);
    /// The translation the window shows when a sheet opens.
    std::function<IndonesianTranslation()> translation;
    /// The panels the sheet saves through; the Qt file dialog over the window unless set.
    void setFileChooser(std::unique_ptr<FileChooser> chooser);

    TarviloSheet* sheet() const;
    PosterSheet* editor() const;
    PosterEditorModel* model() const;

Q_SIGNALS:
    void requestChanged();

private:
    void present();
    void dismiss();

    QPointer<QWidget> window_;
    Clipboard& clipboard_;
    std::unique_ptr<FileChooser> chooser_;
    std::optional<MushafPageSource> source_;
    std::optional<PosterRequest> request_;
    QPointer<TarviloSheet> sheet_;
    QPointer<PosterSheet> editor_;
    QPointer<PosterEditorModel> model_;
};

} // namespace tarvilo
