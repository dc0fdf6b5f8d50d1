#pragma once

#include "localization/AppLanguage.h"
#include "study/BackgroundJobs.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

class QWidget;

namespace tarvilo {

class Clipboard;
class MushafDataModel;
class ReadingSettings;
class SurahInfoPresenter;
class SurahInfoSheet;
class TarviloSheet;

/// Shows a window's surah information sheet while its presenter holds a request: a 520 × 600 sheet over the
/// window, made anew (and loading anew) for every request id, with the edition's store, a surah-information
/// store opened for it, and the reading preferences' long-text size, which its buttons change. The close
/// button, Escape and the window's close clear the request, which takes the sheet away. Without a page
/// source the sheet stays empty.
class SurahInfoSheetModifier : public QObject {
    Q_OBJECT
public:
    /// Everything given outlives the modifier; `window` is the main window or a widget in it.
    SurahInfoSheetModifier(SurahInfoPresenter& presenter, MushafDataModel& data, ReadingSettings& settings,
                           QWidget& window, Clipboard* clipboard, QObject* parent = nullptr);
    ~SurahInfoSheetModifier() override;

    /// The language the sheet's introduction and counts follow (the interface's by default).
    void setUiLanguage(AppLanguage language) { uiLanguage_ = language; }
    void setBackgroundRunner(BackgroundJobs::Runner runner) { runner_ = std::move(runner); }

    /// The sheet while shown; null otherwise.
    TarviloSheet* sheet() const;
    /// Its content; null without a page source.
    SurahInfoSheet* content() const;

private:
    void sync();
    void dismiss();
    void buildContent();

    SurahInfoPresenter& presenter_;
    MushafDataModel& data_;
    ReadingSettings& settings_;
    QPointer<QWidget> window_;
    Clipboard* clipboard_;
    AppLanguage uiLanguage_ = AppLanguage::current();
    BackgroundJobs::Runner runner_ = BackgroundJobs::on();
    QUuid shownId_;
    QPointer<TarviloSheet> sheet_;
    QPointer<SurahInfoSheet> content_;
};

} // namespace tarvilo
