/*
 * Keeps at most one current translation card in step with the selection, the ayah the card is open
 * on, the chosen translation and the preferences. Those signals all lead to refresh(), which works
 * out which ayah and translation are wanted, rebuilds the card only when that pair differs from
 * shown_, and emits changed(). A new card stays hidden until the host calls place(), which
 * measures it, finds its frame beside the anchors and reveals it.
 */
#include "pagereader/TranslationCardPresenter.h"

#include "pagereader/AnchoredTranslationCard.h"
#include "pagereader/AyahMenuOverlay.h"
#include "pagereader/OverlayFade.h"
#include "pagereader/TranslationCardView.h"
#include "reader/ReadingSettings.h"
#include "reader/ayahmenu/TranslationCard.h"
#include "reader/navigation/ReaderPosition.h"

#include <QWidget>
#include <utility>

namespace tarvilo {

TranslationCardPresenter::TranslationCardPresenter(ReaderPosition& position, ReadingSettings& settings,
                                                   MushafPageSource source, QWidget& host)
    : QObject(&host), position_(&position), settings_(settings), source_(std::move(source)), host_(host) {
    for (auto signal : {&ReaderPosition::selectionChanged, &ReaderPosition::translationCardAyahChanged,
                        &ReaderPosition::translationOverrideChanged}) {
        connect(&position, signal, this, &TranslationCardPresenter::refresh);
    }
    connect(&settings_, &ReadingSettings::preferencesChanged, this, &TranslationCardPresenter::refresh);
}

// The card is a child of the host, not of this object, so it is deleted here. If the host has
// already destroyed it, the QPointer is null and the delete does nothing.
TranslationCardPresenter::~TranslationCardPresenter() {
    delete view_.data();
}

void TranslationCardPresenter::setClipboard(Clipboard* clipboard) {
    if (clipboard != clipboard_) {
        clipboard_ = clipboard;
        // A card made without a clipboard copies nothing: make it again.
        shown_.reset();
        refresh();
    }
}

void TranslationCardPresenter::setLayoutDirection(Qt::LayoutDirection direction) {
    direction_ = direction;
    if (view_) {
        view_->setLayoutDirection(direction);
        // Its size is measured again in the new direction.
        measured_.reset();
        Q_EMIT changed();
    }
}

// isHidden() reads the card's own flag, so the answer does not depend on whether the host is on
// screen.
bool TranslationCardPresenter::isShown() const {
    return view_ && !view_->isHidden();
}

void TranslationCardPresenter::refresh() {
    std::optional<std::pair<MushafAyahKey, IndonesianTranslation>> wanted;
    if (position_ && position_->selection() &&
        position_->translationCardAyah() == position_->selection()->ayah && source_.store) {
        wanted.emplace(position_->selection()->ayah,
                       position_->displayedTranslation(settings_.preferences().translation));
    }
    // Signals that leave the pair unchanged stop here, as do those that come while no card is
    // wanted and none is open, since two empty optionals are equal.
    if (wanted == shown_) {
        return;
    }
    shown_ = wanted;
    // A card on screen gives way to its successor at once; the last one fades out.
    const bool replacing = view_ && !view_->isHidden();
    if (wanted && replacing) {
        delete view_.data();
    } else {
        OverlayFade::fadeOutAndDelete(view_.data(), animates && animates());
    }
    // A card that is fading out may outlive this call; clearing the pointer keeps view(),
    // isShown() and place() from taking it for the open one.
    view_ = nullptr;
    measured_.reset();
    entering_ = wanted && !replacing;
    if (wanted) {
        const auto [ayah, translation] = *wanted;
        const TranslationCard card =
            TranslationCard::make(ayah.surah, ayah.ayah, translation, source_.translations);
        view_ = new TranslationCardView(card, AyahMenuOverlay::reference(ayah, *source_.store), clipboard_,
                                        &host_);
        view_->setLayoutDirection(direction_);
        view_->onSelect = [this](IndonesianTranslation chosen) {
            if (position_) {
                position_->chooseTranslation(chosen, settings_.preferences().translation);
            }
        };
        // Hidden until it is placed.
        view_->hide();
    }
    Q_EMIT changed();
}

void TranslationCardPresenter::place(const QRectF& area, qreal reservedBottom,
                                     const std::vector<QRectF>& anchors) {
    if (!view_) {
        return;
    }
    const qreal available = std::max<qreal>(0, area.width() - 2 * AnchoredTranslationCard::margin);
    // Measuring lays out all the texts, so the size is kept for as long as the available width
    // stays the same; refresh() and a change of direction discard it.
    if (!measured_ || measured_->first != available) {
        measured_.emplace(available, view_->idealSize(available));
    }
    const std::optional<QRectF> frame =
        AnchoredTranslationCard::frame(anchors, QSizeF(measured_->second), area, reservedBottom);
    if (!frame) {
        // entering_ is left as it is, so a card that has not yet found a place still fades in once
        // it does.
        view_->hide();
        return;
    }
    view_->setGeometry(frame->toAlignedRect());
    view_->raise();
    if (std::exchange(entering_, false)) {
        OverlayFade::fadeIn(*view_, animates && animates());
    } else {
        view_->show();
    }
}

} // namespace tarvilo
