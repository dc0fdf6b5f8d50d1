#pragma once

#include <QProgressBar>
#include <optional>

namespace tarvilo {

/// The progress bar of a painted player scene as assistive technologies read it: a progress bar named
/// "player.progress" whose value is the fraction as a whole percentage in the interface's locale, while
/// the scene's widget paints it.
class PlayerSceneProgress : public QProgressBar {
    Q_OBJECT
public:
    explicit PlayerSceneProgress(QWidget* parent = nullptr);

    /// None reads as zero percent.
    void setFraction(std::optional<double> fraction);

    /// The fraction clamped to 0...1, 0 for none.
    static double clamped(std::optional<double> fraction);
    /// The fraction as a whole percentage in `locale`: "50%".
    static QString percentText(std::optional<double> fraction, const QLocale& locale);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
