#pragma once
// The main window's status panels, each declared once: its key, its tooltip (which assistive
// technology also reads as its description) and its width in pixels. The interpreter sets
// panels through its host and must not see the main window, so the panels live here, where
// both see them.

#include <QStringView>
#include <array>
#include <cstddef>

namespace shared {

// Left to right.
enum class StatusPanel { FileName, FeedRate, Dim, SpindleSpeed, SpindleDirection, Coolant, ProgressBar, Slider, ToolPosition };
inline constexpr int StatusPanelCount = int(StatusPanel::ToolPosition) + 1;

struct StatusPanelRow
{
    StatusPanel panel;
    QStringView key;
    QStringView toolTip;
    int width;
};

inline constexpr std::array<StatusPanelRow, StatusPanelCount> StatusPanels{{
    {StatusPanel::FileName, u"FileName", u"Current File Name", 96},
    {StatusPanel::FeedRate, u"FeedRate", u"FeedRate", 96},
    {StatusPanel::Dim, u"Dim", u"Measurment Unit", 30},
    {StatusPanel::SpindleSpeed, u"SpindleSpeed", u"Spindle Speed", 70},
    {StatusPanel::SpindleDirection, u"SpindleDirection", u"Spindle Direction", 40},
    {StatusPanel::Coolant, u"Coolant", u"Coolant", 106},
    {StatusPanel::ProgressBar, u"ProgressBar", u"Program Progress", 96},
    {StatusPanel::Slider, u"Slider", u"Simulation Speed", 96},
    {StatusPanel::ToolPosition, u"ToolPosition", u"Tool Position", 150},
}};

// A panel finds its row by its number.
static_assert([] {
    for (size_t i = 0; i < StatusPanels.size(); ++i)
        if (StatusPanels[i].panel != StatusPanel(i))
            return false;
    return true;
}());

constexpr const StatusPanelRow& PanelRow(StatusPanel panel)
{
    return StatusPanels[size_t(panel)];
}

} // namespace shared
