#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace tarvilo {

class MotionPreference;
class SearchModel;
class SearchPanel;

/// Shows a main window's search panel over the window content exactly while the window's search model is
/// presented: the panel fades in and out over 0.15 s (at once when the desktop asks to reduce motion), gets
/// the keyboard focus when it appears, and gives it back to the widget that had it when it goes. A result the
/// panel opens hands its page to `onSelect`; the model closes right after.
class SearchPresenter : public QObject {
    Q_OBJECT
public:
    static constexpr int fadeMs = 150;

    /// `host` is the window content the panel covers; it and the model outlive the presenter.
    SearchPresenter(SearchModel& model, MotionPreference& motion, QWidget& host, QObject* parent = nullptr);
    ~SearchPresenter() override;

    /// Moves the window's reading position to an opened result's page; the model is closed after it.
    std::function<void(qint64 page)> onSelect;

    /// The panel while the model is presented (or fading out); null otherwise.
    SearchPanel* panel() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void presentedChanged();
    void show();
    void hide();

    SearchModel& model_;
    MotionPreference& motion_;
    QWidget& host_;
    QPointer<SearchPanel> panel_;
    QPointer<QWidget> focusBefore_;
};

} // namespace tarvilo
