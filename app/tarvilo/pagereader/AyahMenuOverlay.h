#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/ayahmenu/AyahMenuActions.h"
#include "reader/mushaf/MushafPageSource.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace tarvilo {

class AyahMenuBar;
class Clipboard;
class MushafStore;

/// The action bar of a selected ayah: its reference, one button per action and a close button. Copy puts the
/// ayah's clipboard text on the clipboard and closes the bar; every other action calls the window's handler
/// and leaves the bar open. Of the page source, the mushaf store and the translation store are used.
class AyahMenuOverlay : public QWidget {
    Q_OBJECT
public:
    AyahMenuOverlay(MushafAyahKey ayah, MushafPageSource source, AyahMenuActions actions,
                    IndonesianTranslation translation, bool isBookmarked, std::function<void()> onClose,
                    Clipboard& clipboard, QWidget* parent = nullptr);

    /// The reference text printed for an ayah ("QS. Al-Baqarah: 255", or "2:255" without the surah).
    static QString reference(MushafAyahKey ayah, MushafStore& store);

    AyahMenuBar* bar() const { return bar_; }

    QSize sizeHint() const override;

private:
    void copy();

    MushafAyahKey ayah_;
    MushafPageSource source_;
    AyahMenuActions actions_;
    IndonesianTranslation translation_;
    std::function<void()> onClose_;
    Clipboard& clipboard_;
    AyahMenuBar* bar_ = nullptr;
};

} // namespace tarvilo
