#pragma once

#include "platform/Clipboard.h"

#include <QStringList>

namespace tarvilo::test {

/// A clipboard kept in memory that records every set.
class FakeClipboard : public Clipboard {
public:
    bool setText(const QString& text) override {
        sets.append(text);
        if (failsToSet) {
            return false;
        }
        text_ = text;
        return true;
    }
    QString text() const override { return text_; }

    /// Every text handed to setText, in order.
    QStringList sets;
    /// When true, setText records the text but reports failure and keeps the old content.
    bool failsToSet = false;

private:
    QString text_;
};

} // namespace tarvilo::test
