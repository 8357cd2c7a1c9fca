#pragma once
// The status bar: the fixed-width panels of shared::StatusPanels, left to right, each with its
// text, painted by the bar itself and read to assistive technology as one child per panel.

#include "shared/StatusPanels.h"

#include <QRegion>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class QAccessibleInterface;

class PanelStatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit PanelStatusBar(QWidget* parent = nullptr);
    ~PanelStatusBar() override;

    static constexpr int PanelCount() { return shared::StatusPanelCount; }

    void SetPanelText(shared::StatusPanel panel, const QString& text);
    QString PanelText(shared::StatusPanel panel) const;
    // Left and width of a panel in the bar's own pixels.
    QRect PanelRect(shared::StatusPanel panel) const;

    QSize sizeHint() const override;

    // Holds back the repainting of changed panels until as many releases as holds; then
    // those panels repaint, and only they.
    void HoldPainting();
    void ReleasePainting();

    // What assistive technology reads for a panel: its text as the name, its tooltip as the
    // description.
    QAccessibleInterface* PanelInterface(shared::StatusPanel panel) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QString, shared::StatusPanelCount> texts_;
    int paintHolds_ = 0;
    QRegion held_;
    mutable std::vector<unsigned> panelIds_; // registered accessible interfaces, made on demand
};
