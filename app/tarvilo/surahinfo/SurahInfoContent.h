#pragma once

#include "localization/AppLanguage.h"
#include "reader/ReadingTextSize.h"
#include "reader/surah/SurahInfoDetail.h"

#include <QWidget>

class QLabel;
class QScrollArea;

namespace tarvilo {

class Clipboard;
class SurahInfoBodyView;

/// A loaded surah information sheet: a fixed header with the surah's Arabic and Latin names and a line of
/// facts, and under it a scrolling area with the introduction (or the missing message) and the attribution.
class SurahInfoContent : public QWidget {
    Q_OBJECT
public:
    static constexpr int headerSpacing = 8;
    static constexpr int headerPaddingH = 24;
    static constexpr int headerPaddingTop = 24;
    static constexpr int headerPaddingBottom = 16;
    static constexpr int bodySpacing = 16;
    static constexpr int bodyPadding = 24;
    static constexpr int missingSpacing = 12;

    /// Number, verse count (in the interface language's numbers), place of revelation and first page, the
    /// parts that exist, joined by "  ·  ".
    static QString facts(const SurahInfoDetail& detail, AppLanguage language);

    SurahInfoContent(SurahInfoDetail detail, ReadingTextSize textSize, AppLanguage uiLanguage,
                     Clipboard* clipboard = nullptr, QWidget* parent = nullptr);

    void setTextSize(ReadingTextSize textSize);
    const SurahInfoDetail& detail() const { return detail_; }

    QLabel* arabicName() const { return arabic_; }
    QLabel* simpleName() const { return simple_; }
    QLabel* factsLine() const { return facts_; }
    QScrollArea* scrollArea() const { return scroll_; }
    /// Null without an introduction.
    SurahInfoBodyView* body() const { return body_; }
    /// The missing message; null with an introduction.
    QWidget* missing() const { return missing_; }
    QLabel* attribution() const { return attribution_; }

private:
    SurahInfoDetail detail_;
    QLabel* arabic_ = nullptr;
    QLabel* simple_ = nullptr;
    QLabel* facts_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    SurahInfoBodyView* body_ = nullptr;
    QWidget* missing_ = nullptr;
    QLabel* attribution_ = nullptr;
};

} // namespace tarvilo
