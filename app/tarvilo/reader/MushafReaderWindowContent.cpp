/*
 * Builds one window's reading content and lays it out by hand, without a layout manager. The
 * position, the modes and the contents model last as long as the window, while the reader, the
 * contents panel and the memorization bar are made anew for each data generation, or give way to
 * the data panel when there is no data. Changes in the modes lead to `arrange`, which works out
 * visibility and geometry from the current state, and `publish` offers the models under their
 * focus keys.
 */
#include "reader/MushafReaderWindowContent.h"

#include "TarviloApp.h"
#include "data/MushafDataModel.h"
#include "data/MushafDataPanel.h"
#include "design/TarviloTheme.h"
#include "localization/MushafJuzLabel.h"
#include "localization/MushafSurahLabel.h"
#include "navigation/FocusedValues.h"
#include "navigation/TableOfContentsPanel.h"
#include "platform/QtClipboard.h"
#include "reader/FocusModeCommands.h"
#include "reader/FocusWindowChrome.h"
#include "reader/MemorizationBar.h"
#include "reader/MemorizationCommands.h"
#include "reader/MemorizationScene.h"
#include "reader/MushafReaderView.h"
#include "reader/ReadingSettings.h"
#include "reader/TableOfContentsModel.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/navigation/ReaderPosition.h"

#include <QGuiApplication>
#include <QPainter>

namespace tarvilo {

namespace {

// Added to the bar's height when the reader's height is worked out, so the bar never covers the
// page.
constexpr int barSpaceAbove = 4;
constexpr int barSpaceBelow = 12;

} // namespace

MushafReaderWindowContent::MushafReaderWindowContent(TarviloApp& app, FocusedValues& values, QWidget* parent)
    : QWidget(parent), app_(app), values_(&values), clipboard_(std::make_unique<QtClipboard>()) {
    const std::optional<MushafPageSource>& source = app.data().source();
    // Without data a fallback page count stands in until `rebuild` sets the real one.
    position_ = new ReaderPosition(LastReadStore(app.environment().defaults),
                                   source ? source->pageCount : MushafPageSource::fallbackPageCount, this);
    focus_ = new FocusMode(false, this);
    memorization_ = new MemorizationMode(this);
    toc_ = new TableOfContentsModel(this);
    scene_ = new MemorizationScene(*memorization_, source.has_value(), false,
                                   app.settings().preferences().readingMode, this);
    chrome_ = new FocusWindowChrome(false, this);

    connect(&app.data(), &MushafDataModel::generationChanged, this, &MushafReaderWindowContent::rebuild);
    connect(focus_, &FocusMode::isActiveChanged, this, [this] {
        chrome_->setFocused(focus_->isActive());
        arrange();
        // The background colour depends on focus mode, so a repaint is needed besides the new
        // arrangement.
        update();
    });
    connect(memorization_, &MemorizationMode::isActiveChanged, this, &MushafReaderWindowContent::arrange);
    connect(toc_, &TableOfContentsModel::isPresentedChanged, this, &MushafReaderWindowContent::arrange);
    connect(scene_, &MemorizationScene::publishedChanged, this, &MushafReaderWindowContent::publish);
    connect(&app.settings(), &ReadingSettings::preferencesChanged, this, [this] {
        scene_->setReadingMode(app_.settings().preferences().readingMode);
        applyTheme();
    });
    // Both run once by hand, since the signals above report only later changes.
    applyTheme();
    rebuild();
}

MushafReaderWindowContent::~MushafReaderWindowContent() {
    // The published objects belong to this window, so they are withdrawn before they go.
    if (values_) {
        values_->withdraw(TableOfContentsModel::focusKey);
        values_->withdraw(FocusModeCommands::focusKey);
        values_->withdraw(MemorizationCommands::focusKey);
    }
}

MushafReaderView* MushafReaderWindowContent::reader() const {
    return reader_;
}

MushafDataPanel* MushafReaderWindowContent::dataPanel() const {
    return dataPanel_;
}

TableOfContentsPanel* MushafReaderWindowContent::tableOfContentsPanel() const {
    return tocPanel_;
}

MemorizationBar* MushafReaderWindowContent::memorizationBar() const {
    return bar_;
}

void MushafReaderWindowContent::rebuild() {
    // These views were built for the previous source, so they go before the models take the new
    // one. Closing the contents or leaving a mode below can call `arrange` in the meantime, which
    // therefore checks that there is a reader.
    delete reader_.data();
    delete dataPanel_.data();
    delete tocPanel_.data();
    delete bar_.data();
    const std::optional<MushafPageSource>& source = app_.data().source();
    scene_->setHasData(source.has_value());
    toc_->close();
    if (!source) {
        // Without data the window leaves focus mode and memorization.
        focus_->exit();
        memorization_->exit();
        toc_->load(nullptr);
        dataPanel_ = new MushafDataPanel(&app_.data(), true, this);
        dataPanel_->show();
        // Needed here as well, so that focus mode is published as null while there is no data.
        publish();
        arrange();
        return;
    }
    position_->setPageCount(source->pageCount);
    toc_->load(source->store);
    reader_ = new MushafReaderView(app_.settings(), source, *position_, *focus_, *memorization_,
                                   app_.motion(), nullptr, this);
    reader_->setHeaderLabels([](qint64 juz) { return MushafJuzLabel::text(juz); },
                             MushafSurahLabel::prefix());
    reader_->setUiLayoutDirection(QGuiApplication::layoutDirection());
    reader_->setAyahMenu(AyahMenuActions::none(), {}, clipboard_.get());
    // Sets what the model holds now; the connection below brings only later changes. With the
    // reader as its context, the connection ends when the reader is deleted at the next rebuild.
    reader_->setContents(toc_->contents());
    connect(toc_, &TableOfContentsModel::contentsChanged, reader_,
            [this] { reader_->setContents(toc_->contents()); });
    tocPanel_ = new TableOfContentsPanel(*toc_, *position_, source->store, this);
    tocPanel_->setLayoutDirection(QGuiApplication::layoutDirection());
    // Neither the bar nor the contents panel is shown here; `arrange` decides that from the modes.
    bar_ = new MemorizationBar(*memorization_, std::nullopt, this);
    reader_->show();
    publish();
    arrange();
}

void MushafReaderWindowContent::applyTheme() {
    // A stored theme that is not known falls back to light.
    const TarviloTheme theme(TarviloThemeID::fromRawValue(app_.settings().preferences().theme.rawValue())
                                 .value_or(TarviloThemeID::light));
    // This runs on every change of preferences, so a theme that is already set is not set again.
    if (!TarviloTheme::isSetOn(*this) || TarviloTheme::of(this) != theme) {
        TarviloTheme::set(*this, theme);
    }
}

void MushafReaderWindowContent::publish() {
    if (!values_) {
        return;
    }
    const bool hasData = app_.data().source().has_value();
    // The contents model is published even without data, unlike focus mode.
    values_->publish(TableOfContentsModel::focusKey, toc_);
    values_->publish(FocusModeCommands::focusKey, hasData ? focus_ : nullptr);
    values_->publish(MemorizationCommands::focusKey, scene_->published());
}

void MushafReaderWindowContent::arrange() {
    const QRect area = rect();
    if (dataPanel_) {
        dataPanel_->setGeometry(area);
    }
    if (!reader_) {
        return;
    }
    // Focus mode hides the bar even while memorization goes on; the bar returns when focus mode
    // ends.
    const bool showsBar = memorization_->isActive() && !focus_->isActive();
    bar_->setVisible(showsBar);
    int readerHeight = area.height();
    if (showsBar) {
        const QSize barSize = bar_->sizeHint();
        // In an area 800 high with a bar of 48, the reader gets 800 - 64 = 736 and the bar runs
        // from 740 to 788, which leaves 12 below it.
        readerHeight -= barSize.height() + barSpaceAbove + barSpaceBelow;
        bar_->setGeometry((area.width() - barSize.width()) / 2, readerHeight + barSpaceAbove, barSize.width(),
                          barSize.height());
    }
    // Held at zero, because a window lower than the bar and its spaces would give a negative
    // height.
    reader_->setGeometry(0, 0, area.width(), std::max(0, readerHeight));
    const bool panelOpen = toc_->isPresented();
    tocPanel_->setVisible(panelOpen);
    // The panel lies over the reader and takes no width from it, so it has to be raised when open,
    // and the reader is told of it separately.
    tocPanel_->setGeometry(0, 0, TableOfContentsPanel::panelWidth, area.height());
    if (panelOpen) {
        tocPanel_->raise();
    }
    reader_->setNavigationPanelOpen(panelOpen);
}

void MushafReaderWindowContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Nothing else moves the children when the window changes size.
    arrange();
}

void MushafReaderWindowContent::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The desk shows around and behind the children in normal reading; focus mode uses the paper
    // colour instead.
    painter.fillRect(rect(), TarviloTheme::of(this).color(focus_->isActive() ? TarviloColorToken::paper
                                                                             : TarviloColorToken::desk));
}

} // namespace tarvilo
