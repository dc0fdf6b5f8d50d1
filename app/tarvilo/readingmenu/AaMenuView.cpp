/*
 * Turns the reading preferences, tajweed support, available editions, memorization state and an
 * optional download into a plain scene value, then builds a scrolling column of cards, buttons and
 * switches from it. The controls do not redraw the menu themselves: they write to the settings,
 * the memorization mode or the download, and the change signals of those objects lead to a rebuild
 * that replaces the whole column. Cards are tied to enum values by position alone, so the scene
 * and the click handlers must walk the same allCases() list. The height follows the column up to a
 * limit, and beyond it the column scrolls.
 */
#include "readingmenu/AaMenuView.h"

#include "data/download/MushafEditionDownloads.h"
#include "design/TarviloTheme.h"
#include "design/components/OptionCard.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSwitch.h"
#include "reader/ReadingSettings.h"
#include "reader/memorization/MemorizationMode.h"
#include "readingmenu/AaMenuText.h"
#include "readingmenu/MushafDownloadStatusRow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <limits>

namespace tarvilo {

namespace {

// Serves both as the gap between sections and as the column's margin on all four sides.
constexpr int kColumnSpacing = 24;
constexpr int kSectionSpacing = 8;
constexpr int kRowSpacing = 8;
constexpr int kFontRowSpacing = 12;
constexpr int kAaSwitchLabelSpacing = 4;

// The empty string is returned only for a value without a case, so a new theme needs its key here.
// The page mode and edition functions below work the same way.
const char* themeKey(ReadingTheme theme) {
    switch (theme) {
    case ReadingTheme::light:
        return "aa.theme.light";
    case ReadingTheme::sepia:
        return "aa.theme.sepia";
    case ReadingTheme::dark:
        return "aa.theme.dark";
    }
    return "";
}

const char* readingModeKey(ReadingMode mode) {
    // Anything other than mushaf gets the ayah key, so a third mode would need a real case.
    return mode == ReadingMode::mushaf ? "aa.readingMode.mushaf" : "aa.readingMode.ayah";
}

const char* pageModeKey(PageDisplayMode mode) {
    switch (mode) {
    case PageDisplayMode::automatic:
        return "aa.pageMode.automatic";
    case PageDisplayMode::single:
        return "aa.pageMode.single";
    case PageDisplayMode::double_:
        return "aa.pageMode.double";
    }
    return "";
}

const char* editionKey(MushafEdition edition) {
    switch (edition) {
    case MushafEdition::madinah1405:
        return "aa.mushaf.madinah1405";
    case MushafEdition::madinah1441:
        return "aa.mushaf.madinah1441";
    case MushafEdition::indopak15:
        return "aa.mushaf.indopak15";
    }
    return "";
}

QString aaMenuKey(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

// Reads no member, so a scene can be computed without building a widget. Titles and hints stay
// translation keys until makeColumn() translates them, and the title keys also name the controls
// for control(). Card subtitles and the font size are final text.
AaMenuView::Scene AaMenuView::scene(const ReadingPreferences& preferences, const AaMenuTajweed& tajweed,
                                    const std::set<MushafEdition>& availableMushaf,
                                    const MemorizationMode* memorization,
                                    const std::optional<MushafDownloadOption>& download) {
    Scene scene;
    // makeColumn() does not read this list but lays out the same sections in its own code, so a
    // new section has to be added in both places.
    scene.sections = {u"aa.theme"_qs, u"aa.fontSize"_qs, u"aa.readingMode"_qs};
    for (ReadingTheme theme : ReadingTheme::allCases()) {
        scene.themes.push_back({aaMenuKey(themeKey(theme)), std::nullopt, theme == preferences.theme, true});
    }
    scene.fontSizeValue = AaMenuText::fontSizePercent(preferences.fontScale());
    scene.canDecreaseFontScale = preferences.canDecreaseFontScale();
    scene.canIncreaseFontScale = preferences.canIncreaseFontScale();
    for (ReadingMode mode : ReadingMode::allCases()) {
        scene.readingModes.push_back(
            {aaMenuKey(readingModeKey(mode)), std::nullopt, mode == preferences.readingMode, true});
    }
    // In ayah mode this whole group stays empty, and makeColumn() then leaves out the page modes,
    // editions, download, translation and memorization.
    if (preferences.readingMode == ReadingMode::mushaf) {
        scene.sections << u"aa.pageMode"_qs << u"aa.mushaf"_qs;
        for (PageDisplayMode mode : PageDisplayMode::allCases()) {
            scene.pageModes.push_back(
                {aaMenuKey(pageModeKey(mode)), std::nullopt, mode == preferences.pageMode, true});
        }
        // With only madinah1405 on hand and a usable download, madinah1405 is enabled without a
        // subtitle, madinah1441 is enabled with the download's subtitle, and indopak15 is disabled
        // with the unavailable text.
        for (MushafEdition edition : MushafEdition::allCases()) {
            const bool available = availableMushaf.count(edition) > 0;
            const bool downloadable = !available && download && edition == MushafEdition::madinah1441;
            // Without data an edition cannot be chosen, unless its card offers its download.
            std::optional<QString> subtitle;
            if (downloadable) {
                subtitle = download->subtitle();
            } else if (!available) {
                subtitle = qtTrId("aa.mushaf.unavailable");
            }
            // A build without an archive source shows why and offers nothing. A card that offers the download
            // stays enabled while it runs; choosing it then does nothing (`startsOnChoice`).
            scene.editions.push_back({aaMenuKey(editionKey(edition)), subtitle, edition == preferences.mushaf,
                                      available || (downloadable && download->available)});
            if (downloadable && download->available) {
                scene.download = download;
            }
        }
        scene.translation = Switch{u"aa.translation"_qs, u"aa.translation.hint"_qs,
                                   preferences.showsTranslationOnAyahTap, true};
        // Without a memorization mode the row is left out rather than shown disabled.
        if (memorization) {
            scene.memorization =
                Switch{u"aa.memorization"_qs, u"aa.memorization.hint"_qs, memorization->isActive(), true};
        }
    }
    scene.tajweed = Switch{u"aa.tajweed"_qs, aaMenuKey(tajweed.hintKey()),
                           tajweed.switchIsOn(preferences.showsTajweed), tajweed.switchIsEnabled()};
    scene.showsLegend = tajweed.showsLegend(preferences.showsTajweed);
    return scene;
}

// An explicit maximum wins as it is, without the minimum applied. Otherwise the limit is the
// screen height less the margin, raised to the minimum when the screen is very low. With neither
// value there is no limit.
std::optional<qreal> AaMenuView::heightLimit(std::optional<qreal> maxHeight,
                                             std::optional<qreal> screenHeight) {
    if (maxHeight) {
        return maxHeight;
    }
    if (!screenHeight) {
        return std::nullopt;
    }
    return std::max(minimumHeight, *screenHeight - screenMargin);
}

AaMenuView::AaMenuView(ReadingSettings& settings, AaMenuTajweed tajweed,
                       std::set<MushafEdition> availableMushaf, std::optional<qreal> maxHeight,
                       MemorizationMode* memorization, QWidget* parent)
    : QWidget(parent), settings_(settings), tajweed_(tajweed), availableMushaf_(std::move(availableMushaf)),
      maxHeight_(maxHeight), memorization_(memorization), scroll_(new QScrollArea(this)) {
    scroll_->setFrameShape(QFrame::NoFrame);
    // The column takes the viewport's width. With that width fixed and the horizontal bar off,
    // only the height can scroll.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFixedWidth(menuWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    setFixedWidth(menuWidth);
    connect(&settings_, &ReadingSettings::preferencesChanged, this, &AaMenuView::rebuild);
    if (memorization_) {
        // The switch follows the mode even when something other than this menu enters or leaves
        // it.
        connect(memorization_, &MemorizationMode::isActiveChanged, this, &AaMenuView::rebuild);
    }
    rebuild();
}

void AaMenuView::setTajweed(const AaMenuTajweed& tajweed) {
    // A rebuild replaces the controls and loses the keyboard focus with them, so an equal value
    // leaves the column alone.
    if (tajweed == tajweed_) {
        return;
    }
    tajweed_ = tajweed;
    rebuild();
}

void AaMenuView::setAvailableMushaf(const std::set<MushafEdition>& availableMushaf) {
    if (availableMushaf == availableMushaf_) {
        return;
    }
    availableMushaf_ = availableMushaf;
    rebuild();
}

// The factory is called at each rebuild that shows the legend, and the widget it returns is
// deleted with the column. It therefore has to make a new widget each time.
void AaMenuView::setLegendFactory(std::function<QWidget*()> factory) {
    legendFactory_ = std::move(factory);
    // The menu is drawn again only when the legend is on it now.
    if (currentScene().showsLegend) {
        rebuild();
    }
}

void AaMenuView::setDownloads(MushafEditionDownloads* downloads) {
    if (downloads == downloads_) {
        return;
    }
    // Cuts the connections of the previous downloads object, which would otherwise go on
    // rebuilding this menu.
    if (downloads_) {
        disconnect(downloads_, nullptr, this, nullptr);
    }
    downloads_ = downloads;
    if (downloads_) {
        connect(downloads_, &MushafEditionDownloads::stateChanged, this, &AaMenuView::rebuild);
        // Progress rebuilds the menu too, because the download option is read only when a scene is
        // computed.
        connect(downloads_, &MushafEditionDownloads::partialBytesChanged, this, &AaMenuView::rebuild);
    }
    rebuild();
}

AaMenuView::Scene AaMenuView::currentScene() const {
    std::optional<MushafDownloadOption> download;
    if (downloads_) {
        // Chosen from the menu, the edition is read as soon as it is installed.
        download.emplace(*downloads_, true);
    }
    return scene(settings_.preferences(), tajweed_, availableMushaf_, memorization_, download);
}

// Gives null for a key that is not on the menu now. The next rebuild replaces the controls, so the
// result must not be kept across one.
QAbstractButton* AaMenuView::control(const QString& key) const {
    const auto found = controls_.find(key);
    return found == controls_.end() ? nullptr : found->second.data();
}

std::optional<qreal> AaMenuView::currentHeightLimit() const {
    const QScreen* screen = this->screen();
    // Falls back to the primary screen. With no screen at all, only an explicit maximum limits the
    // height.
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return heightLimit(maxHeight_,
                       screen ? std::optional<qreal>(screen->availableGeometry().height()) : std::nullopt);
}

// A column 900 high under a limit of 700 gives 700, and the scroll area holds the remaining 200.
QSize AaMenuView::sizeHint() const {
    const QWidget* column = scroll_->widget();
    int height = column ? column->sizeHint().height() : 0;
    if (const std::optional<qreal> limit = currentHeightLimit()) {
        height = std::min(height, static_cast<int>(*limit));
    }
    return {menuWidth, height};
}

bool AaMenuView::event(QEvent* event) {
    // The background colour is read from the theme while the column is made, so a repaint alone
    // would keep the old one.
    if (event->type() == TarviloTheme::changedEventType()) {
        rebuild();
    }
    return QWidget::event(event);
}

// The scroll position is read before the old column is taken out, since the bar loses its range
// without a widget. Putting it back at the end keeps the reader's place after a choice.
void AaMenuView::rebuild() {
    // A choice rebuilds the menu from inside the clicked card's own handler: the old column goes later.
    const int scrolled = scroll_->verticalScrollBar()->value();
    // takeWidget() hands over ownership, so the old column has to be deleted here. On the first
    // call there is none.
    if (QWidget* old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    // Emptied before makeColumn() fills it again. Otherwise keys of controls that are gone, such
    // as the page mode cards after a change to ayah mode, would remain.
    controls_.clear();
    scroll_->setWidget(makeColumn());
    const std::optional<qreal> limit = currentHeightLimit();
    scroll_->setMaximumHeight(limit ? static_cast<int>(*limit) : QWIDGETSIZE_MAX);
    // Qt clamps a value beyond the bar's range, so a shorter column causes no harm here.
    scroll_->verticalScrollBar()->setValue(scrolled);
    // The size hint depends on the new column, so the surrounding layout has to ask for it again.
    updateGeometry();
}

// Returns a column without a parent, which the scroll area comes to own in rebuild(). It also
// fills controls_, so it relies on the map having been cleared.
QWidget* AaMenuView::makeColumn() {
    const Scene look = currentScene();
    auto* column = new QWidget;
    column->setAutoFillBackground(true);
    QPalette colors = column->palette();
    colors.setColor(QPalette::Window, TarviloTheme::of(this).color(TarviloColorToken::paper));
    column->setPalette(colors);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(kColumnSpacing, kColumnSpacing, kColumnSpacing, kColumnSpacing);
    layout->setSpacing(kColumnSpacing);
    layout->addWidget(
        new TarviloLabel(qtTrId("aa.title"), TarviloTextStyle::heading, TarviloColorToken::text));

    // Appends a muted title and its content to the column, so the order of the calls is the order
    // on screen.
    const auto section = [&](const QString& titleKey, QLayout* content) {
        auto* box = new QVBoxLayout;
        box->setSpacing(kSectionSpacing);
        box->addWidget(new TarviloLabel(qtTrId(titleKey.toLatin1().constData()), TarviloTextStyle::label,
                                        TarviloColorToken::textMuted));
        box->addLayout(content);
        layout->addLayout(box);
    };
    const auto cardRow = [&](const std::vector<Card>& cards, OptionCard::Style style,
                             Qt::Orientation orientation, const std::function<void(std::size_t)>& choose) {
        QBoxLayout* row = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                                        : static_cast<QBoxLayout*>(new QVBoxLayout);
        row->setSpacing(kRowSpacing);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const Card& card = cards[i];
            auto* widget = new OptionCard(qtTrId(card.titleKey.toLatin1().constData()), card.subtitle,
                                          card.selected, style);
            widget->setEnabled(card.enabled);
            // The callback and the index are copied, because clicks arrive after makeColumn() has
            // returned and its locals are gone.
            connect(widget, &QAbstractButton::clicked, this, [choose, i] { choose(i); });
            controls_[card.titleKey] = widget;
            row->addWidget(widget, 1);
        }
        return row;
    };
    // Unlike cardRow, which returns its layout for a section, this appends the row to the column
    // itself and gives it no section title.
    const auto switchRow = [&](const Switch& item, const std::function<void(bool)>& turn) {
        auto* row = new QHBoxLayout;
        row->setSpacing(kRowSpacing);
        auto* label = new QVBoxLayout;
        label->setSpacing(kAaSwitchLabelSpacing);
        const QString title = qtTrId(item.titleKey.toLatin1().constData());
        label->addWidget(new TarviloLabel(title, TarviloTextStyle::bodyStrong, TarviloColorToken::text));
        label->addWidget(new TarviloLabel(qtTrId(item.hintKey.toLatin1().constData()),
                                          TarviloTextStyle::caption, TarviloColorToken::textMuted));
        row->addLayout(label, 1);
        auto* toggle = new TarviloSwitch(title);
        // Setting the state in code does not emit `clicked`, so building the menu writes nothing
        // back to the settings.
        toggle->setChecked(item.on);
        toggle->setEnabled(item.enabled);
        connect(toggle, &QAbstractButton::clicked, this, [turn](bool on) { turn(on); });
        controls_[item.titleKey] = toggle;
        row->addWidget(toggle, 0, Qt::AlignVCenter);
        layout->addLayout(row);
    };

    section(u"aa.theme"_qs,
            cardRow(look.themes, OptionCard::Style::compact, Qt::Horizontal, [this](std::size_t i) {
                settings_.update([&](ReadingPreferences& p) { p.theme = ReadingTheme::allCases()[i]; });
            }));

    auto* fontRow = new QHBoxLayout;
    fontRow->setSpacing(kFontRowSpacing);
    auto* minus = new TarviloIconButton(u"minus"_qs, qtTrId("aa.fontSize.decrease"));
    // Each step changes the preferences and so rebuilds the row, which brings the value and both
    // enabled states up to date.
    minus->setEnabled(look.canDecreaseFontScale);
    connect(minus, &QAbstractButton::clicked, this,
            [this] { settings_.update([](ReadingPreferences& p) { p.decreaseFontScale(); }); });
    controls_[u"aa.fontSize.decrease"_qs] = minus;
    auto* value = new TarviloLabel(look.fontSizeValue, TarviloTextStyle::bodyStrong, TarviloColorToken::text);
    value->setAlignment(Qt::AlignCenter);
    auto* plus = new TarviloIconButton(u"plus"_qs, qtTrId("aa.fontSize.increase"));
    plus->setEnabled(look.canIncreaseFontScale);
    connect(plus, &QAbstractButton::clicked, this,
            [this] { settings_.update([](ReadingPreferences& p) { p.increaseFontScale(); }); });
    controls_[u"aa.fontSize.increase"_qs] = plus;
    fontRow->addWidget(minus);
    fontRow->addWidget(value, 1);
    fontRow->addWidget(plus);
    section(u"aa.fontSize"_qs, fontRow);

    section(u"aa.readingMode"_qs,
            cardRow(look.readingModes, OptionCard::Style::compact, Qt::Horizontal, [this](std::size_t i) {
                settings_.update([&](ReadingPreferences& p) { p.readingMode = ReadingMode::allCases()[i]; });
            }));

    // Page modes are present only in mushaf mode, so this one test also decides whether the
    // editions are shown.
    if (!look.pageModes.empty()) {
        section(u"aa.pageMode"_qs,
                cardRow(look.pageModes, OptionCard::Style::compact, Qt::Horizontal, [this](std::size_t i) {
                    settings_.update(
                        [&](ReadingPreferences& p) { p.pageMode = PageDisplayMode::allCases()[i]; });
                }));
        // The scene is captured by value, so the handler keeps the download option this column was
        // built with, while the available editions are read at the time of the click.
        QBoxLayout* editions =
            cardRow(look.editions, OptionCard::Style::wide, Qt::Vertical, [this, look](std::size_t i) {
                const MushafEdition edition = MushafEdition::allCases()[i];
                // An available edition becomes the preference at once. A missing one leaves the
                // preference untouched here, and only madinah1441 can start its download, provided
                // the option has a start function and its state allows it.
                if (availableMushaf_.count(edition)) {
                    settings_.update([&](ReadingPreferences& p) { p.mushaf = edition; });
                } else if (look.download && edition == MushafEdition::madinah1441 && look.download->start &&
                           look.download->startsOnChoice()) {
                    look.download->start();
                }
            });
        if (look.download) {
            auto* status = new MushafDownloadStatusRow(*look.download);
            // The button is registered under the title key of its current action. value() throws
            // when there is none, so the row must have a button only while its scene has an
            // action.
            if (QAbstractButton* button = status->button()) {
                controls_[QString::fromLatin1(
                    MushafDownloadStatusRow::titleKey(status->currentScene().action.value()))] = button;
            }
            editions->addWidget(status);
        }
        section(u"aa.mushaf"_qs, editions);
    }
    if (look.translation) {
        switchRow(*look.translation, [this](bool on) {
            settings_.update([on](ReadingPreferences& p) { p.showsTranslationOnAyahTap = on; });
        });
    }
    if (look.memorization) {
        switchRow(*look.memorization, [this](bool on) {
            // The pointer is tested at the time of the click, since the row may have been built
            // while the mode still existed.
            if (!memorization_) {
                return;
            }
            if (on) {
                memorization_->enter();
            } else {
                memorization_->exit();
            }
        });
    }
    // This row is built in both reading modes, outside the mushaf-only group.
    switchRow(look.tajweed, [this](bool on) {
        // A disabled switch cannot be turned; the stored choice is kept for editions that can colour.
        if (tajweed_.switchIsEnabled()) {
            settings_.update([on](ReadingPreferences& p) { p.showsTajweed = on; });
        }
    });
    // Without a factory, or when it returns null, the legend is left out and the rest of the menu
    // is unaffected.
    if (look.showsLegend && legendFactory_) {
        if (QWidget* legend = legendFactory_()) {
            layout->addWidget(legend);
        }
    }
    // Takes up spare height when the viewport is taller than the content, so the sections stay
    // together at the top.
    layout->addStretch(1);
    return column;
}

} // namespace tarvilo
