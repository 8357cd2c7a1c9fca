// The settings on the Options dialog: each bound once to the control that edits it, the
// opening that shows them all, the Defaults buttons that reset their own, and OK, which
// saves them all.
#include "options/frmOptions.h"

#include "options/OptionsControls.h"
#include "platform/EventLoop.h"
#include "platform/SettingsStore.h"
#include "platform/VbNumbers.h"
#include "platform/widgets/DrawnPictures.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/RichTextBox.h"
#include "settings/GlobalVariables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace {

namespace keys = settings::keys;
using options::SettingBinding;
using F = frmOptions;
using ResetButton = QPushButton* frmOptions::*;
using Stored = std::optional<QString>;

constexpr int LargestStored = 32767; // what a 16-bit setting can hold

// Sizes are loaded as 16-bit values: a larger one would come back as its default.
QString StoredSize(int twips)
{
    return options::Decimal(std::clamp(twips, 0, LargestStored));
}

template <auto Control>
QWidget* ControlOf(const frmOptions& d)
{
    return d.*Control;
}

// The text a font or size list shows for a value.
QString ListText(const QString& text)
{
    return text;
}

QString ListText(int number)
{
    return QString::number(number);
}

QString ListText(const keys::Setting& s, const GlobalVariables& g)
{
    return s.WithMember([&g](auto member) { return ListText(g.*member); });
}

// A font or size list: the chosen text.
template <const keys::Setting& S, QComboBox* frmOptions::*List>
constexpr SettingBinding ListBinding(ResetButton resetBy)
{
    return {&S, ControlOf<List>, resetBy,
            [](const frmOptions& d, const GlobalVariables& opened) -> Stored {
                // A list can only be empty if it was never filled; the stored value then stays.
                const QString chosen = (d.*List)->currentText();
                return chosen.isEmpty() ? ListText(S, opened) : chosen;
            },
            [](frmOptions& d, const GlobalVariables& g) { options::SelectText(d.*List, ListText(S, g), S.int16 != nullptr); }};
}

// A check box: "1" checked, "0" not.
template <const keys::Setting& S, QCheckBox* frmOptions::*Box>
constexpr SettingBinding CheckBinding(ResetButton resetBy)
{
    return {&S, ControlOf<Box>, resetBy,
            [](const frmOptions& d, const GlobalVariables&) -> Stored { return options::Decimal(options::Flag(d.*Box)); },
            [](frmOptions& d, const GlobalVariables& g) { (d.*Box)->setChecked(g.*S.int16 != 0); }};
}

// A simulation colour, which its swatch holds.
template <const keys::Setting& S, ColourSwatch* frmOptions::*Swatch>
constexpr SettingBinding SwatchBinding(ResetButton resetBy)
{
    return {&S, ControlOf<Swatch>, resetBy,
            [](const frmOptions& d, const GlobalVariables&) -> Stored { return options::Decimal((d.*Swatch)->BackColor()); },
            [](frmOptions& d, const GlobalVariables& g) { (d.*Swatch)->SetBackColor(g.*S.colour); }};
}

// The working colour that an entry of a colour list keeps for a setting.
consteval qint32 WorkingColors::*WorkingOf(const keys::Setting& s)
{
    for (const std::span<const options::ColourEntry> entries : options::ColourLists)
        for (const options::ColourEntry& e : entries)
            if (e.setting->Is(s) && e.working)
                return e.working;
    throw "no colour list keeps a working colour for this setting";
}

// An editor or grid colour: its working copy, which the list's swatch edits. (The working
// colour is a template argument: clang does not take a call of WorkingOf inside the lambdas.)
template <const keys::Setting& S, QComboBox* frmOptions::*List, qint32 WorkingColors::*Copy = WorkingOf(S)>
constexpr SettingBinding WorkingColourBinding(ResetButton resetBy)
{
    return {&S, ControlOf<List>, resetBy,
            [](const frmOptions& d, const GlobalVariables&) -> Stored { return options::Decimal(d.Working.*Copy); },
            [](frmOptions& d, const GlobalVariables& g) { d.Working.*Copy = g.*S.colour; }};
}

// In the order each Defaults button sets its own, as it always has: the font, size and bold
// before the colours, the four General boxes last; the grid lines before the line numbers.
constexpr SettingBinding Bindings[] = {
    ListBinding<keys::EditorFontName, &F::cmbEditorFonts>(&F::cmdEditorDefault),
    ListBinding<keys::EditorFontSize, &F::cmbEditorFontSize>(&F::cmdEditorDefault),
    CheckBinding<keys::EditorBold, &F::chkEditorFontBold>(&F::cmdEditorDefault),
    WorkingColourBinding<keys::EditorBackColor, &F::cmbEditorColours>(&F::cmdEditorDefault),
    WorkingColourBinding<keys::EditorCharColor, &F::cmbEditorColours>(&F::cmdEditorDefault),
    WorkingColourBinding<keys::EditorCommentColor, &F::cmbEditorColours>(&F::cmdEditorDefault),
    WorkingColourBinding<keys::EditorIntegerColor, &F::cmbEditorColours>(&F::cmdEditorDefault),
    CheckBinding<keys::AutoComplete, &F::chkAutoComplete>(&F::cmdEditorDefault),
    CheckBinding<keys::AutoReformat, &F::chkAutoReformat>(&F::cmdEditorDefault),
    CheckBinding<keys::OpenLastFile, &F::chkOpenLastFile>(&F::cmdEditorDefault),
    CheckBinding<keys::SplashScreen, &F::chkSplashScreen>(&F::cmdEditorDefault),

    ListBinding<keys::DebugFontName, &F::cmbDebugFonts>(&F::cmdDebugDefault),
    ListBinding<keys::DebugFontSize, &F::cmbDebugFontSize>(&F::cmdDebugDefault),
    CheckBinding<keys::DebugGrid, &F::chkShowGrid>(&F::cmdDebugDefault),
    CheckBinding<keys::DebugLineNumbers, &F::chkShowLineNumber>(&F::cmdDebugDefault),
    WorkingColourBinding<keys::BreakPointColor, &F::cmbDebugColors>(&F::cmdDebugDefault),
    WorkingColourBinding<keys::BreakPointTextColor, &F::cmbDebugColors>(&F::cmdDebugDefault),
    WorkingColourBinding<keys::ExecutionPointColor, &F::cmbDebugColors>(&F::cmdDebugDefault),
    WorkingColourBinding<keys::ExecutionPointTextColor, &F::cmbDebugColors>(&F::cmdDebugDefault),
    WorkingColourBinding<keys::NormalBackColor, &F::cmbDebugColors>(&F::cmdDebugDefault),
    WorkingColourBinding<keys::NormalTextColor, &F::cmbDebugColors>(&F::cmdDebugDefault),
    // The grid sample's sizes, as set or as the user dragged them; no button resets them.
    {&keys::DebugC0Width, ControlOf<&F::DebugSample>, nullptr,
     [](const frmOptions& d, const GlobalVariables&) -> Stored {
         // A hidden line-number column keeps its stored width.
         if (!d.chkShowLineNumber->isChecked())
             return std::nullopt;
         return StoredSize(d.SampleColWidth(0));
     },
     // Shown only while the line numbers are.
     [](frmOptions& d, const GlobalVariables& g) {
         d.SetSampleColWidth(0, int(g.DebugC0Width) * options::Flag(d.chkShowLineNumber));
     }},
    {&keys::DebugC1Width, ControlOf<&F::DebugSample>, nullptr,
     [](const frmOptions& d, const GlobalVariables&) -> Stored { return StoredSize(d.SampleColWidth(1)); },
     [](frmOptions& d, const GlobalVariables& g) { d.SetSampleColWidth(1, g.DebugC1Width); }},
    {&keys::DebugC2Width, ControlOf<&F::DebugSample>, nullptr,
     [](const frmOptions& d, const GlobalVariables&) -> Stored { return StoredSize(d.SampleColWidth(2)); },
     [](frmOptions& d, const GlobalVariables& g) { d.SetSampleColWidth(2, g.DebugC2Width); }},
    // One height for every program row: the tallest sample row's.
    {&keys::DebugRowHeight, ControlOf<&F::DebugSample>, nullptr,
     [](const frmOptions& d, const GlobalVariables&) -> Stored {
         return StoredSize(std::max({d.SampleRowHeight(1), d.SampleRowHeight(2), d.SampleRowHeight(3)}));
     },
     [](frmOptions& d, const GlobalVariables& g) {
         for (int row = 1; row <= 3; ++row)
             d.SetSampleRowHeight(row, g.DebugRowHeight);
     }},

    SwatchBinding<keys::WorkPieceColor, &F::lblWPColor>(&F::cmdSimDefaults),
    SwatchBinding<keys::SimBackColor, &F::lblBackColor>(&F::cmdSimDefaults),
    SwatchBinding<keys::EffectColor, &F::lblEffectColor>(&F::cmdSimDefaults),
};

// Whether both lists hold the same settings, each once.
template <std::size_t N, std::size_t M>
constexpr bool SameSettings(const std::array<const keys::Setting*, N>& a, const std::array<const keys::Setting*, M>& b)
{
    if (N != M)
        return false;
    for (const keys::Setting* s : a) {
        const auto isS = [s](const keys::Setting* t) { return t->Is(*s); };
        if (std::count_if(a.begin(), a.end(), isS) != 1 || std::count_if(b.begin(), b.end(), isS) != 1)
            return false;
    }
    return true;
}

constexpr auto BoundSettings = [] {
    std::array<const keys::Setting*, std::size(Bindings)> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = Bindings[i].setting;
    return out;
}();
static_assert(SameSettings(BoundSettings, keys::FirstStartOrder), "each setting of the block is bound to one control");
static_assert(SameSettings(keys::OptionsOkOrder, keys::FirstStartOrder), "OK writes each setting of the block once");

// The binding of a setting; asking for one that is not bound fails the build.
consteval const SettingBinding& Bound(const keys::Setting& s)
{
    for (const SettingBinding& b : Bindings)
        if (b.setting->Is(s))
            return b;
    throw "the setting is not bound to a control";
}

// The bindings in the order OK writes them.
constexpr auto OkWrites = []() consteval {
    std::array<const SettingBinding*, keys::OptionsOkOrder.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = &Bound(*keys::OptionsOkOrder[i]);
    return out;
}();

// The block as the first start loads it.
GlobalVariables DefaultSettings()
{
    GlobalVariables g;
    for (const keys::Setting* s : keys::FirstStartOrder)
        s->Load(g, QString()); // absent, it takes its default
    return g;
}

} // namespace

std::span<const SettingBinding> frmOptions::SettingBindings()
{
    return Bindings;
}

// Each control is set in the order the opening has always set them, since setting one runs
// its handler: the line-number column's width before its box is checked, so that a column
// stored hidden opens at 0.
void frmOptions::InitOptions()
{
    const auto show = [this](const SettingBinding& b) { b.show(*this, settings_); };
    SSTab->setCurrentIndex(0);

    show(Bound(keys::EditorFontName));
    show(Bound(keys::DebugFontName));

    for (int size = options::SmallestSize; size <= options::LargestSize; ++size) {
        for (QComboBox* list : {cmbEditorFontSize, cmbDebugFontSize}) {
            const QSignalBlocker quiet(list);
            const int selected = list->currentIndex();
            list->addItem(QString::number(size));
            list->setCurrentIndex(selected); // adding selects nothing
        }
    }
    show(Bound(keys::EditorFontSize));
    show(Bound(keys::DebugFontSize));

    show(Bound(keys::EditorBold));

    richSample->SetText(options::EditorSampleText());
    richSample->Select(0, richSample->TextLength());
    richSample->SetSelFontName(cmbEditorFonts->currentText());
    richSample->SetSelFontSize(platform::vb::ParseNumber(cmbEditorFontSize->currentText()).value_or(0));
    richSample->SetSelBold(chkEditorFontBold->isChecked());
    richSample->Select(0, 0);
    UpdateEditorSample();

    const char* numbers[] = {"001", "002", "003"};
    const char* texts[] = {"[BILLET X20 Z40", "G00 X20 Z00", "G01 X20 Z-20"};
    for (int row = 1; row <= 3; ++row) {
        DebugSample->SetTextMatrix(row, 0, QLatin1String(numbers[row - 1]));
        DebugSample->SetTextMatrix(row, 2, QLatin1String(texts[row - 1]));
    }

    show(Bound(keys::DebugC0Width));
    show(Bound(keys::DebugC1Width));
    show(Bound(keys::DebugC2Width));
    SetSampleRowHeight(0, 75);
    show(Bound(keys::DebugRowHeight));

    DebugSample->SetCellPicture(2, 1, imglstDebug.value(platform::GutterBreakKey));
    DebugSample->SetCellPicture(3, 1, imglstDebug.value(platform::GutterStepKey));

    show(Bound(keys::DebugLineNumbers));
    show(Bound(keys::DebugGrid));
    show(Bound(keys::AutoComplete));
    show(Bound(keys::AutoReformat));
    show(Bound(keys::OpenLastFile));
    show(Bound(keys::SplashScreen));

    show(Bound(keys::WorkPieceColor));
    show(Bound(keys::SimBackColor));
    show(Bound(keys::EffectColor));
}

void frmOptions::chkShowLineNumber_Click()
{
    // Checked again, the column comes back at the stored width, not at one shown before.
    Bound(keys::DebugC0Width).show(*this, settings_);
}

void frmOptions::showDefaults(ResetButton button)
{
    const GlobalVariables defaults = DefaultSettings();
    for (const SettingBinding& b : Bindings)
        if (b.resetBy == button)
            b.show(*this, defaults);
}

void frmOptions::cmdOK_Click()
{
    if (!cmdOK->isEnabled())
        return;
    for (const SettingBinding* b : OkWrites)
        if (const Stored text = b->read(*this, settings_))
            store_.SaveSetting(settings::AppName, b->setting->Section(), b->setting->Key(), *text);

    settings_.LoadSettings(store_);
    tag_ = QStringLiteral("OK");
    accept();
    platform::DoEvents();
}
