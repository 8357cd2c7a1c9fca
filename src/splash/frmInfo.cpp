/*
 * Builds the notice window: a fixed-size pale yellow box with one label, placed on its first
 * showing near the lower right of the owner's screen. From there a two-second timer, and a left
 * click released on the label, both call Form_Click. Sizes and positions are given in twips and
 * turned into pixels.
 */
#include "splash/frmInfo.h"

#include "platform/VbNumbers.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int WidthTwips = 6120;
constexpr int HeightTwips = 780;
} // namespace

namespace splash {

QPoint NoticePositionTwips(int screenWidthTwips, int screenHeightTwips, int windowWidthTwips)
{
    // Example: a screen of 19200 x 10800 twips and a window of 6120 gives (12980, 8640); a height
    // whose four fifths do not fit an Int32 puts the top at 0.
    const double top = double(screenHeightTwips) * 0.8;
    return {screenWidthTwips - windowWidthTwips - 100, platform::vb::ToInt32(top).value_or(0)};
}

} // namespace splash

frmInfo::frmInfo(QWidget* parent) : FadingWindow(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setFixedSize(platform::TwipsToPixelsTruncated(WidthTwips), platform::TwipsToPixelsTruncated(HeightTwips));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(pal);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    const auto px = platform::TwipsToPixelsTruncated;
    lblInfo->setGeometry(px(120), px(240), px(5655), px(375));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(12);
    lblInfo->setFont(font);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblInfo->installEventFilter(this);

    Timer4 = new QTimer(this);
    // A coarse timer may end a hold up to 5 % early.
    Timer4->setTimerType(Qt::PreciseTimer);
    Timer4->setInterval(2000);
    connect(Timer4, &QTimer::timeout, this, &frmInfo::Timer4_Timer);

    SetTakesFocus(false);
    Form_Load();
}

void frmInfo::SetTakesFocus(bool takesFocus)
{
    // The attribute keeps showing from activating the window, and the flag keeps it from taking
    // focus later.
    setAttribute(Qt::WA_ShowWithoutActivating, !takesFocus);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, !takesFocus);
}

void frmInfo::showEvent(QShowEvent* event)
{
    FadingWindow::showEvent(event);
    // Only the first showing places the window and starts the hold timer; later show events leave
    // both alone.
    if (!placed_) {
        placed_ = true;
        Form_Resize();
    }
}

void frmInfo::Form_Resize()
{
    // On the screen that shows the owner, in its own coordinates.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024 x 768 screen at the origin is assumed.
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QPoint twips = splash::NoticePositionTwips(platform::PixelsToTwips(s.width()),
                                                     platform::PixelsToTwips(s.height()), WidthTwips);
    // The screen's own left and top are added because its geometry lies in desktop coordinates.
    move(s.left() + platform::TwipsToPixelsHalfEven(twips.x()), s.top() + platform::TwipsToPixelsHalfEven(twips.y()));
    Timer4->start();
}

void frmInfo::Timer4_Timer()
{
    // As a click, and it stays on: later ticks change nothing until the window closes.
    Form_Click();
}

void frmInfo::lblInfo_Click()
{
    Form_Click();
}

bool frmInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblInfo && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && lblInfo->rect().contains(me->position().toPoint()))
            lblInfo_Click();
        // Every release on the label is consumed, a click or not, so the base filter never sees
        // one.
        return true;
    }
    return FadingWindow::eventFilter(watched, event);
}
