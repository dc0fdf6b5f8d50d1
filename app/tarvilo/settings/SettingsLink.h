#pragma once

#include "design/tokens/TarviloTextStyle.h"

#include <QAbstractButton>
#include <QUrl>
#include <optional>

namespace tarvilo {

class UrlOpener;

/// A link in a settings tab: its title underlined in the sage ink colour; a click hands its address to the
/// desktop. Presented as a link named by its title.
class SettingsLink : public QAbstractButton {
    Q_OBJECT

public:
    SettingsLink(QUrl url, const QString& title, UrlOpener& opener,
                 TarviloTextStyle style = TarviloTextStyle::caption, QWidget* parent = nullptr);

    /// The web address `text` names: an http or https address with a host; none for anything else.
    static std::optional<QUrl> address(const QString& text);

    const QUrl& url() const { return url_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont linkFont() const;

    QUrl url_;
    TarviloTextStyle style_;
    UrlOpener& opener_;
};

} // namespace tarvilo
