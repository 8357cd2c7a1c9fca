// The status bar through the real window: its nine panels, the progress bar and speed slider
// in theirs, and the slider on the keyboard.
#include "FrameFixture.h"

#include "mainwindow/PanelStatusBar.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProgressBar>
#include <QSlider>
#include <QToolTip>

namespace {

using shared::StatusPanel;

// True when a host's SetPanelText takes a QString as the panel. It is used below to prove panels
// can be named only by StatusPanel.
template <typename Host>
concept NamesPanelsByText = requires(Host& host) { host.SetPanelText(QString(), QString()); };

} // namespace

TEST_F(Frame, ProgressBarAndSliderSitInTheirPanelsAndFollowTheStatusBar)
{
    Start();
    SetInnerSize(900, 600);
    // The controls are placed on a paint, so the test paints before checking where they sit.
    Repaint();
    frmMain& w = *window;
    ASSERT_TRUE(w.StatusControlsPlaced);
    for (auto [control, key] : {std::pair<QWidget*, StatusPanel>{w.ProgressBar, StatusPanel::ProgressBar},
                                {w.Slider, StatusPanel::Slider}}) {
        const QRect panel = w.StatusBar->PanelRect(key);
        // Each control sits 5 pixels inside its panel on either side and 6 below the bar's top, 17
        // high, so a 96-wide panel gives an 86-wide control.
        EXPECT_EQ(control->geometry(), QRect(w.StatusBar->x() + panel.left() + 5, w.StatusBar->y() + 6,
                                             panel.width() - 10, 17))
            << shared::PanelRow(key).key.toString().toStdString();
        EXPECT_TRUE(control->isVisible());
    }

    // Hiding the status bar lets the editor reach the bottom at 600. The controls hide only at the
    // next paint.
    w.mnuViewStatusBar_Click();
    EXPECT_TRUE(w.StatusBar->isHidden());
    EXPECT_EQ(w.TextEditor->y() + w.TextEditor->height(), 600);
    Repaint();
    EXPECT_TRUE(w.Slider->isHidden());
    EXPECT_TRUE(w.ProgressBar->isHidden());

    w.mnuViewStatusBar_Click();
    Repaint();
    EXPECT_FALSE(w.Slider->isHidden());
    EXPECT_FALSE(w.ProgressBar->isHidden());
    EXPECT_EQ(w.TextEditor->y() + w.TextEditor->height(), w.StatusBar->y());
    EXPECT_EQ(ViewWrites().back(), (W{"ViewOptions", "StatusBar", "True"}));
}

TEST_F(Frame, StatusBarHasTheNinePanels)
{
    Start();
    struct P { const char* key; const char* tip; int width; };
    const P expected[] = {{"FileName", "Current File Name", 96}, {"FeedRate", "FeedRate", 96},
                          {"Dim", "Measurment Unit", 30},        {"SpindleSpeed", "Spindle Speed", 70},
                          {"SpindleDirection", "Spindle Direction", 40}, {"Coolant", "Coolant", 106},
                          {"ProgressBar", "Program Progress", 96}, {"Slider", "Simulation Speed", 96},
                          {"ToolPosition", "Tool Position", 150}};
    ASSERT_EQ(window->StatusBar->PanelCount(), 9);
    // Each panel must start right of the previous panel's right edge, so the panels come in order
    // without overlapping.
    int left = -1;
    for (int i = 0; i < 9; ++i) {
        const StatusPanel panel = StatusPanel(i);
        EXPECT_EQ(shared::PanelRow(panel).key, QString::fromLatin1(expected[i].key));
        const QRect r = window->StatusBar->PanelRect(panel);
        // A ToolTip help event at the panel's centre brings up the tip the status bar shows there.
        QHelpEvent hover(QEvent::ToolTip, r.center(), window->StatusBar->mapToGlobal(r.center()));
        QApplication::sendEvent(window->StatusBar, &hover);
        EXPECT_EQ(QToolTip::text(), expected[i].tip);
        EXPECT_EQ(r.width(), expected[i].width);
        EXPECT_GT(r.left(), left);
        left = r.right();
    }
    window->SetPanelText(StatusPanel::FeedRate, "F0.2");
    EXPECT_EQ(window->PanelText(StatusPanel::FeedRate), "F0.2");
    // A panel is named by its type: a key spelled as a text no longer compiles.
    static_assert(!NamesPanelsByText<frmMain>);
    static_assert(!NamesPanelsByText<InterpreterHost>);
    // The speed slider runs from -10 to 10, with the arrow keys moving 1 and the Page keys moving
    // 5.
    EXPECT_EQ(window->Slider->minimum(), -10);
    EXPECT_EQ(window->Slider->maximum(), 10);
    EXPECT_EQ(window->Slider->singleStep(), 1);
    EXPECT_EQ(window->Slider->pageStep(), 5);
    window->Slider->setValue(-7);
    EXPECT_EQ(window->SliderValue(), -7);
}

TEST_F(Frame, TheSpeedSliderTakesTheKeyboardWhenClicked)
{
    Start();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window.get());
    Repaint();
    QSlider* s = window->Slider;
    ASSERT_FALSE(s->isHidden());
    s->setValue(0);
    // The handle stands in the middle at 0: a click there moves nothing but the focus.
    QTest::mouseClick(s, Qt::LeftButton, {}, s->rect().center());
    ASSERT_TRUE(s->hasFocus());
    ASSERT_EQ(s->value(), 0);
    // Page Up from 1 gives 6, then stops at 10 instead of 11, and Home jumps to the minimum of
    // -10.
    const struct { Qt::Key key; int value; } keys[] = {
        {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_PageUp, 6}, {Qt::Key_PageUp, 10},
        {Qt::Key_PageDown, 5}, {Qt::Key_Home, -10},
    };
    for (const auto& k : keys) {
        QTest::keyClick(s, k.key);
        EXPECT_EQ(window->SliderValue(), k.value) << k.key;
    }
}
