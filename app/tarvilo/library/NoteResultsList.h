#pragma once

#include "library/NoteListView.h"

#include <QAbstractScrollArea>
#include <map>

namespace tarvilo {

/// The result rows of the note list in a scroll area: all rows' heights are known (measured once per note
/// and width), but only the rows in view exist as widgets, so a change of the results costs the filter and
/// the rows on screen. Rows are separated by dividers inside one rounded, outlined frame.
class NoteResultsList : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int cornerRadius = 10;
    static constexpr int rowPaddingX = 16;
    static constexpr int rowPaddingY = 12;
    static constexpr int lineSpacing = 4;
    static constexpr int maxTextLines = 3;

    NoteResultsList(std::shared_ptr<MushafStore> store, std::function<void(const AyahNote&)> onOpen,
                    QWidget* parent = nullptr);

    void setResults(std::vector<AyahNote> results);
    const std::vector<AyahNote>& results() const { return results_; }

    /// The height of the row of `note` laid out `width` wide (the reference line, up to three lines of text,
    /// the tags line); needs no store.
    static qreal rowHeight(const AyahNote& note, qreal width);
    /// The top of each row (after the dividers before it) and the total height.
    struct Geometry {
        std::vector<qreal> tops;
        std::vector<qreal> heights;
        qreal total = 0;
    };
    const Geometry& geometry() const { return geometry_; }
    /// The row widgets that exist now (the rows in view), by result index.
    std::map<std::size_t, QWidget*> rowWidgets() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Measures the rows and lays out the geometry and the scroll range, then places the rows in view.
    void relayout();
    /// The geometry and the scroll range of the results, without placing rows.
    void measure();
    /// Makes, moves and drops the row widgets for the rows in view at the current offset.
    void placeRows();

    std::shared_ptr<MushafStore> store_;
    std::function<void(const AyahNote&)> onOpen_;
    std::vector<AyahNote> results_;
    Geometry geometry_;
    /// Heights already worked out, by note id: kept while the note and the width stay the same.
    struct Measured {
        QString text;
        bool hasTags = false;
        qreal width = -1;
        qreal height = 0;
    };
    std::map<qint64, Measured> measured_;
    std::map<std::size_t, QWidget*> rows_;
    QWidget* frame_ = nullptr;
};

} // namespace tarvilo
