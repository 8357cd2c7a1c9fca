/*
 * Loads the settings block from the per-user store through the Setting table. The type of each
 * Setting's member pointer picks, by overload, how the stored text is read and which default
 * replaces it. LoadSettings writes every default first on a first run, then reads each setting in
 * FirstStartOrder.
 */
#include "settings/GlobalVariables.h"

#include "platform/SettingsStore.h"
#include "platform/VbNumbers.h"

namespace settings::keys {

qint16 Setting::DefaultInt16() const
{
    return *platform::vb::TextToInt16(defaultText);
}

qint32 Setting::DefaultColour() const
{
    // The default is parsed as a number, then narrowed to 32 bits: "16777215" gives 16777215.
    return *platform::vb::ToInt32(*platform::vb::ParseNumber(defaultText));
}

} // namespace settings::keys

namespace {

using G = GlobalVariables;
using settings::keys::Setting;

// A text as a member of each type reads it; nothing for an empty or unreadable one.
std::optional<QString> read(QString G::*, const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<qint16> read(qint16 G::*, const QString& text)
{
    // An absent number, or one ToInt16 cannot convert such as "40000", yields nothing, so the
    // member takes its default.
    const auto n = platform::vb::ParseStoredNumber(text);
    return n ? platform::vb::ToInt16(*n) : std::nullopt;
}

std::optional<qint32> read(qint32 G::*, const QString& text)
{
    const auto n = platform::vb::ParseStoredNumber(text);
    return n ? platform::vb::ToInt32(*n) : std::nullopt;
}

// The default as a member of each type holds it.
QString defaultOf(const Setting& s, QString G::*)
{
    return s.DefaultText();
}

qint16 defaultOf(const Setting& s, qint16 G::*)
{
    return s.DefaultInt16();
}

qint32 defaultOf(const Setting& s, qint32 G::*)
{
    return s.DefaultColour();
}

} // namespace

namespace settings::keys {

// Nothing is written back.
void Setting::Load(GlobalVariables& g, const QString& stored) const
{
    WithMember([&](auto member) {
        const auto value = read(member, stored);
        g.*member = value ? *value : defaultOf(*this, member);
    });
}

} // namespace settings::keys

void GlobalVariables::SaveDefaultSettings(platform::SettingsStore& store)
{
    for (const settings::keys::Setting* s : settings::keys::FirstStartOrder)
        store.SaveSetting(settings::AppName, s->Section(), s->Key(), s->DefaultText());
}

void GlobalVariables::LoadSettings(platform::SettingsStore& store)
{
    // A first run is recognised only by an empty text-editor font. All 28 defaults are then
    // written, replacing any other values already stored.
    if (store.GetSetting(settings::AppName, settings::keys::EditorFontName.Section(), settings::keys::EditorFontName.Key()).isEmpty())
        SaveDefaultSettings(store);

    for (const settings::keys::Setting* s : settings::keys::FirstStartOrder)
        s->Load(*this, store.GetSetting(settings::AppName, s->Section(), s->Key()));
}
