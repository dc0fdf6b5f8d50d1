/*
 * Decides when the study panel exists and slides it in and out at the right edge of the reader
 * area. Changes of position, preferences, page source or contents lead to sync(), which asks
 * inputs() for the present values: none closes the panel, a first set opens one, later sets go to
 * the open panel. Opening and closing both end in animateTo(), which drives `fraction_` towards 1
 * or 0, and setFraction() then places the widgets and tells the window. Closing moves the panel
 * from `panel_` to `leaving_`, so at most one of the two is set.
 */
#include "study/TadabburPanelPresenter.h"

#include "design/TarviloTheme.h"
#include "design/tokens/TarviloLayout.h"
#include "design/tokens/TarviloShadow.h"
#include "mushafdata/MushafDataModel.h"
#include "platform/MotionPreference.h"
#include "reader/ReadingSettings.h"
#include "reader/ayahmenu/AyahReference.h"
#include "reader/library/NoteEditor.h"
#include "reader/library/NoteLibrary.h"
#include "reader/navigation/ReaderPosition.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace tarvilo {

namespace {

constexpr int kPanelWidth = static_cast<int>(TarviloLayout::tadabburPanelWidth);

/// The panel's "pop" shadow where it falls on the reader: a band fading out to the left.
class PanelShadow : public QWidget {
public:
    explicit PanelShadow(QWidget* parent) : QWidget(parent) {
        // Clicks on the band go through to the reader under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedWidth(static_cast<int>(std::ceil(TarviloShadow::pop.radius())));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient fade(QPointF(0, 0), QPointF(width(), 0));
        QColor clear = TarviloShadow::pop.color();
        // The same colour at zero alpha, so only the opacity changes across the band and the tint
        // stays.
        clear.setAlphaF(0);
        fade.setColorAt(0, clear);
        fade.setColorAt(1, TarviloShadow::pop.color());
        painter.fillRect(rect(), fade);
    }
};

} // namespace

// Shows nothing yet: inputs() needs a page source, so the first panel waits for setSource().
TadabburPanelPresenter::TadabburPanelPresenter(QWidget& area, ReaderPosition& position, ReadingSettings& settings,
                                               MushafDataModel& data, NoteLibrary* notes, MotionPreference& motion,
                                               Clipboard* clipboard, QObject* parent)
    : QObject(parent), area_(area), position_(position), settings_(settings), data_(data), notes_(notes),
      motion_(motion), clipboard_(clipboard),
      makeEditor_([](NoteLibrary& library) { return std::make_unique<NoteEditor>(library); }) {
    for (auto signal : {&ReaderPosition::tadabburAyahChanged, &ReaderPosition::tadabburOpenCountChanged,
                        &ReaderPosition::translationOverrideChanged}) {
        connect(&position_, signal, this, &TadabburPanelPresenter::sync);
    }
    connect(&settings_, &ReadingSettings::preferencesChanged, this, &TadabburPanelPresenter::sync);
}

TadabburPanelPresenter::~TadabburPanelPresenter() {
    // The slide goes first, so no step of it reaches the widgets deleted next. The panels and the
    // shadow are children of `area_` and would outlive the presenter; if the area has already
    // deleted them, the pointers are null and the deletes do nothing.
    delete slide_.data();
    delete leaving_.data();
    delete panel_.data();
    delete shadow_.data();
}

void TadabburPanelPresenter::setSource(const std::optional<MushafPageSource>& source) {
    source_ = source;
    sync();
}

void TadabburPanelPresenter::setContents(const std::optional<TableOfContents>& contents) {
    contents_ = contents;
    sync();
}

int TadabburPanelPresenter::occupiedWidth() const {
    return static_cast<int>(std::lround(kPanelWidth * fraction_));
}

std::optional<TadabburPanel::Inputs> TadabburPanelPresenter::inputs() const {
    const std::optional<MushafAyahKey> ayah = position_.tadabburAyah();
    if (!ayah || !notes_ || !source_ || !source_->store) {
        return std::nullopt;
    }
    const ReadingPreferences& preferences = settings_.preferences();
    TadabburPanel::Inputs inputs;
    inputs.ayah = *ayah;
    inputs.reference = AyahReference::text(*ayah, *source_->store);
    inputs.contents = contents_;
    inputs.store = source_->store;
    // The panel calls this once per opening and keeps what it got.
    inputs.tafsirStore = [data = &data_] { return data->tafsirStore(); };
    inputs.translations = source_->translations;
    inputs.translation = position_.displayedTranslation(preferences.translation);
    inputs.tafsirId = preferences.tafsirId;
    inputs.openCount = position_.tadabburOpenCount();
    inputs.textSize = preferences.longTextSize;
    inputs.uiLanguage = uiLanguage_;
    return inputs;
}

// Needs `source_` to be set, which sync() has checked through inputs() before it calls open().
TadabburPanel::Callbacks TadabburPanelPresenter::callbacks() {
    TadabburPanel::Callbacks callbacks;
    ReadingSettings* settings = &settings_;
    QPointer<ReaderPosition> position(&position_);
    callbacks.onChooseTafsir = [settings](const QString& id) {
        settings->update([&id](ReadingPreferences& preferences) { preferences.tafsirId = id; });
    };
    callbacks.onChangeTextSize = [settings](ReadingTextSize size) {
        settings->update([size](ReadingPreferences& preferences) { preferences.longTextSize = size; });
    };
    // Links are placed with the store of the edition the panel was opened in.
    callbacks.onOpenLink = [position, store = source_->store](const MushafAyahKey& ayah) {
        std::optional<qint64> page;
        try {
            page = store->pageNumber(ayah.surah, ayah.ayah);
        } catch (const std::exception&) {
            // An ayah the edition cannot place opens nothing.
        }
        if (page && position) {
            position->reveal(ayah, *page);
        }
    };
    callbacks.onEscape = [position] {
        if (position) {
            position->dismissTopmost();
        }
    };
    callbacks.openSettings = openSettings;
    // Closing goes through the position, not straight to close(): the panel leaves when a sync
    // finds no study ayah, so the position stays the one place that says whether it is open.
    callbacks.onClose = [position] {
        if (position) {
            position->closeTadabbur();
        }
    };
    return callbacks;
}

void TadabburPanelPresenter::sync() {
    std::optional<TadabburPanel::Inputs> now = inputs();
    if (!now) {
        close();
        return;
    }
    if (!panel_) {
        open();
        return;
    }
    panel_->setInputs(std::move(*now));
}

void TadabburPanelPresenter::open() {
    if (leaving_) {
        // An earlier panel still sliding out goes at once.
        leaving_->hide();
        leaving_->deleteLater();
        leaving_ = nullptr;
    }
    // The inputs are dereferenced unchecked, so open() may run only after sync() has found them
    // present.
    panel_ = new TadabburPanel(*inputs(), callbacks(), makeEditor_(*notes_), clipboard_, &area_);
    panel_->setBackgroundRunner(runner_);
    // The reader area runs left to right; the panel's own text follows the interface.
    panel_->setLayoutDirection(QGuiApplication::layoutDirection());
    if (!shadow_) {
        shadow_ = new PanelShadow(&area_);
    }
    // Placed at the present fraction before it is shown: when an old panel was at 0.4 on its way
    // out, the new one appears at 0.4 and slides on to 1.
    place(lastArea_);
    panel_->show();
    shadow_->show();
    animateTo(1);
}

void TadabburPanelPresenter::close() {
    // sync() comes here on each change while there is nothing to show, so a second call must not
    // restart the slide.
    if (!panel_) {
        return;
    }
    // Pending note edits are written now; the panel takes no more input while it slides out and is deleted
    // (closing its editor) once it is gone.
    leaving_ = panel_;
    // With `panel_` null, a sync during the slide out that finds inputs again builds a new panel
    // and does not revive this one.
    panel_ = nullptr;
    leaving_->setEnabled(false);
    leaving_->editor().flush();
    animateTo(0);
}

void TadabburPanelPresenter::animateTo(qreal fraction) {
    // A deleted slide does not emit `finished`, so a slide out cut short by a reopening cannot
    // hide the shadow the new panel is using.
    delete slide_.data();
    const auto finish = [this, fraction] {
        if (fraction == 0) {
            if (leaving_) {
                leaving_->hide();
                leaving_->deleteLater();
                leaving_ = nullptr;
            }
            if (shadow_) {
                shadow_->hide();
            }
        }
    };
    if (motion_.reducesMotion() || !area_.isVisible()) {
        setFraction(fraction);
        finish();
        return;
    }
    auto* slide = new QVariantAnimation(this);
    slide->setDuration(slideMilliseconds);
    slide->setEasingCurve(QEasingCurve::InOutCubic);
    // Starts where the last slide stood, which avoids a jump on reversal. The duration is the same
    // for a part of the way: from 0.4 to 1 also takes 200 ms.
    slide->setStartValue(fraction_);
    slide->setEndValue(fraction);
    connect(slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFraction(value.toReal()); });
    connect(slide, &QVariantAnimation::finished, this, finish);
    slide_ = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TadabburPanelPresenter::setFraction(qreal fraction) {
    if (fraction == fraction_) {
        return;
    }
    fraction_ = fraction;
    // The panel moves within the last known area first; the window may then call place() again
    // with a new one.
    place(lastArea_);
    if (onLayoutChanged) {
        onLayoutChanged();
    }
}

void TadabburPanelPresenter::place(const QRect& area) {
    lastArea_ = area;
    // The panel keeps its full width and is pushed past the right edge, not squeezed. With an area
    // 1000 wide at x 0, a panel width of 400 and a fraction of 0.25, 100 is occupied and `left` is
    // 900, so 300 of the panel lies beyond the area.
    const int left = area.x() + area.width() - occupiedWidth();
    for (TadabburPanel* panel : {panel_.data(), leaving_.data()}) {
        if (panel) {
            panel->setGeometry(left, area.y(), kPanelWidth, area.height());
            panel->raise();
        }
    }
    if (shadow_) {
        shadow_->setGeometry(left - shadow_->width(), area.y(), shadow_->width(), area.height());
        shadow_->raise();
    }
}

} // namespace tarvilo
