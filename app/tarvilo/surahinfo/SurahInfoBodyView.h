#pragma once

#include "data/surahinfo/SurahInfoBlock.h"
#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloColorToken.h"
#include "design/tokens/TarviloTextStyle.h"
#include "localization/AppLanguage.h"
#include "reader/ReadingTextSize.h"
#include "reader/surah/SurahInfoDetail.h"

#include <QWidget>
#include <optional>
#include <vector>

namespace tarvilo {

class Clipboard;
class TarviloSelectableText;

/// Draws rich-text blocks (paragraphs, headings, lists, quotes) of a surah introduction or a tafsir passage:
/// bold and italic runs, every stretch of Arabic script in the Quran label face at 1.25 times the text scale,
/// all of it at the reader's long-text size. Texts are only ever plain runs laid out with formats; each
/// block's text can be selected and copied as plain text. An introduction in another language than the
/// interface prefers gets a short note above it. Laid out left to right whatever the interface direction.
class SurahInfoBodyView : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 16;
    static constexpr int listSpacing = 12;
    static constexpr int markerSpacing = 8;
    static constexpr int headingPadding = 8;
    static constexpr int quoteSpacing = 12;
    static constexpr int quoteBarWidth = 3;
    static constexpr int quotePadding = 8;
    /// Arabic stretches are set this much larger than the text around them.
    static constexpr qreal arabicScaleFactor = 1.25;

    /// The key of the language note ("surahinfo.language.noteId" or "surahinfo.language.noteEn"); none when
    /// the text is in the language the interface prefers.
    static std::optional<const char*> noteKey(SurahInfoLanguage content, AppLanguage interface);
    /// The runs as one text, with the stretches that take a format of their own: the same at every size.
    struct StyledRuns {
        struct Stretch {
            int start = 0;
            int length = 0;
            bool isArabic = false;
            bool isBold = false;
            bool isItalic = false;
        };
        QString text;
        std::vector<Stretch> stretches;
    };
    /// The runs joined, their Arabic, bold and italic stretches found. Nothing is inserted between runs.
    static StyledRuns styledRuns(const std::vector<SurahInfoRun>& runs);
    /// Styled runs as a text in `style` at the text scale of `size`, the Arabic stretches in `arabic`.
    static TarviloTextBlock styledText(const StyledRuns& runs, TarviloTextStyle style, ReadingTextSize size,
                                       const QFont& arabic);
    /// The runs as one text in `style` at the text scale of `size`, with bold, italic and Arabic stretches as
    /// formats over it. Nothing is inserted between runs.
    static TarviloTextBlock styledText(const std::vector<SurahInfoRun>& runs, TarviloTextStyle style,
                                       ReadingTextSize size);
    /// The same with the face of Arabic stretches given (looking the Quran label face up is costly).
    static TarviloTextBlock styledText(const std::vector<SurahInfoRun>& runs, TarviloTextStyle style,
                                       ReadingTextSize size, const QFont& arabic);
    /// The face of Arabic stretches at `size`: the Quran label style at 1.25 times its scale.
    static QFont arabicFont(ReadingTextSize size);
    /// The text style of a heading: "heading" below level 3, "body-strong" from 3 on.
    static TarviloTextStyle headingStyle(int level);
    /// "1.", "2.", ... in an ordered list (counted from 1), "•" in an unordered one.
    static QString marker(bool isOrdered, int index);

    SurahInfoBodyView(SurahInfoDetail::Body content, AppLanguage uiLanguage, ReadingTextSize textSize,
                      Clipboard* clipboard = nullptr, QWidget* parent = nullptr);

    /// Sets every text again at the new size, in the same widgets.
    void setTextSize(ReadingTextSize textSize);
    const SurahInfoDetail::Body& content() const { return content_; }
    ReadingTextSize textSize() const { return textSize_; }

    /// The language note; null without one.
    QWidget* note() const { return note_; }
    /// Every selectable text, in reading order (list items and quotes included).
    const std::vector<TarviloSelectableText*>& texts() const { return texts_; }
    /// The markers of the lists, in order.
    std::vector<QString> markers() const;

private:
    void rebuild();
    QWidget* blockView(const SurahInfoBlock& block);
    TarviloSelectableText* longText(const std::vector<SurahInfoRun>& runs, TarviloTextStyle style,
                                    TarviloColorToken color);

    SurahInfoDetail::Body content_;
    AppLanguage uiLanguage_;
    ReadingTextSize textSize_;
    Clipboard* clipboard_;
    QWidget* note_ = nullptr;
    /// What each text shows, to set it again at another size without looking for its stretches again.
    struct Source {
        StyledRuns runs;
        TarviloTextStyle style = TarviloTextStyle::body;
    };
    std::vector<TarviloSelectableText*> texts_;
    std::vector<Source> sources_;
    std::vector<QWidget*> markers_;
    QFont arabic_;
};

} // namespace tarvilo
