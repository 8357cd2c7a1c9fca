#pragma once
// What each G number does: whether the syntax check lets it through, what it does to the
// interpreter's modal code (GMode), the units text it shows, and the motion it runs. The check
// and the interpreter both read this one table; where they differ, the row says why.

#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <array>

namespace program::gcodes {

// What a G word does to the modal code.
enum class ModeEffect
{
    SetToNumber,
    SetToUnknown, // UnknownMode: the blocks that follow move nothing until a motion code is set
    Keep,
};

// The modal code after a G number the interpreter does not know.
inline constexpr qint16 UnknownMode = -1;

// The motion run after every block while a code is the modal one. The interpreter maps each
// to the procedure of the same name.
enum class Motion
{
    None,
    RapidMove,
    LinearMove,
    ArcCW,
    ArcCCW,
    ReturnHome,
    PatternRepeatCycle,
    TurningCycle,
    FacingCycle,
};

struct GCode
{
    int number;
    bool accepted; // passes the syntax check
    ModeEffect mode;
    QStringView dimText; // what the "Dim" panel then shows; empty: the panel is left alone
    Motion motion;
};

inline constexpr std::array Table = {
    //    number accepted mode                        "Dim"  motion
    GCode{0,     true,    ModeEffect::SetToNumber,    {},    Motion::RapidMove},
    GCode{1,     true,    ModeEffect::SetToNumber,    {},    Motion::LinearMove},
    GCode{2,     true,    ModeEffect::SetToNumber,    {},    Motion::ArcCW},
    GCode{3,     true,    ModeEffect::SetToNumber,    {},    Motion::ArcCCW},
    // Accepted, but no dwell time is simulated: it and the blocks after it move nothing.
    GCode{4,     true,    ModeEffect::SetToNumber,    {},    Motion::None},
    // The check refuses it, so no program holding it starts; yet the interpreter knows it, and a
    // line edited in the grid during a run is executed unchecked: G20 there sets "Dim" to "In".
    GCode{20,    false,   ModeEffect::Keep,           u"In", Motion::None},
    GCode{21,    true,    ModeEffect::Keep,           u"mm", Motion::None},
    GCode{28,    true,    ModeEffect::SetToNumber,    {},    Motion::ReturnHome},
    // Accepted and kept as the mode, but nothing is simulated for it: it and the blocks after it
    // move nothing.
    GCode{70,    true,    ModeEffect::SetToNumber,    {},    Motion::None},
    // Accepted by the check, yet unknown to the interpreter: from here on nothing moves.
    GCode{71,    true,    ModeEffect::SetToUnknown,   {},    Motion::None},
    GCode{72,    true,    ModeEffect::SetToUnknown,   {},    Motion::None},
    GCode{73,    true,    ModeEffect::SetToNumber,    {},    Motion::PatternRepeatCycle},
    GCode{90,    true,    ModeEffect::SetToNumber,    {},    Motion::TurningCycle},
    GCode{94,    true,    ModeEffect::SetToNumber,    {},    Motion::FacingCycle},
    // Accepted by the check, yet unknown to the interpreter, as 71 and 72.
    GCode{97,    true,    ModeEffect::SetToUnknown,   {},    Motion::None},
    GCode{98,    true,    ModeEffect::SetToUnknown,   {},    Motion::None},
};

// The row of a number. Any number not listed is refused by the check and unknown to the
// interpreter.
constexpr GCode Lookup(int number)
{
    const auto row = std::find_if(Table.begin(), Table.end(), [number](const GCode& g) { return g.number == number; });
    return row != Table.end() ? *row : GCode{number, false, ModeEffect::SetToUnknown, {}, Motion::None};
}

// A motion only runs while its code is the modal one, so a row that leaves the mode alone or
// unknown runs none; the unknown mode itself moves nothing.
static_assert(std::all_of(Table.begin(), Table.end(), [](const GCode& g) {
    return g.mode == ModeEffect::SetToNumber || g.motion == Motion::None;
}));
static_assert(Lookup(UnknownMode).motion == Motion::None);
// One row per number, in order.
static_assert(std::adjacent_find(Table.begin(), Table.end(), [](const GCode& a, const GCode& b) {
    return a.number >= b.number;
}) == Table.end());

} // namespace program::gcodes
