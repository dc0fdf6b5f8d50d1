#pragma once

#include "reader/tafsir/TafsirPanelContent.h"

#include <QComboBox>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tarvilo {

/// The tafsir picker of the tafsir tab and the wide sheet: each tafsir's name, in catalogue order, standing
/// for its id. It keeps no choice of its own: a choice goes to `onChoose` and the picker goes on showing the
/// loaded tafsir until the reload brings another.
class TafsirPicker : public QComboBox {
    Q_OBJECT
public:
    /// The row of the content's selected tafsir (none without a selection).
    static std::optional<int> selectedRow(const TafsirPanelContent& content);

    explicit TafsirPicker(std::function<void(const QString&)> onChoose, QWidget* parent = nullptr);

    /// Lists the content's catalogue and shows its selected tafsir, without calling `onChoose`.
    void setContent(const TafsirPanelContent& content);

private:
    std::function<void(const QString&)> onChoose_;
    std::vector<QString> ids_;
    std::optional<int> selected_;
};

} // namespace tarvilo
