// The status bar: its nine panels, and the progress bar and speed slider laid over two of them.
#include "mainwindow/frmMain.h"

#include "mainwindow/PanelStatusBar.h"

#include <QProgressBar>
#include <QSlider>

using shared::StatusPanel;

void frmMain::buildStatusBar()
{
    StatusBar = new PanelStatusBar(Client);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));

    // Children of the window, not of the bar: they are fitted over their panels at repaint.
    ProgressBar = new QProgressBar(Client);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setToolTip(shared::PanelRow(StatusPanel::ProgressBar).toolTip.toString());

    Slider = new QSlider(Qt::Horizontal, Client);
    Slider->setObjectName(QStringLiteral("Slider"));
    Slider->setRange(-10, 10);
    Slider->setSingleStep(1);
    Slider->setPageStep(5);
    Slider->setValue(0);
    Slider->setToolTip(shared::PanelRow(StatusPanel::Slider).toolTip.toString());
    // A click gives it the keyboard: arrows step by 1, page keys by 5.
    Slider->setFocusPolicy(Qt::ClickFocus);
}

void frmMain::SetPanelText(StatusPanel panel, const QString& text)
{
    StatusBar->SetPanelText(panel, text);
}

QString frmMain::PanelText(StatusPanel panel) const
{
    return StatusBar->PanelText(panel);
}

int frmMain::SliderValue() const
{
    return Slider->value();
}
