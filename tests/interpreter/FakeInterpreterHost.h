/*
 * Records every call the interpreter makes on its host, so tests can compare them with what a
 * block should produce. Panel writes go into a map keyed by panel and also into the ordered events
 * list as "Key=text". Run commands go to both calls and events, while highlighting goes only to
 * calls. AnimateToolPath copies the shared state's tool path, rapid flag and pass offsets at the
 * moment it is called. Two optional hooks let a test act in the middle of an animation or a tool
 * list request.
 */
#pragma once
// Stands in for the main window and the animation: records panel texts, run commands,
// notices, tool changes and every tool path handed over for animation.

#include "interpreter/InterpreterHost.h"
#include "shared/SharedState.h"

#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class FakeInterpreterHost : public InterpreterHost
{
public:
    explicit FakeInterpreterHost(SharedState& state) : state_(state) {}

    void SetPanelText(shared::StatusPanel panel, const QString& text) override
    {
        panels[panel] = text;
        events << shared::PanelRow(panel).key.toString() + u'=' + text;
    }
    void mnuRunPause_Click() override
    {
        calls << "Pause";
        events << "Pause";
    }
    void mnuRunStop_Click() override
    {
        calls << "Stop";
        events << "Stop";
        // Stop also zeroes the target and current points in the shared state, so tests can see how
        // a move or cycle carries on from (0, 0) after a stop arrives mid-block.
        state_.StopRequested = true;
        state_.Cnc.TargetX = state_.Cnc.TargetZ = state_.Cnc.CurrentX = state_.Cnc.CurrentZ = 0;
    }
    int GridRowCount() const override { return int(rows.size()); }
    // QStringList::value gives an empty string for a row outside the list instead of failing.
    QString GridRowText(int row) const override { return rows.value(row); }
    void HighLightExecutingLine(int row) override { calls << QStringLiteral("High %1").arg(row); }
    void RemoveHighLighting(int row) override { calls << QStringLiteral("Remove %1").arg(row); }
    void SetNoticeText(const QString& text) override { events << QStringLiteral("Text ") + text; }
    void ShowNotice(qint16 Modal, qint16 Interval) override
    {
        events << QStringLiteral("Show %1 %2").arg(Modal).arg(Interval);
    }
    void GetToolList() override
    {
        events << "GetToolList";
        if (onGetToolList)
            onGetToolList();
    }
    void ChangeTool(const QString& Path, qint16 Width, qint16 Height) override
    {
        events << QStringLiteral("ChangeTool %1 %2 %3").arg(Path).arg(Width).arg(Height);
    }
    void AnimateToolPath() override
    {
        // These are copies, so later moves that rewrite the state's path and flags leave each
        // recorded entry as it was.
        paths.push_back(state_.ToolPath);
        rapid.push_back(state_.IsRapid);
        offsets.push_back({state_.PassOffsetX, state_.PassOffsetZ});
        // The hook runs after the path is stored, so it can tell from paths.size() which leg or
        // arc is animating, e.g. stop on the second.
        if (onAnimate)
            onAnimate();
    }

    std::map<shared::StatusPanel, QString> panels;
    QStringList calls;
    // Panel writes ("Key=text"), notices, run commands and the tool change, in order.
    QStringList events;
    QStringList rows;
    std::vector<std::vector<ToolPathPoint>> paths;
    std::vector<bool> rapid;
    std::vector<std::pair<double, double>> offsets; // PassOffsetX, PassOffsetZ of each path
    std::function<void()> onAnimate;
    std::function<void()> onGetToolList;

private:
    // This is a reference: the fake must not outlive the SharedState it was built with.
    SharedState& state_;
};
