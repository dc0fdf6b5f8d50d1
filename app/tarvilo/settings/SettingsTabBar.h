#pragma once

#include "design/TarviloTheme.h"
#include "settings/SettingsTab.h"

#include <QColor>
#include <QWidget>
#include <optional>
#include <vector>

class QAbstractButton;

namespace tarvilo {

/// The row of text tabs over the settings window: one button per tab in tab order, centred on the raised
/// paper colour. The selected tab reads in the text colour on a rounded pill of the border colour, the others
/// in the muted colour. Choosing a tab (pointer or keyboard) selects it and gives it the keyboard focus.
class SettingsTabBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 4;
    static constexpr int verticalInset = 12;
    static constexpr int labelHorizontalInset = 16;
    static constexpr int labelVerticalInset = 8;
    static constexpr qreal cornerRadius = 10;

    struct Tab {
        SettingsTab tab = SettingsTab::general;
        QString label;
        bool selected = false;
        QColor text;
        /// The pill behind the label; none for a tab that is not selected.
        std::optional<QColor> fill;
        bool operator==(const Tab&) const = default;
    };
    struct Scene {
        QColor background;
        std::vector<Tab> tabs;
        bool operator==(const Scene&) const = default;
    };
    static Scene scene(SettingsTab selection, const TarviloTheme& theme);

    explicit SettingsTabBar(SettingsTab selection, QWidget* parent = nullptr);

    SettingsTab selection() const { return selection_; }
    /// Shows `tab` as selected; emits nothing.
    void setSelection(SettingsTab tab);
    /// The tab that last had the keyboard focus by pointer or keyboard; none at first.
    const std::optional<SettingsTab>& focusedTab() const { return focusedTab_; }

    Scene currentScene() const;
    QAbstractButton* button(SettingsTab tab) const;

Q_SIGNALS:
    /// The user chose `tab`.
    void tabChosen(SettingsTab tab);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void choose(SettingsTab tab);
    void apply();

    SettingsTab selection_;
    std::optional<SettingsTab> focusedTab_;
    std::vector<QAbstractButton*> buttons_;
};

} // namespace tarvilo
