#pragma once

#include "platform/Clipboard.h"

#include <QStringList>
#include <vector>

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

    bool setImages(const std::vector<QByteArray>& pngs, const QString& baseName) override {
        imageSets.push_back(pngs);
        imageBaseNames.append(baseName);
        if (failsToSet) {
            return false;
        }
        images_ = pngs;
        return true;
    }
    std::vector<QByteArray> images() const override { return images_; }

    /// Every text handed to setText, in order.
    QStringList sets;
    /// Every image list handed to setImages, in order, with its base name.
    std::vector<std::vector<QByteArray>> imageSets;
    QStringList imageBaseNames;
    /// When true, setText and setImages record the text but reports failure and keeps the old content.
    bool failsToSet = false;

private:
    QString text_;
    std::vector<QByteArray> images_;
};

} // namespace tarvilo::test
