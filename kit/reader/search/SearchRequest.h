#pragma once

#include <QObject>
#include <functional>

namespace tarvilo {

/// What a main window offers the search command while search can be opened there: the window's own
/// open-search step. Published under `focusKey` in the window's focused values.
class SearchRequest : public QObject {
    Q_OBJECT

public:
    static constexpr const char* focusKey = "searchRequest";

    explicit SearchRequest(std::function<void()> open, QObject* parent = nullptr)
        : QObject(parent), open_(std::move(open)) {}

    void open() const {
        if (open_) {
            open_();
        }
    }

private:
    std::function<void()> open_;
};

} // namespace tarvilo
