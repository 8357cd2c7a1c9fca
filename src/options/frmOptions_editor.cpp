// The Editor page: the editor's font, its four colours with their rich-text sample, and the
// general options.
#include "options/frmOptions.h"

#include "options/OptionsControls.h"
#include "platform/EventLoop.h"
#include "platform/VbNumbers.h"
#include "platform/widgets/RichTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using options::Button;
using options::CheckBox;
using options::FontFrame;
using options::PickList;

// Builds the Editor page and keeps its rich-text sample in step with the chosen font, size, bold
// and four colours. A font, size or bold change goes to the whole sample: all of it is selected,
// the selection's attribute is set and the selection is cleared. The colours live in Working, and
// UpdateEditorSample repaints the background and the coloured ranges from them. The swatch shows
// the colour of the entry chosen in cmbEditorColours, and a pick writes back to that entry's
// working colour. Nothing here reaches the settings store; OK reads Working and the controls.
QWidget* frmOptions::buildEditorPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    QGridLayout* fontGrid = nullptr;
    // FontFrame hands the two lists and fontGrid back through its last three arguments. The bold
    // box then goes into that grid at row 1, column 2.
    QGroupBox* font = FontFrame(page, {"Label1", "cmbEditorFonts", "Label2", "cmbEditorFontSize"}, cmbEditorFonts,
                                cmbEditorFontSize, fontGrid);
    chkEditorFontBold = CheckBox(font, "chkEditorFontBold", QStringLiteral("Bold"));
    fontGrid->addWidget(chkEditorFontBold, 1, 2);

    auto* colours = new QGroupBox(QStringLiteral("Coding Colours"), page);
    auto* colourRow = new QHBoxLayout(colours);
    QStringList entries;
    // The entries follow EditorColourEntries in order, so EditorColourFor can match the chosen
    // text exactly.
    for (const options::ColourEntry& e : options::EditorColourEntries)
        entries << QLatin1String(e.text);
    cmbEditorColours = PickList(colours, "cmbEditorColours", entries);
    lblEditorColor = new ColourSwatch(colours);
    lblEditorColor->setObjectName(QStringLiteral("lblEditorColor"));
    colourRow->addWidget(cmbEditorColours, 1);
    colourRow->addWidget(lblEditorColor);

    auto* sample = new QGroupBox(QStringLiteral("Sample"), page);
    auto* sampleBox = new QVBoxLayout(sample);
    richSample = new RichTextBox(sample);
    richSample->setObjectName(QStringLiteral("richSample"));
    richSample->SetLocked(true); // a typed sample would no longer match its coloured ranges
    richSample->setLineWrapMode(QTextEdit::NoWrap);
    sampleBox->addWidget(richSample);

    auto* others = new QGroupBox(QStringLiteral("Others"), page);
    auto* othersGrid = new QGridLayout(others);
    chkAutoComplete = CheckBox(others, "chkAutoComplete", QStringLiteral("&Auto Complete"));
    chkAutoReformat = CheckBox(others, "chkAutoReformat", QStringLiteral("Auto Reformat"));
    chkSplashScreen = CheckBox(others, "chkSplashScreen", QStringLiteral("Show Splash Screen"));
    chkOpenLastFile = CheckBox(others, "chkOpenLastFile", QStringLiteral("Open Last File On Startup "));
    othersGrid->addWidget(chkSplashScreen, 0, 0);
    othersGrid->addWidget(chkOpenLastFile, 1, 0);
    othersGrid->addWidget(chkAutoComplete, 2, 0);
    othersGrid->addWidget(chkAutoReformat, 3, 0);

    cmdEditorDefault = Button(page, "cmdEditorDefault", QStringLiteral("&Editor's Defaults"));
    cmdEditorDefault->setToolTip(QStringLiteral("Click here to Restore Default Values"));

    layout->addWidget(font);
    layout->addWidget(colours);
    layout->addWidget(sample, 1);
    layout->addWidget(others);
    layout->addWidget(cmdEditorDefault, 0, Qt::AlignRight);

    connect(chkEditorFontBold, &QCheckBox::toggled, this, &frmOptions::chkEditorFontBold_Click);
    // An index of -1 means the list holds no choice, and it is not passed on.
    connect(cmbEditorFonts, &QComboBox::currentIndexChanged, this, [this](int i) { if (i >= 0) cmbEditorFonts_Click(); });
    connect(cmbEditorFontSize, &QComboBox::currentIndexChanged, this, [this](int i) { if (i >= 0) cmbEditorFontSize_Click(); });
    connect(cmbEditorColours, &QComboBox::currentIndexChanged, this, [this](int i) { if (i >= 0) cmbEditorColours_Click(); });
    connect(lblEditorColor, &ColourSwatch::Click, this, &frmOptions::lblEditorColor_Click);
    connect(cmdEditorDefault, &QPushButton::clicked, this, &frmOptions::cmdEditorDefault_Click);
    return page;
}

void frmOptions::UpdateEditorSample()
{
    // The background colours the whole box; the ranges below colour only the text.
    richSample->SetBackColor(Working.EditorBackColor);
    // The ranges come in painting order, so where two overlap the later one wins.
    for (const options::ColourRange& r : options::EditorSampleRanges(Working)) {
        richSample->Select(r.start, r.length);
        richSample->SetSelColor(r.colour);
    }
    // The selection is collapsed to the start, leaving no text highlighted in the sample.
    richSample->Select(0, 0);
}

void frmOptions::chkEditorFontBold_Click()
{
    richSample->Select(0, richSample->TextLength());
    richSample->SetSelBold(chkEditorFontBold->isChecked());
    richSample->Select(0, 0);
    // Pending events run here so the sample repaints before the handler returns.
    platform::DoEvents();
}

void frmOptions::cmbEditorFonts_Click()
{
    richSample->Select(0, richSample->TextLength());
    richSample->SetSelFontName(cmbEditorFonts->currentText());
    richSample->Select(0, 0);
    platform::DoEvents();
}

void frmOptions::cmbEditorFontSize_Click()
{
    richSample->Select(0, richSample->TextLength());
    // A size that does not parse is passed on as 0.
    richSample->SetSelFontSize(platform::vb::ParseNumber(cmbEditorFontSize->currentText()).value_or(0));
    richSample->Select(0, 0);
    platform::DoEvents();
}

void frmOptions::cmbEditorColours_Click()
{
    // A text that matches no entry gives nullptr, and the swatch keeps its colour.
    if (const qint32* colour = options::EditorColourFor(Working, cmbEditorColours->currentText()))
        lblEditorColor->SetBackColor(*colour);
}

void frmOptions::lblEditorColor_Click()
{
    // A cancelled pick leaves the swatch unchanged, so the write-back below stores the same colour
    // again.
    pickColour(lblEditorColor);
    if (qint32* colour = options::EditorColourFor(Working, cmbEditorColours->currentText()))
        *colour = lblEditorColor->BackColor();
    UpdateEditorSample();
}

void frmOptions::cmdEditorDefault_Click()
{
    // Setting the lists and the bold box runs their handlers, which restyle the sample. The four
    // working colours change without a handler, so the sample is repainted next.
    showDefaults(&frmOptions::cmdEditorDefault);
    UpdateEditorSample();
    // The swatch shows the chosen entry's colour as it now is.
    cmbEditorColours_Click();
}
