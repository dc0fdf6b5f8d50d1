/*
 * Builds the action bar for one ayah and routes its buttons. The constructor turns the action
 * model's entries into bar items, whose callbacks run later against the members kept here. Copy is
 * handled in this class because it needs the stores and the clipboard, while the other actions go
 * through the model to the window's handlers.
 */
#include "pagereader/AyahMenuOverlay.h"

#include "data/mushaf/MushafStore.h"
#include "design/components/AyahMenuBar.h"
#include "platform/Clipboard.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "reader/ayahmenu/AyahMenuModel.h"
#include "reader/ayahmenu/AyahReference.h"

#include <QVBoxLayout>

namespace tarvilo {

AyahMenuOverlay::AyahMenuOverlay(MushafAyahKey ayah, MushafPageSource source, AyahMenuActions actions,
                                 IndonesianTranslation translation, bool isBookmarked,
                                 std::function<void()> onClose, Clipboard& clipboard, QWidget* parent)
    : QWidget(parent), ayah_(ayah), source_(std::move(source)), actions_(std::move(actions)),
      translation_(translation), onClose_(std::move(onClose)), clipboard_(clipboard) {
    std::vector<AyahMenuBar::Item> items;
    // Reads the member, since the parameter `actions` was already moved from in the initializer
    // list; the same holds for `source_` below.
    for (const AyahMenuEntry& entry : AyahMenuModel::entries(actions_)) {
        const AyahMenuAction action = entry.action;
        std::function<void()> run;
        if (action == AyahMenuAction::copy) {
            run = [this] { copy(); };
        } else {
            // Captures `this` rather than copies, so the callbacks use the overlay's own ayah and
            // handlers and must not run after it is gone.
            run = [this, action] { AyahMenuModel::perform(action, ayah_, actions_); };
        }
        items.push_back(AyahMenuBar::Item{toRawValue(action),
                                          qtTrId(ayahMenuActionTitleKey(action, isBookmarked)),
                                          entry.isEnabled, entry.isPrimary(), std::move(run)});
    }
    // Without a mushaf store the reference falls back to plain numbers: surah 2, ayah 255 gives
    // "2:255".
    const QString referenceText = source_.store ? reference(ayah_, *source_.store)
                                                : QStringLiteral("%1:%2").arg(ayah.surah).arg(ayah.ayah);
    bar_ = new AyahMenuBar(referenceText, std::move(items), qtTrId("ayahmenu.label"), qtTrId("common.close"),
                           onClose_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
}

QString AyahMenuOverlay::reference(MushafAyahKey ayah, MushafStore& store) {
    return AyahReference::text(ayah, store);
}

QSize AyahMenuOverlay::sizeHint() const {
    return bar_->sizeHint();
}

void AyahMenuOverlay::copy() {
    if (!source_.store) {
        return;
    }
    const std::optional<QString> text =
        AyahCopyText::text(ayah_, *source_.store, source_.translations, translation_);
    if (!text) {
        return;
    }
    // The bar closes only after the clipboard took the text; a missing store, no text or a failed
    // write leaves it open.
    if (clipboard_.setText(*text) && onClose_) {
        onClose_();
    }
}

} // namespace tarvilo
