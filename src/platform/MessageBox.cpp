/*
 * Routes every message box to the installed handler. With no handler installed, it logs the
 * message and returns a fixed answer at once.
 */
#include "platform/MessageBox.h"

#include "platform/Hook.h"

#include <QDebug>

namespace platform {

namespace {
Hook<MsgBoxHandler>& handler()
{
    static Hook<MsgBoxHandler> h;
    return h;
}
} // namespace

int MsgBox(const QString& text, int flags, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? AppTitle : title;
    if (const MsgBoxHandler& h = handler().get())
        return h(text, flags, shownTitle);
    qWarning().noquote() << shownTitle + ": " + text;
    // The low four bits select the buttons. The value 35 is 32 + 3, and 3 (Yes/No/Cancel) is
    // answered with Cancel.
    return (flags & 0x0F) == 3 ? vbCancel : vbOK;
}

MsgBoxHandler SetMsgBoxHook(MsgBoxHandler h)
{
    return handler().exchange(std::move(h));
}

} // namespace platform
