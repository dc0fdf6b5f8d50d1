/*
 * Shows the tabs as a centred row of buttons and reports the user's choice. A static function
 * turns selection and theme into a scene, and apply() copies each entry of it into the matching
 * button, which paints from that copy. Selection changes and theme changes both go through
 * apply(). A click goes through choose(), which also moves the focus and emits the signal, while
 * setSelection() only changes what is shown.
 */
#include "settings/SettingsTabBar.h"

#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

namespace tarvilo {

namespace {

/// One tab of the bar, painted from its entry of the bar's scene.
class SettingsTabButton : public QAbstractButton {
public:
    SettingsTabButton(const QString& label, QWidget* parent) : QAbstractButton(parent) {
        setText(label);
        setAccessibleName(label);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setFont(TarviloTextStyle(TarviloTextStyle::label).format().font);
    }

    // Holds resolved colours, so it goes stale when the theme or selection changes; the bar's
    // apply() replaces it.
    SettingsTabBar::Tab look;

    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        // A label 50.2 wide gives 51 + 2 * 16 = 83.
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) +
                    2 * SettingsTabBar::labelHorizontalInset,
                static_cast<int>(std::ceil(TarviloTextStyle(TarviloTextStyle::label).format().linePitch())) +
                    2 * SettingsTabBar::labelVerticalInset};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = rect();
        if (look.fill) {
            TarviloShapePainter::fill(painter, shape, SettingsTabBar::cornerRadius, *look.fill);
        }
        if (hasFocus()) {
            QPen ring(TarviloTheme::of(this).color(TarviloColorToken::sage));
            ring.setStyle(Qt::DashLine);
            painter.setPen(ring);
            painter.setBrush(Qt::NoBrush);
            // Moved in by half a pixel so that the one-wide pen falls within the button's edge.
            painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), SettingsTabBar::cornerRadius,
                                    SettingsTabBar::cornerRadius);
        }
        painter.setPen(look.text);
        painter.drawText(shape, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

} // namespace

SettingsTabBar::Scene SettingsTabBar::scene(SettingsTab selection, const TarviloTheme& theme) {
    Scene scene;
    scene.background = theme.color(TarviloColorToken::paperRaised);
    // One entry per tab in list order, the same order as the buttons, since apply() pairs the two
    // by index.
    for (const SettingsTab tab : SettingsTab::allCases()) {
        const bool selected = tab == selection;
        scene.tabs.push_back({tab, qtTrId(tab.labelKey()), selected,
                              theme.color(selected ? TarviloColorToken::text : TarviloColorToken::textMuted),
                              selected ? std::optional<QColor>(theme.color(TarviloColorToken::border))
                                       : std::nullopt});
    }
    return scene;
}

SettingsTabBar::SettingsTabBar(SettingsTab selection, QWidget* parent) : QWidget(parent), selection_(selection) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, verticalInset, 0, verticalInset);
    row->setSpacing(spacing);
    row->addStretch(1);
    for (const SettingsTab tab : SettingsTab::allCases()) {
        auto* button = new SettingsTabButton(qtTrId(tab.labelKey()), this);
        connect(button, &QAbstractButton::clicked, this, [this, tab] { choose(tab); });
        buttons_.push_back(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Runs once all the buttons exist, to give them their first look before they are painted.
    apply();
}

void SettingsTabBar::setSelection(SettingsTab tab) {
    if (tab == selection_) {
        return;
    }
    selection_ = tab;
    apply();
}

SettingsTabBar::Scene SettingsTabBar::currentScene() const {
    return scene(selection_, TarviloTheme::of(this));
}

QAbstractButton* SettingsTabBar::button(SettingsTab tab) const {
    // The enum value is the index: sources is 2 and finds the third button.
    return buttons_.at(static_cast<std::size_t>(static_cast<SettingsTab::Value>(tab)));
}

// Selection and focus are settled before the signal, so a receiver finds the bar already showing
// the tab and holding the focus. Choosing the selected tab again still emits; SettingsRoot then
// keeps its view.
void SettingsTabBar::choose(SettingsTab tab) {
    setSelection(tab);
    focusedTab_ = tab;
    button(tab)->setFocus(Qt::OtherFocusReason);
    Q_EMIT tabChosen(tab);
}

void SettingsTabBar::apply() {
    const Scene look = currentScene();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // The cast holds because the constructor puts nothing but SettingsTabButton objects into
        // the list.
        auto* button = static_cast<SettingsTabButton*>(buttons_[i]);
        button->look = look.tabs[i];
        TarviloAccessibility::setSelected(*button, look.tabs[i].selected);
        button->update();
    }
    // The bar paints its own background, so it needs a repaint besides those of the buttons.
    update();
}

void SettingsTabBar::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), currentScene().background);
}

bool SettingsTabBar::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        // The buttons keep copies of the old theme's colours, and a repaint alone would show those
        // again.
        apply();
    }
    return QWidget::event(event);
}

} // namespace tarvilo
