/*
 * Routes every modal show through one process-wide hook. While a handler is installed, ShowModal
 * calls it instead of running the window's own event loop, and SetModalHook swaps handlers and
 * returns the previous one.
 */
#include "platform/widgets/ModalWindow.h"

#include "platform/Hook.h"

#include <QDialog>
#include <QGuiApplication>

namespace platform {

namespace {
Hook<ModalHandler>& handler()
{
    static Hook<ModalHandler> h;
    return h;
}
} // namespace

void ShowModalForReal(QDialog& window)
{
    window.setWindowModality(Qt::ApplicationModal);
    window.exec();
}

void ShowModal(QDialog& window)
{
    if (handler().get()) {
        // The copy keeps the running function alive even if the handler calls SetModalHook and
        // replaces the stored one.
        const ModalHandler h = handler().get(); // a handler may replace itself
        h(window);
        return;
    }
    ShowModalForReal(window);
}

bool CancelledOffscreen(const char* dialog)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    qWarning("%s dialog without a handler on the offscreen platform: cancelled", dialog);
    return true;
}

ModalHandler SetModalHook(ModalHandler h)
{
    return handler().exchange(std::move(h));
}

} // namespace platform
