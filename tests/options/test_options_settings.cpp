// The settings on the Options dialog: each bound to a control of one page and reset by that
// page's Defaults button alone.
#include "OptionsFixture.h"

namespace {

using W = RecordingStore::Write;
namespace keys = settings::keys;
using Button = QPushButton* frmOptions::*;

// A stored text unlike the default: another font, a flag turned over, a number a little
// larger, a colour a little darker.
QString Changed(const keys::Setting& s)
{
    if (s.text)
        return "Tahoma";
    if (s.int16) {
        const int d = s.DefaultInt16();
        return QString::number(d == 0 ? 1 : d == 1 ? 0 : d + 2);
    }
    return QString::number(s.DefaultColour() ^ 0x010101);
}

TEST_F(OptionsDialog, EachSettingIsResetByTheDefaultsButtonOnItsControlsPage)
{
    // The grid sample's sizes, which the user drags, are the only ones no button resets.
    const std::vector<const keys::Setting*> unreset{&keys::DebugC0Width, &keys::DebugC1Width, &keys::DebugC2Width,
                                                    &keys::DebugRowHeight};
    Open();
    const auto pageOf = [&](const QWidget* w) {
        for (int i = 0; i < dialog->SSTab->count(); ++i)
            if (dialog->SSTab->widget(i)->isAncestorOf(w))
                return i;
        return -1;
    };
    for (const options::SettingBinding& b : frmOptions::SettingBindings()) {
        const std::string key = (b.setting->Section() + " " + b.setting->Key()).toStdString();
        const QWidget* control = b.control(*dialog);
        ASSERT_NE(control, nullptr) << key;
        const int page = pageOf(control);
        EXPECT_NE(page, -1) << key;
        if (std::find(unreset.begin(), unreset.end(), b.setting) != unreset.end()) {
            EXPECT_EQ(b.resetBy, nullptr) << key;
            continue;
        }
        ASSERT_NE(b.resetBy, nullptr) << key;
        EXPECT_EQ(pageOf(dialog.get()->*b.resetBy), page) << key;
    }
}

// Opened on values unlike the defaults, OK writes each back as it was stored, but those the
// clicked Defaults button resets.
TEST_F(OptionsDialog, EachDefaultsButtonResetsTheSettingsOfItsPageAlone)
{
    const struct { const char* name; Button button; QStringList sections; } cases[] = {
        {"no button", nullptr, {}},
        {"Editor's Defaults", &frmOptions::cmdEditorDefault, {"TextEditor", "General"}},
        {"Debug's Defaults", &frmOptions::cmdDebugDefault, {"Debug"}},
        {"Simulation's Defaults", &frmOptions::cmdSimDefaults, {"SimulationWindow"}},
    };
    const auto isSize = [](const keys::Setting* s) { return s->Key().endsWith("Width") || s->Key() == "RowHeight"; };
    for (const auto& c : cases) {
        store = RecordingStore();
        for (const keys::Setting* s : keys::FirstStartOrder)
            Put(s->Section(), s->Key(), Changed(*s));
        Open();
        if (c.button)
            QTest::mouseClick(dialog.get()->*c.button, Qt::LeftButton);
        dialog->cmdOK_Click();

        std::vector<W> expected;
        for (const keys::Setting* s : keys::OptionsOkOrder) {
            const bool reset = c.sections.contains(s->Section()) && !isSize(s);
            expected.push_back({s->Section(), s->Key(), reset ? s->DefaultText() : Changed(*s)});
        }
        // The line numbers were stored hidden: only Debug's Defaults shows them, and a hidden
        // column keeps its stored width.
        if (c.button != &frmOptions::cmdDebugDefault)
            std::erase(expected, W{"Debug", "C0Width", Changed(keys::DebugC0Width)});
        EXPECT_EQ(store.writes, expected) << c.name;
    }
}

} // namespace
