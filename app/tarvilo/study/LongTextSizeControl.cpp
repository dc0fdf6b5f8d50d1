/*
 * Steps a reading text size down or up from two buttons and, if asked for, three shortcuts. Every
 * trigger goes through decrease() or increase() into change(), which stores the size, updates what
 * is enabled and then tells the owner. setSize() takes the other direction and leaves out the
 * callback, so an owner can pass a size in without hearing it back.
 */
#include "study/LongTextSizeControl.h"

#include "design/components/TarviloIconButton.h"

#include <QBoxLayout>
#include <QShortcut>

namespace tarvilo {

LongTextSizeControl::LongTextSizeControl(ReadingTextSize size, bool usesShortcuts, QWidget* parent)
    : QWidget(parent), size_(size), usesShortcuts_(usesShortcuts) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    decrease_ = new TarviloIconButton(u"textformat.size.smaller"_qs, qtTrId("aa.fontSize.decrease"), this);
    decrease_->setToolTip(qtTrId("aa.fontSize.decrease"));
    increase_ = new TarviloIconButton(u"textformat.size.larger"_qs, qtTrId("aa.fontSize.increase"), this);
    increase_->setToolTip(qtTrId("aa.fontSize.increase"));
    row->addWidget(decrease_, 0, Qt::AlignVCenter);
    row->addWidget(increase_, 0, Qt::AlignVCenter);
    connect(decrease_, &QAbstractButton::clicked, this, &LongTextSizeControl::decrease);
    connect(increase_, &QAbstractButton::clicked, this, &LongTextSizeControl::increase);
    if (usesShortcuts) {
        decreaseShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), this);
        increaseShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), this);
        // On many keyboards plus is Shift with the equals key, so this lets the same key enlarge
        // without Shift.
        equalsShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this);
        connect(decreaseShortcut_, &QShortcut::activated, this, &LongTextSizeControl::decrease);
        connect(increaseShortcut_, &QShortcut::activated, this, &LongTextSizeControl::increase);
        connect(equalsShortcut_, &QShortcut::activated, this, &LongTextSizeControl::increase);
    }
    refresh();
}

void LongTextSizeControl::setSize(ReadingTextSize size) {
    if (size != size_) {
        size_ = size;
        refresh();
    }
}

void LongTextSizeControl::decrease() {
    change(size_.smaller());
}

void LongTextSizeControl::increase() {
    change(size_.larger());
}

// An empty or unchanged size ends here, without a callback.
void LongTextSizeControl::change(std::optional<ReadingTextSize> size) {
    if (!size || *size == size_) {
        return;
    }
    size_ = *size;
    refresh();
    // Called last, so an owner that answers with setSize() of the same value changes nothing.
    if (onChange) {
        onChange(size_);
    }
}

void LongTextSizeControl::refresh() {
    decrease_->setEnabled(size_.canDecrease());
    increase_->setEnabled(size_.canIncrease());
    // Without this check the shortcut pointers would be used while null.
    if (usesShortcuts_) {
        decreaseShortcut_->setEnabled(size_.canDecrease());
        increaseShortcut_->setEnabled(size_.canIncrease());
        equalsShortcut_->setEnabled(size_.canIncrease());
    }
}

} // namespace tarvilo
