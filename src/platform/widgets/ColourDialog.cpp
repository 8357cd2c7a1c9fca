/*
 * Opens the colour dialog on Color, or asks an installed handler instead, and changes Color only
 * when a colour comes back.
 */
#include "platform/widgets/ColourDialog.h"

#include "platform/Hook.h"
#include "platform/gui/WinColour.h"
#include "platform/widgets/ModalWindow.h"

#include <QColorDialog>

namespace platform {

namespace {
Hook<ColourDialogHandler>& handler()
{
    static Hook<ColourDialogHandler> h;
    return h;
}
} // namespace

ColourDialogHandler SetColourDialogHook(ColourDialogHandler h)
{
    return handler().exchange(std::move(h));
}

bool ColourDialog::ShowColor(QWidget* parent)
{
    std::optional<qint32> chosen;
    if (const ColourDialogHandler& h = handler().get()) {
        chosen = h(Color);
    } else if (!CancelledOffscreen("colour")) {
        QColorDialog dlg(FromWinRgb(Color), parent);
        dlg.setOption(QColorDialog::DontUseNativeDialog);
        if (dlg.exec() == QDialog::Accepted && dlg.selectedColor().isValid())
            chosen = ToWinRgb(dlg.selectedColor());
    }
    if (!chosen)
        return false;
    // Only the low 24 bits are kept, so an answer of 0x7F123456 is stored as 0x123456.
    Color = *chosen & 0xFFFFFF;
    return true;
}

} // namespace platform
