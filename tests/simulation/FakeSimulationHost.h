#pragma once
// Stands in for the main window: keeps what was shown, answers the pause, slider and sound
// questions, and records refreshes, sleeps and yields in the order they happened.

#include "simulation/SimulationHost.h"

#include <QImage>
#include <QStringList>
#include <functional>

class FakeSimulationHost : public SimulationHost
{
public:
    void ShowSimulation(const QImage& buffer, const QRect& dirty) override
    {
        shownSize = buffer.size();
        dirtyRects.push_back(dirty);
        log << QStringLiteral("show");
    }
    bool IsRunPaused() const override { return stopEnabled && !pauseEnabled; }
    int SliderValue() const override { return slider; }
    bool PlaySoundChecked() const override { return soundChecked; }
    void PlaySound(const QString& file) override { sounds << file; }
    void DoEvents() override
    {
        log << QStringLiteral("events");
        if (onDoEvents)
            onDoEvents();
    }
    void SleepMs(int milliseconds) override { log << QStringLiteral("sleep %1").arg(milliseconds); }

    // The toolbar's "Pause" and "Stop": a run in progress.
    bool pauseEnabled = true;
    bool stopEnabled = true;
    int slider = 10;
    bool soundChecked = false;
    std::function<void()> onDoEvents;

    QStringList log;
    QStringList sounds; // the files handed to the player, in order
    std::vector<QRect> dirtyRects;
    QSize shownSize;
};
