#pragma once
// The fan chart of the forecast workbench: the forecast of GDP growth, inflation,
// unemployment and the trade balance with the spread that the estimated equations'
// residuals give it (median, 50 % and 90 % bands of the draws), for the user's
// assumptions and theories.

#include "model/session.h"
#include "model/simulation.h"

#include <QDialog>
#include <QImage>

class QLabel;

namespace vemla {

// The four fans side by side; titles[f] names figure f, years the three years.
QImage paintFanChart(const FanChart& fan, const QStringList& titles, const QStringList& years, QSize size);
// A round step for an axis near the rough one: 1, 2 or 5 times a power of ten.
double RoundStep(double rough);

class TextFile;

// The titles of the four target figures in the user's language.
QStringList TargetTitles(const TextFile& texts);

class FanWindow : public QDialog {
    Q_OBJECT
public:
    FanWindow(Session& session, QWidget* parent = nullptr);

    // Draws again from the model's current solution (500 draws, a fixed seed).
    void refresh();
    const FanChart& fan() const { return fan_; }
    QImage picture() const { return picture_; }

    // The fan of the model's forecast: the residual sizes from the regression listing
    // of the language in use (what it lacks goes to the sink), Draws draws with Seed.
    static FanChart forecastFan(const Session& session, MessageSink& sink);
    // A fan painted at the window's size with the model's years.
    static QImage paint(const Session& session, const FanChart& fan);

    static constexpr int Draws = 500;
    static constexpr std::uint64_t Seed = 20050403;
    static constexpr int PictureWidth = 880, PictureHeight = 260;

private:
    Session& session_;
    FanChart fan_;
    QImage picture_;
    QLabel* note_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* took_ = nullptr; // how long the last redraw took
};

} // namespace vemla
