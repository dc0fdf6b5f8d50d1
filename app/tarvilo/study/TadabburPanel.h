#pragma once

#include "data/mushaf/MushafStore.h"
#include "data/tafsir/TafsirStore.h"
#include "data/translation/IndonesianTranslation.h"
#include "data/translation/TranslationStore.h"
#include "localization/AppLanguage.h"
#include "reader/ReadingTextSize.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/navigation/TableOfContents.h"
#include "study/BackgroundJobs.h"
#include "study/TadabburPanelState.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QScrollArea;

namespace tarvilo {

class Clipboard;
class NoteEditor;
class NotesTabView;
class RelatedTabView;
class RowAppearance;
class TafsirReaderSheet;
class TafsirTabView;
class TarviloIconButton;
class TarviloSheet;

/// The study panel of one ayah beside the reader: a header with the ayah's reference and a close button, the
/// tafsir, related and notes tabs, and a scrolling body with the chosen tab. It loads the ayah's translation
/// card, tafsir, similar ayahs and themes on the GUI thread once per load key (ayah, preferred tafsir,
/// translation), a topic's ayahs in the background, and drives the note editor it is given: open on the
/// ayah, flushed when the window stops being active, is hidden or closed and when the application quits,
/// closed when the panel goes. Its view state is one `TadabburPanelState`, discarded with the panel.
///
/// The inputs come from the window and change while the panel stays open; every choice (a tafsir, a text
/// size, a link, closing) goes back through the callbacks and returns as new inputs.
class TadabburPanel : public QWidget {
    Q_OBJECT
public:
    using Tab = TadabburPanelState::Tab;
    using LoadKey = TadabburPanelState::LoadKey;

    static constexpr int headerPaddingH = 16;
    static constexpr int headerPaddingV = 12;
    static constexpr int tabSpacing = 4;
    static constexpr int bodyPadding = 16;
    /// The wide tafsir sheet.
    static constexpr QSize wideSheetSize{800, 680};

    struct Inputs {
        MushafAyahKey ayah;
        /// Shown as it is in the header.
        QString reference;
        std::optional<TableOfContents> contents;
        std::shared_ptr<MushafStore> store;
        /// Called once, at the first load.
        std::function<std::shared_ptr<TafsirStore>()> tafsirStore = [] { return nullptr; };
        std::shared_ptr<TranslationStore> translations;
        IndonesianTranslation translation = IndonesianTranslation::kemenag;
        std::optional<QString> tafsirId;
        /// Every change sends the panel back to the tafsir tab.
        qint64 openCount = 0;
        ReadingTextSize textSize = ReadingTextSize::standard;
        /// The interface language counts are written in.
        AppLanguage uiLanguage = AppLanguage::english;
    };

    struct Callbacks {
        std::function<void(const QString& id)> onChooseTafsir = [](const QString&) {};
        std::function<void(ReadingTextSize)> onChangeTextSize = [](ReadingTextSize) {};
        std::function<void(const MushafAyahKey&)> onOpenLink;
        /// Escape in the panel with no topic open.
        std::function<void()> onEscape;
        std::function<void()> onClose;
        /// Opens the settings window; empty hides the buttons that would.
        std::function<void()> openSettings;
    };

    /// Takes the editor for the panel's life; `clipboard` (may be null) receives copied text.
    TadabburPanel(Inputs inputs, Callbacks callbacks, std::unique_ptr<NoteEditor> editor,
                  Clipboard* clipboard = nullptr, QWidget* parent = nullptr);
    /// Closes the editor (writing pending edits) and the wide sheet.
    ~TadabburPanel() override;

    /// New inputs from the window: an ayah change moves the editor and resets the note fields and the open
    /// topic; a new open count brings the tafsir tab back; a new load key reloads the content.
    void setInputs(Inputs inputs);
    /// Runs topic-list reads (the thread pool by default).
    void setBackgroundRunner(BackgroundJobs::Runner runner) { runner_ = std::move(runner); }

    const Inputs& inputs() const { return inputs_; }
    const Callbacks& callbacks() const { return callbacks_; }
    const TadabburPanelState& state() const { return state_; }
    NoteEditor& editor() const { return *editor_; }
    Clipboard* clipboard() const { return clipboard_; }
    /// Tells rows of the body when they come into view.
    RowAppearance& rowAppearance() const { return *rowAppearance_; }
    LoadKey loadKey() const { return {inputs_.ayah, inputs_.tafsirId, inputs_.translation}; }
    /// The key of the last load; none before the first.
    const std::optional<LoadKey>& loadedKey() const { return loadedKey_; }

    /// Changes the view state and lets every part follow it: the tab shown, the open topic's load, the wide
    /// sheet, the tabs' contents.
    void update(const std::function<void(TadabburPanelState&)>& change);
    void selectTab(Tab tab);
    /// Escape: closes an open topic, else calls `onEscape`.
    void escape();

    // What the tabs ask of the window.
    void chooseTafsir(const QString& id);
    void changeTextSize(ReadingTextSize size);
    void openLink(const MushafAyahKey& ayah);
    void openSettings();

    // The loads.

    /// The translation card, tafsir, similar ayahs and themes for the current inputs, at once.
    void loadTafsir();
    /// Starts reading the open topic's ayahs unless they are loaded.
    void loadTopicList();

    // Parts, for tests.
    QLabel* referenceLabel() const { return reference_; }
    TarviloIconButton* closeButton() const { return closeButton_; }
    /// The tab buttons in tab order.
    const std::vector<QAbstractButton*>& tabButtons() const { return tabButtons_; }
    QScrollArea* body() const { return body_; }
    TafsirTabView* tafsirTab() const { return tafsirTab_; }
    RelatedTabView* relatedTab() const { return relatedTab_; }
    NotesTabView* notesTab() const { return notesTab_; }
    /// The wide tafsir sheet while shown; null otherwise.
    TarviloSheet* wideSheet() const;
    TafsirReaderSheet* wideReader() const;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleLoad();
    void stateChanged(const TadabburPanelState& before);
    void showTab();
    void updateWideSheet();
    void refreshWideReader();
    /// The wide sheet's title: the passage's range reference when it covers several ayahs, else the
    /// panel's reference.
    QString wideReference() const;

    Inputs inputs_;
    Callbacks callbacks_;
    std::unique_ptr<NoteEditor> editor_;
    Clipboard* clipboard_;
    BackgroundJobs::Runner runner_ = BackgroundJobs::on();
    TadabburPanelState state_;
    std::optional<LoadKey> loadedKey_;
    bool loadScheduled_ = false;
    QPointer<QWidget> watchedWindow_;

    QLabel* reference_ = nullptr;
    TarviloIconButton* closeButton_ = nullptr;
    std::vector<QAbstractButton*> tabButtons_;
    QScrollArea* body_ = nullptr;
    RowAppearance* rowAppearance_ = nullptr;
    TafsirTabView* tafsirTab_ = nullptr;
    RelatedTabView* relatedTab_ = nullptr;
    NotesTabView* notesTab_ = nullptr;
    QPointer<TarviloSheet> wideSheet_;
    QPointer<TafsirReaderSheet> wideReader_;
};

} // namespace tarvilo
