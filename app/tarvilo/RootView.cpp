#include "RootView.h"

#include "MainToolbar.h"
#include "data/MushafDataModel.h"
#include "data/MushafDataPanel.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloIconButton.h"
#include "navigation/FocusedValues.h"
#include "reader/ReadingSettings.h"
#include "reader/TableOfContentsModel.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/navigation/ReaderPosition.h"
#include "readingmenu/AaMenuPopover.h"
#include "readingmenu/AaMenuView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tarvilo {

namespace {

/// The page count a window's reading position assumes until the first data generation is applied.
constexpr qint64 kPlaceholderPageCount = 604;

TarviloTheme themeOf(ReadingTheme theme) {
    switch (theme) {
    case ReadingTheme::light:
        return TarviloTheme::light;
    case ReadingTheme::sepia:
        return TarviloTheme::sepia;
    case ReadingTheme::dark:
        return TarviloTheme::dark;
    }
    return TarviloTheme::light;
}

/// A transparent layer that takes every click over the reader and reports it instead.
class ClickCatcher : public QWidget {
public:
    ClickCatcher(std::function<void()> onClick, QWidget* parent)
        : QWidget(parent), onClick_(std::move(onClick)) {
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        onClick_();
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    std::function<void()> onClick_;
};

} // namespace

RootView::RootView(Shared shared, MainToolbar& toolbar, FocusedValues& focused, QWidget* parent)
    : QWidget(parent), settings_(shared.settings), data_(shared.data), toolbar_(toolbar), focused_(focused),
      position_(std::make_unique<ReaderPosition>(LastReadStore(shared.defaults), kPlaceholderPageCount)),
      navigation_(new TableOfContentsModel(this)), focus_(new FocusMode(false, this)),
      memorization_(new MemorizationMode(this)), seenPreferences_(settings_.preferences()) {
    setAutoFillBackground(true);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    dataPanel_ = new MushafDataPanel(&data_, true);
    stack_->addWidget(dataPanel_);
    readerArea_ = new QWidget;
    // The reader area keeps left for the table of contents and the next page whatever the interface language.
    readerArea_->setLayoutDirection(Qt::LeftToRight);
    auto* readerLayout = new QVBoxLayout(readerArea_);
    readerLayout->setContentsMargins(0, 0, 0, 0);
    readerLayout->setSpacing(0);
    stack_->addWidget(readerArea_);
    dismissLayer_ = new ClickCatcher([this] { navigation_->close(); }, readerArea_);
    dismissLayer_->hide();

    connect(&toolbar_, &MainToolbar::tableOfContentsToggled, navigation_, &TableOfContentsModel::toggle);
    connect(&toolbar_, &MainToolbar::readingModeChosen, this, [this](ReadingMode mode) {
        settings_.update([mode](ReadingPreferences& preferences) { preferences.readingMode = mode; });
    });
    connect(&toolbar_, &MainToolbar::focusRequested, this, &RootView::enterFocus);
    connect(&toolbar_, &MainToolbar::readingMenuToggled, this, &RootView::toggleReadingMenu);

    connect(&settings_, &ReadingSettings::preferencesChanged, this, &RootView::preferencesChanged);
    connect(&data_, &MushafDataModel::generationChanged, this, &RootView::generationChanged);
    connect(&data_, &MushafDataModel::sourceChanged, this, &RootView::sourceChanged);
    connect(&data_, &MushafDataModel::availableEditionsChanged, this, [this] {
        if (aaMenu_) {
            aaMenu_->menu()->setAvailableMushaf(data_.availableMushaf());
        }
    });
    connect(navigation_, &TableOfContentsModel::isPresentedChanged, this, [this] {
        dismissLayer_->setVisible(navigation_->isPresented() && readerContent_);
        dismissLayer_->raise();
        updateFocusedValues();
    });
    connect(focus_, &FocusMode::isActiveChanged, this, [this] {
        updateBackground();
        toolbar_.setVisible(!focus_->isActive());
        updateFocusedValues();
    });

    hadSource_ = data_.source().has_value();
    route();
    applyTheme();
    updateBackground();
}

RootView::~RootView() {
    if (aaMenu_) {
        aaMenu_->close();
    }
}

bool RootView::showsDataPanel() const {
    return stack_->currentWidget() == dataPanel_;
}

bool RootView::usesPaperBackground() const {
    return focus_->isActive();
}

void RootView::route() {
    const bool hasData = data_.source().has_value();
    stack_->setCurrentWidget(hasData ? readerArea_ : dataPanel_);
    rebuildReaderContent();
    updateToolbar();
    updateFocusedValues();
}

void RootView::rebuildReaderContent() {
    if (readerContent_) {
        readerContent_->hide();
        readerContent_->deleteLater();
        readerContent_ = nullptr;
    }
    if (!data_.source()) {
        dismissLayer_->hide();
        return;
    }
    auto* content = new QWidget(readerArea_);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    readerContent_ = content;
    static_cast<QVBoxLayout*>(readerArea_->layout())->addWidget(content);
    dismissLayer_->setVisible(navigation_->isPresented());
    dismissLayer_->raise();
    layoutOverlays();
}

void RootView::layoutOverlays() {
    dismissLayer_->setGeometry(readerArea_->rect());
    if (tableOfContentsPanel_) {
        tableOfContentsPanel_->raise();
    }
}

void RootView::updateToolbar() {
    toolbar_.setAvailability(data_.source().has_value(), false);
    toolbar_.setReadingMode(settings_.preferences().readingMode);
}

void RootView::updateFocusedValues() {
    const bool hasData = data_.source().has_value();
    focused_.publish(TableOfContentsModel::focusKey, hasData && !focus_->isActive() ? navigation_ : nullptr);
}

void RootView::updateBackground() {
    QPalette colors = palette();
    colors.setColor(QPalette::Window,
                    TarviloTheme::of(this).color(focus_->isActive() ? TarviloColorToken::paper
                                                                    : TarviloColorToken::desk));
    setPalette(colors);
}

void RootView::applyTheme() {
    QWidget* target = window() ? window() : this;
    const TarviloTheme theme = themeOf(settings_.preferences().theme);
    if (!TarviloTheme::isSetOn(*target) || TarviloTheme::of(target) != theme) {
        TarviloTheme::set(*target, theme);
    }
    updateBackground();
}

void RootView::toggleReadingMenu() {
    if (aaMenu_) {
        closeReadingMenu();
        return;
    }
    const std::optional<MushafPageSource>& source = data_.source();
    auto* menu = new AaMenuView(settings_, AaMenuTajweed::make(source, settings_.preferences().readingMode),
                                data_.availableMushaf(), std::nullopt, memorization_);
    aaMenu_ = new AaMenuPopover(menu, this);
    TarviloTheme::set(*aaMenu_, themeOf(settings_.preferences().theme));
    aaMenu_->popup(*toolbar_.readingMenuButton());
}

void RootView::closeReadingMenu() {
    if (aaMenu_) {
        aaMenu_->close();
        aaMenu_ = nullptr;
    }
}

void RootView::enterFocus() {
    navigation_->close();
    closeReadingMenu();
    focus_->enter();
}

void RootView::runLaunchTask() {
    const quint64 run = ++launchRun_;
    generation_.apply(data_, *position_, settings_);
    seenPreferences_ = settings_.preferences();
    navigation_->close();
    const std::optional<MushafPageSource>& source = data_.source();
    navigation_->load(source ? source->store : nullptr, [this, run] {
        if (run == launchRun_ && onLaunchTaskDone) {
            onLaunchTaskDone();
        }
    });
}

void RootView::preferencesChanged() {
    const ReadingPreferences now = settings_.preferences();
    const ReadingPreferences before = std::exchange(seenPreferences_, now);
    if (now.theme != before.theme) {
        applyTheme();
        if (aaMenu_) {
            TarviloTheme::set(*aaMenu_, themeOf(now.theme));
        }
    }
    if (now.readingMode != before.readingMode) {
        toolbar_.setReadingMode(now.readingMode);
        if (aaMenu_) {
            aaMenu_->menu()->setTajweed(AaMenuTajweed::make(data_.source(), now.readingMode));
        }
    }
    if (now.translation != before.translation) {
        position_->resetTranslationOverride();
    }
    if (now.mushaf != before.mushaf) {
        // A chosen edition is selected; one that cannot be shown snaps the preference back to the one on
        // screen.
        data_.select(now.mushaf.layoutEdition());
        if (data_.source() && MushafEdition::from(data_.edition()) != settings_.preferences().mushaf) {
            const MushafEdition active = MushafEdition::from(data_.edition());
            settings_.update([active](ReadingPreferences& preferences) { preferences.mushaf = active; });
        }
    }
}

void RootView::generationChanged() {
    route();
    if (aaMenu_) {
        aaMenu_->menu()->setTajweed(AaMenuTajweed::make(data_.source(), settings_.preferences().readingMode));
    }
    if (shown_) {
        runLaunchTask();
    }
}

void RootView::sourceChanged() {
    const bool hasSource = data_.source().has_value();
    if (hadSource_ && !hasSource) {
        focus_->exit();
        memorization_->exit();
    }
    hadSource_ = hasSource;
}

void RootView::keyPressEvent(QKeyEvent* event) {
    // Nothing at this level handles Escape until the search overlay exists; it goes on to the window.
    QWidget::keyPressEvent(event);
}

void RootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutOverlays();
}

void RootView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyTheme();
    if (!shown_) {
        shown_ = true;
        runLaunchTask();
    }
}

} // namespace tarvilo
