/*
 * Lists the tafsir catalogue in a combo box and reports the id of a chosen row, while the box
 * itself goes back to the row that setContent() last selected.
 */
#include "study/TafsirPicker.h"

#include <QSignalBlocker>

namespace tarvilo {

std::optional<int> TafsirPicker::selectedRow(const TafsirPanelContent& content) {
    if (!content.selected) {
        return std::nullopt;
    }
    for (std::size_t row = 0; row < content.catalog.size(); ++row) {
        if (content.catalog[row].id == content.selected->id) {
            return static_cast<int>(row);
        }
    }
    return std::nullopt;
}

TafsirPicker::TafsirPicker(std::function<void(const QString&)> onChoose, QWidget* parent)
    : QComboBox(parent), onChoose_(std::move(onChoose)) {
    setAccessibleName(qtTrId("tadabbur.tafsir.book"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (row < 0 || static_cast<std::size_t>(row) >= ids_.size()) {
            return;
        }
        // Copied, since `onChoose_` may lead to setContent(), which clears `ids_`.
        const QString id = ids_[static_cast<std::size_t>(row)];
        {
            const QSignalBlocker blocker(this);
            // With row 0 loaded and row 2 picked, the box returns to 0 and the id of row 2 is
            // reported.
            setCurrentIndex(selected_.value_or(-1));
        }
        if (onChoose_) {
            onChoose_(id);
        }
    });
}

void TafsirPicker::setContent(const TafsirPanelContent& content) {
    const QSignalBlocker blocker(this);
    clear();
    ids_.clear();
    for (const TafsirInfo& info : content.catalog) {
        addItem(info.name);
        ids_.push_back(info.id);
    }
    selected_ = selectedRow(content);
    // Needed even for -1: adding the first item to an empty box makes it current.
    setCurrentIndex(selected_.value_or(-1));
}

} // namespace tarvilo
