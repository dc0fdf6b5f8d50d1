/*
 * Keeps the panel's state behind setters that compare before they signal, and builds the index
 * away from the GUI thread. load() takes a number from loadGeneration_, runs the builder through
 * runner_ and posts the result back, where it is stored only if no later load() has raised the
 * number. A missing store takes a short way and clears the contents synchronously.
 */
#include "navigation/TableOfContentsModel.h"

#include "data/mushaf/MushafStore.h"

#include <QCoreApplication>
#include <QPointer>

namespace tarvilo {

const QString TableOfContentsModel::focusKey = QStringLiteral("tableOfContents");

TableOfContentsModel::TableOfContentsModel(QObject* parent)
    : TableOfContentsModel(
          [](MushafStore& store, const std::stop_token& stop) { return TableOfContents::load(store, stop); },
          parent) {}

TableOfContentsModel::TableOfContentsModel(Builder builder, QObject* parent)
    : QObject(parent), builder_(std::move(builder)) {}

TableOfContentsModel::~TableOfContentsModel() = default;

void TableOfContentsModel::setPresented(bool presented) {
    if (isPresented_ != presented) {
        isPresented_ = presented;
        Q_EMIT isPresentedChanged();
    }
}

void TableOfContentsModel::setTab(TableOfContentsTab tab) {
    if (tab_ != tab) {
        tab_ = tab;
        Q_EMIT tabChanged();
    }
}

void TableOfContentsModel::setQuery(const QString& query) {
    if (query_ != query) {
        query_ = query;
        Q_EMIT queryChanged();
    }
}

void TableOfContentsModel::setContents(std::optional<TableOfContents> contents) {
    if (contents_ != contents) {
        contents_ = std::move(contents);
        Q_EMIT contentsChanged();
    }
}

void TableOfContentsModel::toggle() {
    if (isPresented_) {
        close();
    } else {
        setPresented(true);
    }
}

void TableOfContentsModel::close() {
    setPresented(false);
    setQuery(QString());
}

void TableOfContentsModel::load(std::shared_ptr<MushafStore> store, std::function<void()> done) {
    // Raised for a missing store too, so that a build still running for an earlier store cannot
    // bring its contents back: if call 1 has a store and call 2 has none, build 1 ends with 1
    // against 2 and is dropped.
    const quint64 generation = ++loadGeneration_;
    if (!store) {
        setContents(std::nullopt);
        if (done) {
            done();
        }
        return;
    }
    QPointer<TableOfContentsModel> model(this);
    // The builder is copied into the task, so the worker needs nothing from the model, which may
    // be destroyed meanwhile.
    runner_(
        [model, generation, builder = builder_, store = std::move(store),
         done = std::move(done)](std::stop_token stop) mutable {
            std::optional<TableOfContents> built;
            try {
                built = builder(*store, stop);
            } catch (...) {
                // An exception of any kind ends here and becomes empty contents; it must not leave
                // the task.
                built.reset();
            }
            // The task lets go of the store before the result is posted, so this load no longer
            // holds it when done() runs.
            store.reset();
            if (stop.stop_requested()) {
                // The application quits: nothing is assigned.
                return;
            }
            // The application object outlives every model; the model itself is checked on the GUI thread.
            QObject* context = QCoreApplication::instance();
            if (context == nullptr) {
                return;
            }
            QMetaObject::invokeMethod(
                context,
                [model, generation, built = std::move(built), done = std::move(done)]() mutable {
                    if (!model) {
                        return;
                    }
                    if (model->loadGeneration_ == generation) {
                        model->setContents(std::move(built));
                    }
                    if (done) {
                        done();
                    }
                },
                Qt::QueuedConnection);
        });
}

} // namespace tarvilo
