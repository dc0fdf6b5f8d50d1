/*
 * Lays out the capsule's labels and chips once, then puts every later state into them through
 * setContent(). Clicks leave through the public callbacks, and the view changes no state of its
 * own in answer; it waits for the owner to set new content. The contentsApplied_ counter separates
 * the first application, which must run, from later ones that may be skipped as equal. Label
 * colours are stored in palettes and renewed on a theme change, while the capsule's colours are
 * read at each paint.
 */
#include "pagereader/MemorizationBarView.h"

#include "design/TarviloTheme.h"
#include "design/tokens/TarviloShadow.h"
#include "design/tokens/TarviloTextStyle.h"
#include "pagereader/MemorizationChip.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tarvilo {

MemorizationBarView::MemorizationBarView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(qtTrId("memorization.bar.label"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 12, 8);
    row->setSpacing(spacing);
    // Ties the bar to its layout's size hint, so it grows and shrinks as chips are shown or hidden
    // and texts change.
    row->setSizeConstraint(QLayout::SetFixedSize);

    auto* titleBlock = new QWidget(this);
    auto* column = new QVBoxLayout(titleBlock);
    column->setContentsMargins(8, 0, 0, 0);
    column->setSpacing(0);
    title_ = new QLabel(qtTrId("memorization.title"), titleBlock);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(TarviloTextStyle(TarviloTextStyle::label).format().font);
    progress_ = new QLabel(titleBlock);
    progress_->setTextFormat(Qt::PlainText);
    progress_->setFont(TarviloTextStyle(TarviloTextStyle::caption).format().font);
    column->addWidget(title_);
    column->addWidget(progress_);
    row->addWidget(titleBlock);

    revealNext_ =
        new MemorizationChip(MemorizationChip::Look::filled, qtTrId("memorization.revealNext"), {}, this);
    revealNext_->setToolTip(qtTrId("memorization.revealNext.help"));
    hideAll_ = new MemorizationChip(MemorizationChip::Look::filled, qtTrId("memorization.hideAll"), {}, this);
    hideAll_->setToolTip(qtTrId("memorization.hideAll.help"));
    hint_ = new MemorizationChip(MemorizationChip::Look::filled, qtTrId("memorization.hint"),
                                 u"checkmark.circle.fill"_qs, this);
    listen_ = new MemorizationChip(MemorizationChip::Look::filled, qtTrId("memorization.listen"),
                                   u"play.fill"_qs, this);
    listen_->setToolTip(qtTrId("memorization.listen.label"));
    repeat_ = new MemorizationChip(MemorizationChip::Look::filled, {}, {}, this);
    close_ = new MemorizationChip(MemorizationChip::Look::close, {}, {}, this);
    close_->setToolTip(qtTrId("memorization.close"));
    close_->setAccessibleName(qtTrId("memorization.close"));
    // The repeat chip is left out because its name changes with the content, and the close chip
    // because it has no text to take a name from.
    for (MemorizationChip* chip : {revealNext_, hideAll_, hint_, listen_}) {
        chip->setAccessibleName(chip->text());
    }
    for (MemorizationChip* chip : {revealNext_, hideAll_, hint_, listen_, repeat_, close_}) {
        row->addWidget(chip);
    }
    // The callbacks are looked up at click time, as the owner assigns them only after this
    // constructor has run. One that is not set is skipped.
    const auto call = [](const std::function<void()>& action) {
        if (action) {
            action();
        }
    };
    connect(revealNext_, &QAbstractButton::clicked, this, [this, call] { call(onRevealNext); });
    connect(hideAll_, &QAbstractButton::clicked, this, [this, call] { call(onHideAll); });
    connect(hint_, &QAbstractButton::clicked, this, [this, call] { call(onToggleHint); });
    connect(listen_, &QAbstractButton::clicked, this, [this, call] { call(onListen); });
    connect(repeat_, &QAbstractButton::clicked, this, [this, call] { call(onRepeat); });
    connect(close_, &QAbstractButton::clicked, this, [this, call] { call(onClose); });

    TarviloShadow::pop.applyTo(*this);
    // Applies the default content, which hides the listen and repeat chips until a content with
    // recitation comes. The counter goes from 0 to 1 here.
    setContent(content_);
    applyTheme();
}

void MemorizationBarView::setContent(const MemorizationBarContent& content) {
    // On the first call content_ already equals the default content, so equality alone would
    // wrongly skip it; the counter check lets it through.
    if (contentsApplied_ > 0 && content == content_) {
        return;
    }
    ++contentsApplied_;
    content_ = content;
    progress_->setText(content.progress);
    revealNext_->setEnabled(content.hasHiddenLine);
    // Covering needs at least one revealed line: with 0 of 10 revealed the chip is disabled, with
    // 1 of 10 it is enabled.
    hideAll_->setEnabled(content.revealedCount >= 1);
    hint_->setLook(content.showsHint ? MemorizationChip::Look::filled : MemorizationChip::Look::outlined,
                   content.showsHint ? u"checkmark.circle.fill"_qs : u"circle"_qs);
    // Must come before setChecked(), which Qt ignores on a button that is not checkable. A click
    // flips the checked state by itself, and setChecked() then brings it in line with the mode's
    // value.
    hint_->setCheckable(true);
    hint_->setChecked(content.showsHint);
    listen_->setVisible(content.canListen);
    listen_->setEnabled(content.hasHiddenLine);
    repeat_->setVisible(content.canListen);
    repeat_->setText(content.repeatTitle);
    repeat_->setToolTip(content.repeatLabel);
    repeat_->setAccessibleName(content.repeatLabel);
    repeat_->updateGeometry();
    // Takes the new size at once, after all texts and visibilities are set, so the capsule fits
    // the chips now shown.
    adjustSize();
}

// Only the two labels need this: they draw with their palette, so a colour has to be written into
// it again for each theme.
void MemorizationBarView::applyTheme() {
    const TarviloTheme theme = TarviloTheme::of(this);
    QPalette titlePalette = title_->palette();
    titlePalette.setColor(QPalette::WindowText, theme.color(TarviloColorToken::text));
    title_->setPalette(titlePalette);
    QPalette progressPalette = progress_->palette();
    progressPalette.setColor(QPalette::WindowText, theme.color(TarviloColorToken::textMuted));
    progress_->setPalette(progressPalette);
}

bool MemorizationBarView::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        applyTheme();
    }
    return QWidget::event(event);
}

void MemorizationBarView::paintEvent(QPaintEvent*) {
    const TarviloTheme theme = TarviloTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape(rect());
    // Half the height makes the ends half circles: a bar 48 high gets a radius of 24.
    const qreal radius = shape.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.color(TarviloColorToken::paperRaised));
    painter.drawRoundedRect(shape, radius, radius);
    painter.setPen(QPen(theme.color(TarviloColorToken::border), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1 wide pen is centred on its path, so the path moves in by 0.5 to keep the whole stroke
    // inside the widget. The radius shrinks equally: at 48 high the outline is 47 high with a
    // radius of 23.5, still a half circle.
    painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
}

} // namespace tarvilo
