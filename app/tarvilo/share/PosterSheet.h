#pragma once

#include "design/poster/PosterElements.h"
#include "design/poster/PosterGlyphs.h"
#include "share/PosterThumbnail.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;

namespace tarvilo {

class Clipboard;
class FileChooser;
class OptionCard;
class PosterEditorModel;
class PosterSwatchButton;
class TarviloButton;
class TarviloIconButton;

/// The poster editor: the current page previewed on the left with a pager for posters of several pages;
/// on the right the elements, format and background choices and the save, copy and share actions with
/// their status line. Every piece of state lives in the editor model; the sheet reads and changes it.
class PosterSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 820;
    static constexpr int minimumHeight = 744;

    /// `model`, `chooser` and `clipboard` outlive the sheet; `onClose` runs for the close button and Escape.
    PosterSheet(PosterEditorModel& model, FileChooser& chooser, Clipboard& clipboard, std::function<void()> onClose,
                QWidget* parent = nullptr);

    PosterEditorModel& model() const { return model_; }

    /// Renders the pages and saves them through the panels: written sets `saved`, a failure `failed`, a
    /// cancelled panel leaves the status.
    void save();
    /// Renders the pages and puts them on the clipboard: `copied`, else `failed`.
    void copy();
    /// Renders the pages and opens the sharing menu at the share button; `failed` when it cannot.
    void share();

    // The parts, for tests and assistive technologies.
    PosterThumbnail* thumbnail() const { return thumbnail_; }
    QLabel* emptyMessage() const { return emptyMessage_; }
    QWidget* pager() const { return pager_; }
    TarviloIconButton* previousButton() const { return previous_; }
    TarviloIconButton* nextButton() const { return next_; }
    QLabel* pageIndicator() const { return indicator_; }
    QLabel* partsHint() const { return partsHint_; }
    QCheckBox* toggle(PosterElements::Member element) const;
    QLabel* toggleNote(PosterElements::Member element) const;
    const std::vector<OptionCard*>& formatCards() const { return formatCards_; }
    const std::vector<PosterSwatchButton*>& swatches() const { return swatches_; }
    TarviloButton* saveButton() const { return save_; }
    TarviloButton* copyButton() const { return copy_; }
    TarviloButton* shareButton() const { return share_; }
    QWidget* actions() const { return actions_; }
    QLabel* statusLine() const { return status_; }
    TarviloIconButton* closeButton() const { return close_; }
    /// The sharing menu while it is open.
    QMenu* shareMenu() const { return shareMenu_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Toggle {
        PosterElements::Member element;
        QCheckBox* box = nullptr;
        QLabel* note = nullptr;
    };
    QWidget* makePreview();
    QWidget* makeControls();
    void updatePage();
    void updateToggles();
    void updateChoices();
    void updateActions();
    void applyTheme();

    PosterEditorModel& model_;
    FileChooser& chooser_;
    Clipboard& clipboard_;
    std::function<void()> onClose_;
    PosterGlyphs glyphs_;

    QWidget* pageBox_ = nullptr;
    QPointer<PosterThumbnail> thumbnail_;
    QLabel* emptyMessage_ = nullptr;
    QWidget* pager_ = nullptr;
    TarviloIconButton* previous_ = nullptr;
    TarviloIconButton* next_ = nullptr;
    QLabel* indicator_ = nullptr;
    QLabel* partsHint_ = nullptr;
    std::vector<Toggle> toggles_;
    std::vector<OptionCard*> formatCards_;
    std::vector<PosterSwatchButton*> swatches_;
    QWidget* actions_ = nullptr;
    TarviloButton* save_ = nullptr;
    TarviloButton* copy_ = nullptr;
    TarviloButton* share_ = nullptr;
    QLabel* status_ = nullptr;
    TarviloIconButton* close_ = nullptr;
    QPointer<QMenu> shareMenu_;
};

} // namespace tarvilo
