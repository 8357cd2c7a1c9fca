#pragma once
// How the Options dialog binds a setting to the control that edits it.

#include <QString>

#include <optional>

class frmOptions;
class GlobalVariables;
class QPushButton;
class QWidget;
namespace settings::keys {
struct Setting;
} // namespace settings::keys

namespace options {

struct SettingBinding
{
    const settings::keys::Setting* setting;
    // The control that edits it; for a working colour, the colour list that chooses it.
    QWidget* (*control)(const frmOptions& dialog);
    // The Defaults button that resets it; none for the grid sample's sizes.
    QPushButton* frmOptions::*resetBy;
    // The text OK stores, read from the dialog (or, for a list never filled, from the block
    // it opened on); nothing leaves the stored text as it is.
    std::optional<QString> (*read)(const frmOptions& dialog, const GlobalVariables& opened);
    // Shows the setting's value in a block; a control set so runs its handler.
    void (*show)(frmOptions& dialog, const GlobalVariables& values);
};

} // namespace options
