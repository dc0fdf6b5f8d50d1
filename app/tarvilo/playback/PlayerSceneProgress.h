#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>
#include <optional>

namespace tarvilo {

/// The progress bar of a painted player scene as assistive technologies read it: a progress bar named
/// "player.progress" whose value reads as the fraction in whole percent in the interface's locale ("50%"),
/// while the scene's widget paints it.
class PlayerSceneProgress : public QWidget {
    Q_OBJECT
public:
    explicit PlayerSceneProgress(QWidget* parent = nullptr);

    /// None reads as zero percent.
    void setFraction(std::optional<double> fraction);
    /// The fraction clamped to 0...1, 0 for none.
    double fraction() const { return fraction_; }
    /// The value as read out.
    const QString& valueText() const { return valueText_; }

    /// The fraction clamped to 0...1, 0 for none.
    static double clamped(std::optional<double> fraction);
    /// The fraction as a whole percentage in `locale`: "50%".
    static QString percentText(std::optional<double> fraction, const QLocale& locale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_ = 0;
    QString valueText_;
};

} // namespace tarvilo
