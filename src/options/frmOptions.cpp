// The Options dialog's frame: the band, the three pages and OK and Cancel; its opening, the
// page switch and Cancel. What the opening shows and OK saves is in frmOptions_settings.cpp.
#include "options/frmOptions.h"

#include "options/OptionsControls.h"
#include "platform/EventLoop.h"
#include "platform/Twips.h"
#include "platform/widgets/ColourDialog.h"
#include "platform/widgets/DrawnPictures.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/RichTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

using options::Button;

namespace {

// The window in pixels: a client area of 6705 x 7110 twips, the picture band on the left.
constexpr int ClientWidth = platform::TwipsToPixelsTruncated(6705);
constexpr int ClientHeight = platform::TwipsToPixelsTruncated(7110);

} // namespace

// ---------------------------------------------------------------------------------------
// The window

frmOptions::frmOptions(GlobalVariables& settings, platform::SettingsStore& store, platform::ColourDialog& com,
                       QString& tag, const ImageList& markers, QWidget* parent)
    : QDialog(parent), imglstDebug(markers), settings_(settings), store_(store), com_(com), tag_(tag)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(ClientWidth, ClientHeight);
    setModal(true);

    picBand = new QLabel(this);
    picBand->setObjectName(QStringLiteral("picBand"));
    picBand->setPixmap(platform::OptionsBandPicture());
    picBand->setGeometry(0, 0, platform::OptionsBandWidth, platform::OptionsBandHeight);

    cmdEditorCancel = Button(this, "cmdEditorCancel", QStringLiteral("&Cancel"));
    cmdOK = Button(this, "cmdOK", QStringLiteral("&OK"));
    cmdEditorCancel->setGeometry(6, ClientHeight - 33, 58, 25);
    cmdOK->setGeometry(68, ClientHeight - 33, 58, 25);
    // Not before the dialog is filled: an OK then would save empty lists.
    cmdOK->setEnabled(false);
    connect(cmdEditorCancel, &QPushButton::clicked, this, &frmOptions::cmdEditorCancel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);

    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    SSTab->setGeometry(platform::OptionsBandWidth + 4, 4, ClientWidth - platform::OptionsBandWidth - 8, ClientHeight - 8);
    SSTab->addTab(buildEditorPage(), QStringLiteral("Editor"));
    SSTab->addTab(buildDebugPage(), QStringLiteral("Debug"));
    SSTab->addTab(buildSimulationPage(), QStringLiteral("Simulation"));
    {
        const QSignalBlocker quiet(SSTab);
        SSTab->setCurrentIndex(0);
    }
    connect(SSTab, &QTabWidget::currentChanged, this, [this](int) { SSTab_Click(0); });

    // Tab walks each page as it reads: left to right, then down.
    const auto chain = [](std::initializer_list<QWidget*> controls) {
        for (auto it = controls.begin(); it + 1 != controls.end(); ++it)
            QWidget::setTabOrder(*it, *(it + 1));
    };
    chain({cmbEditorFonts, cmbEditorFontSize, chkEditorFontBold, cmbEditorColours, lblEditorColor, richSample,
           chkSplashScreen, chkOpenLastFile, chkAutoComplete, chkAutoReformat, cmdEditorDefault});
    chain({cmbDebugFonts, cmbDebugFontSize, cmbDebugColors, lblDebugColor, DebugSample, chkShowGrid, chkShowLineNumber,
           cmdDebugDefault});
    chain({lblWPColor, lblBackColor, lblEffectColor, cmdSimDefaults});
}

// ---------------------------------------------------------------------------------------
// Opening, the page switch and Cancel

void frmOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!opened_) {
        opened_ = true;
        Form_Resize();
    }
}

void frmOptions::Form_Resize()
{
    LoadWorkingColors();
    platform::DoEvents();
    InitOptions();
    cmbEditorColours->setCurrentIndex(0);
    cmbDebugColors->setCurrentIndex(0);
    cmdOK->setEnabled(true);
}

void frmOptions::LoadWorkingColors()
{
    Working = options::WorkingColorsOf(settings_);
}

void frmOptions::SSTab_Click(int /*PreviousTab*/)
{
    switch (SSTab->currentIndex()) {
    case 1:
        UpdateDebugSample();
        break;
    case 2:
        platform::DoEvents();
        DrawSimSample();
        break;
    default:
        break;
    }
}

void frmOptions::cmdEditorCancel_Click()
{
    QDialog::reject();
}

void frmOptions::reject()
{
    // The close box and Escape come here: nothing saved, the answer left empty.
    cmdEditorCancel_Click();
}

void frmOptions::pickColour(ColourSwatch* swatch)
{
    com_.Color = swatch->BackColor();
    if (com_.ShowColor(this))
        swatch->SetBackColor(com_.Color);
}
