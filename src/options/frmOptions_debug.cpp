// The Debug page: the program grid's font, colours, lines and line numbers, and a small
// grid sample whose widths and heights OK saves as the user leaves them.
#include "options/frmOptions.h"

#include "options/OptionsControls.h"
#include "platform/Twips.h"
#include "platform/VbNumbers.h"
#include "platform/widgets/FlexGrid.h"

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

// Builds the Debug page and keeps its grid sample in step with the chosen font, size, colours,
// grid lines and line numbers. The sample is a 4 x 3 FlexGrid with one fixed row and one fixed
// column. Each cell's font is kept in sampleFonts_, so a later change of family, size or bold
// starts from what that cell already has. Widths and heights are kept in colTwips_ and rowTwips_
// as set, and SampleColWidth and SampleRowHeight hand OK either those or what the user dragged.
// Colour picks go to Working and UpdateDebugSample repaints from it, except Effect Colour, which
// edits the Simulation page's swatch.
QWidget* frmOptions::buildDebugPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    QGridLayout* fontGrid = nullptr;
    // FontFrame hands the two lists and fontGrid back through its last three arguments; they must
    // exist before the connects at the end of this method.
    QGroupBox* font = FontFrame(page, {"Label5", "cmbDebugFonts", "Label4", "cmbDebugFontSize"}, cmbDebugFonts,
                                cmbDebugFontSize, fontGrid);

    auto* format = new QGroupBox(QStringLiteral("Format"), page);
    auto* formatRow = new QHBoxLayout(format);
    QStringList entries;
    // The entries follow DebugColourEntries in order, so DebugColourFor can match the chosen text
    // exactly.
    for (const options::ColourEntry& e : options::DebugColourEntries)
        entries << QLatin1String(e.text);
    cmbDebugColors = PickList(format, "cmbDebugColors", entries);
    lblDebugColor = new ColourSwatch(format);
    lblDebugColor->setObjectName(QStringLiteral("lblDebugColor"));
    formatRow->addWidget(cmbDebugColors, 1);
    formatRow->addWidget(lblDebugColor);

    auto* sample = new QGroupBox(QStringLiteral("Sample"), page);
    auto* sampleBox = new QVBoxLayout(sample);
    DebugSample = new FlexGrid(sample);
    DebugSample->setObjectName(QStringLiteral("DebugSample"));
    // Row 0 and column 0 are fixed; rows 1 to 3 take the sample lines, with column 0 for the
    // numbers, column 1 for the markers and column 2 for the text.
    DebugSample->SetCols(3);
    DebugSample->SetRows(4);
    DebugSample->SetFixedRows(1);
    DebugSample->SetFixedCols(1);
    DebugSample->SetAllowUserResizing(true); // OK saves the widths and height as the user leaves them
    // Created without lines: the grid-lines box then decides alone, as on the program grid.
    DebugSample->SetGridLines(false);
    DebugSample->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DebugSample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DebugSample->setTextElideMode(Qt::ElideNone); // a narrow column cuts its text, as the program grid does
    DebugSample->setTabKeyNavigation(false); // Tab moves on to the next control, not from cell to cell
    // Every cell starts from the grid's own font, so a bold or size change made before any family
    // is chosen still has a base.
    for (auto& row : sampleFonts_)
        for (QFont& f : row)
            f = DebugSample->font();
    sampleBox->addWidget(DebugSample);

    auto* others = new QGroupBox(QStringLiteral("Others"), page);
    auto* othersRow = new QHBoxLayout(others);
    chkShowGrid = CheckBox(others, "chkShowGrid", QStringLiteral("Show &Grids"));
    chkShowLineNumber = CheckBox(others, "chkShowLineNumber", QStringLiteral("&Show Line Numbers"));
    othersRow->addWidget(chkShowGrid);
    othersRow->addWidget(chkShowLineNumber);

    cmdDebugDefault = Button(page, "cmdDebugDefault", QStringLiteral("Debug's Defaults"));

    layout->addWidget(font);
    layout->addWidget(format);
    layout->addWidget(sample, 1);
    layout->addWidget(others);
    layout->addWidget(cmdDebugDefault, 0, Qt::AlignRight);

    connect(chkShowGrid, &QCheckBox::toggled, this, &frmOptions::chkShowGrid_Click);
    connect(chkShowLineNumber, &QCheckBox::toggled, this, &frmOptions::chkShowLineNumber_Click);
    // An index of -1 means the list holds no choice, and it is not passed on.
    connect(cmbDebugFonts, &QComboBox::currentIndexChanged, this, [this](int i) { if (i >= 0) cmbDebugFonts_Click(); });
    connect(cmbDebugFontSize, &QComboBox::currentIndexChanged, this, [this](int i) { if (i >= 0) cmbDebugFontSize_Click(); });
    connect(cmbDebugColors, &QComboBox::currentIndexChanged, this, [this](int i) { if (i >= 0) cmbDebugColors_Click(); });
    connect(lblDebugColor, &ColourSwatch::Click, this, &frmOptions::lblDebugColor_Click);
    connect(DebugSample, &FlexGrid::DblClick, this, &frmOptions::DebugSample_DblClick);
    connect(cmdDebugDefault, &QPushButton::clicked, this, &frmOptions::cmdDebugDefault_Click);
    return page;
}

void frmOptions::setSampleCellFont(int row, int col, const QFont& font)
{
    // SetCellFont takes only the family, point size and bold, so the full QFont is kept here as
    // the base for the next change.
    sampleFonts_[row][col] = font;
    DebugSample->SetCellFont(row, col, font.family(), font.pointSize(), font.bold());
}

void frmOptions::SetSampleColWidth(int col, int twips)
{
    colTwips_[col] = twips;
    DebugSample->SetColWidthTwips(col, twips);
}

void frmOptions::SetSampleRowHeight(int row, int twips)
{
    rowTwips_[row] = twips;
    DebugSample->SetRowHeightTwips(row, twips);
}

int frmOptions::SampleColWidth(int col) const
{
    const int shown = DebugSample->ColWidthTwips(col);
    // The set width is rounded to whole pixels and back before it is compared. Suppose 1000 twips
    // shows as 990: the reported 990 matches, so 1000 is kept. Any other value means a dragged
    // border, and it is returned as shown.
    return shown == platform::PixelsToTwips(platform::TwipsToPixelsTruncated(colTwips_[col])) ? colTwips_[col] : shown;
}

int frmOptions::SampleRowHeight(int row) const
{
    const int shown = DebugSample->RowHeightTwips(row);
    return shown == platform::PixelsToTwips(platform::TwipsToPixelsTruncated(rowTwips_[row])) ? rowTwips_[row] : shown;
}

void frmOptions::UpdateDebugSample()
{
    // Only the parts a cell sets are applied; an unset colour or bold leaves the cell as it was.
    for (const options::SampleCell& c : options::DebugSampleCells(Working)) {
        if (c.back)
            DebugSample->SetCellBackColor(c.row, c.col, *c.back);
        if (c.text)
            DebugSample->SetCellForeColor(c.row, c.col, *c.text);
        if (c.bold) {
            // Bold goes through the stored font, so the family and size chosen earlier stay.
            QFont f = sampleFonts_[c.row][c.col];
            f.setBold(*c.bold);
            setSampleCellFont(c.row, c.col, f);
        }
    }
}

void frmOptions::chkShowGrid_Click()
{
    DebugSample->SetGridLines(chkShowGrid->isChecked());
}

void frmOptions::cmbDebugFonts_Click()
{
    // Only rows 1 to 3 take the family; the fixed header row keeps its font.
    for (int row = 1; row <= 3; ++row)
        for (int col = 0; col <= 2; ++col) {
            QFont f = sampleFonts_[row][col];
            f.setFamily(cmbDebugFonts->currentText());
            setSampleCellFont(row, col, f);
        }
}

void frmOptions::cmbDebugFontSize_Click()
{
    // A size that does not parse becomes 0, and cells that come out with no size are then skipped
    // below.
    const double chosen = platform::vb::ParseNumber(cmbDebugFontSize->currentText()).value_or(0);
    for (int row = 1; row <= 3; ++row)
        for (int col = 0; col <= 2; ++col) {
            // Column 0, the line numbers, may come out smaller than the chosen size. The header
            // gives them two points less from 10 up, so a choice of 12 gives 10 there and 12 in
            // the other columns.
            const double size = options::DebugSampleCellSize(chosen, col);
            if (size <= 0)
                continue; // no size the grid could show
            QFont f = sampleFonts_[row][col];
            f.setPointSizeF(size);
            setSampleCellFont(row, col, f);
        }
    // The viewport is repainted so that the new sizes show at once.
    DebugSample->viewport()->update();
}

void frmOptions::cmbDebugColors_Click()
{
    const QString entry = cmbDebugColors->currentText();
    // Effect Colour has no working colour, so DebugColourFor gives nullptr and the swatch copies
    // the Simulation page's colour.
    if (const qint32* colour = options::DebugColourFor(Working, entry))
        lblDebugColor->SetBackColor(*colour);
    else if (entry == u"Effect Colour")
        lblDebugColor->SetBackColor(lblEffectColor->BackColor());
}

void frmOptions::lblDebugColor_Click()
{
    // A cancelled pick leaves the swatch unchanged, so the write-back below stores the same colour
    // again.
    pickColour(lblDebugColor);
    const QString entry = cmbDebugColors->currentText();
    if (qint32* colour = options::DebugColourFor(Working, entry))
        *colour = lblDebugColor->BackColor();
    else if (entry == u"Effect Colour")
        lblEffectColor->SetBackColor(lblDebugColor->BackColor()); // the same colour as on the Simulation page
    UpdateDebugSample();
}

void frmOptions::DebugSample_DblClick()
{
    const int row = DebugSample->MouseRow();
    // MouseRow falls outside 0 to 3 when the double-click lands below the rows.
    if (row < 0 || row >= 4)
        return; // below the rows: no height to copy
    // The clicked row's height, dragged or as set, goes to rows 1 to 3. Clicking the header row
    // copies its height of 75 twips.
    const int h = SampleRowHeight(row);
    for (int r = 1; r <= 3; ++r)
        SetSampleRowHeight(r, h);
}

void frmOptions::cmdDebugDefault_Click()
{
    // Only the bindings reset by this button change: the font, size, grid lines, line numbers and
    // the six working colours. The sample sizes and Effect Colour stay.
    showDefaults(&frmOptions::cmdDebugDefault);
    // Index 1 is Break Point Text Colour. Choosing the index already current emits no
    // currentIndexChanged, so the handler is called directly.
    if (cmbDebugColors->currentIndex() == 1)
        cmbDebugColors_Click(); // already chosen: the swatch still follows the new colour
    else
        cmbDebugColors->setCurrentIndex(1);
    // The sample is repainted from the working colours the defaults just replaced.
    UpdateDebugSample();
}
