#pragma once

#include "data/download/BackgroundWork.h"
#include "navigation/TableOfContentsTab.h"
#include "reader/navigation/TableOfContents.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tarvilo {

class MushafStore;

/// The state of one main window's table-of-contents panel: whether it is shown, which list it shows, the
/// filter text and the loaded surah and juz index. The window's root view creates one and keeps it for the
/// window's life, hands it to the panel and publishes it under `focusKey`, so the menu command toggles the
/// panel of the focused window. Nothing is persisted.
///
/// Lives on the GUI thread. Every setter signals only a real change. The index is built off the GUI thread,
/// on the background work the window hands it (so that quitting stops a build part way); of overlapping loads
/// only the latest call's result is kept.
class TableOfContentsModel : public QObject {
    Q_OBJECT

public:
    /// The key of the window's focused values under which the model is published.
    static const QString focusKey;

    /// Builds an index from a store, giving up once the token fires; the default is `TableOfContents::load`.
    /// Runs on a worker thread.
    using Builder = std::function<TableOfContents(MushafStore&, const std::stop_token&)>;

    explicit TableOfContentsModel(QObject* parent = nullptr);
    /// The same with the index built by `builder` (tests make builds block or fail).
    explicit TableOfContentsModel(Builder builder, QObject* parent = nullptr);
    ~TableOfContentsModel() override;

    bool isPresented() const { return isPresented_; }
    void setPresented(bool presented);
    TableOfContentsTab tab() const { return tab_; }
    void setTab(TableOfContentsTab tab);
    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    /// None while nothing is loaded or no store is open.
    const std::optional<TableOfContents>& contents() const { return contents_; }

    /// Closes an open panel and empties the filter; opens a closed one with the filter as it is. The tab and
    /// the contents are never touched.
    void toggle();
    /// Closes the panel and then empties the filter, the way every closing path does.
    void close();

    /// Where the index is built (the shared background work unless set).
    void setBackgroundRunner(BackgroundWork::Runner runner) { runner_ = std::move(runner); }

    /// Without a store the contents become none at once. Otherwise the index is built in the background
    /// (holding the store) and assigned on the GUI thread; a failed build gives none, a stopped one nothing.
    /// The previous contents stay until then. A call superseded by a later one before its build ends assigns
    /// nothing. `done`, when given, runs on the GUI thread once this call is over (assigned or superseded),
    /// unless the model is destroyed first or the application quits.
    void load(std::shared_ptr<MushafStore> store, std::function<void()> done = {});

Q_SIGNALS:
    void isPresentedChanged();
    void tabChanged();
    void queryChanged();
    void contentsChanged();

private:
    void setContents(std::optional<TableOfContents> contents);

    Builder builder_;
    BackgroundWork::Runner runner_ = BackgroundWork::runner();
    bool isPresented_ = false;
    TableOfContentsTab tab_ = TableOfContentsTab::surah;
    QString query_;
    std::optional<TableOfContents> contents_;
    quint64 loadGeneration_ = 0;
};

} // namespace tarvilo
