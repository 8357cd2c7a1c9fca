/*
 * Runs one block of a G-code program against the shared interpreter state. Reading the block comes
 * before any change: FindUnreadableWord refuses the whole line if any word fails. Then S and T are
 * applied, then every word in order, and then the motion of the current G mode. Words fill fields
 * of state_.Cnc, which persist from block to block and which the GCodes object reads when it
 * moves. M words show notices and call the host's run commands. A tool change checks the tool list
 * entry, the picture and its size before the host swaps the tool.
 */
#include "interpreter/ModCNC.h"

#include "interpreter/GCodes.h"
#include "interpreter/InterpreterHost.h"
#include "platform/MessageBox.h"
#include "platform/QuotedText.h"
#include "platform/VbNumbers.h"
#include "platform/gui/Picture.h"
#include "program/GCodeTable.h"
#include "shared/SharedState.h"
#include "shared/StatusPanels.h"
#include "toollibrary/ToolTable.h"

#include <QDir>

#include <QStringList>
#include <optional>

namespace {

namespace gcodes = program::gcodes;

// X25 becomes 25 / 2 * 10 = 125, Z1.5 becomes 15, and T3 stays 3.
enum class Scale { AsWritten, Times10, HalfTimes10 };

// The scaling each address letter's number gets; letters without a number to read are absent.
std::optional<Scale> scaleOf(QChar letter)
{
    switch (letter.unicode()) {
    case u'G': case u'M': case u'T': case u'S':
        return Scale::AsWritten;
    case u'Z': case u'I': case u'K': case u'P': case u'Q': case u'R': case u'W':
        return Scale::Times10;
    case u'X': case u'U':
        return Scale::HalfTimes10;
    default:
        return std::nullopt;
    }
}

// Keeps an unparsable number apart from one that parses but does not fit, so the two refusals can
// name different reasons.
struct WordValue
{
    bool readable = false; // the number parses
    std::optional<qint16> value; // the scaled, rounded value, when it fits 16 bits
};

WordValue readWord(const QString& word, Scale scale)
{
    // Drops the address letter, so the word must not be empty; every caller checks this first.
    const auto v = platform::vb::ParseNumber(QStringView(word).sliced(1));
    if (!v)
        return {};
    switch (scale) {
    case Scale::AsWritten: return {true, platform::vb::ToInt16(*v)};
    // Z3276.8 gives 32768, which does not fit 16 bits, so value is left empty while readable stays
    // true.
    case Scale::Times10: return {true, platform::vb::ToInt16(*v * 10.0)};
    case Scale::HalfTimes10: return {true, platform::vb::ToInt16(*v / 2.0 * 10.0)};
    }
    return {};
}

// Empty when the word is empty, has a letter without a scale, or has a number that is unreadable
// or out of range.
std::optional<qint16> scaled(const QString& word)
{
    if (word.isEmpty())
        return std::nullopt;
    const auto scale = scaleOf(word[0]);
    if (!scale)
        return std::nullopt;
    return readWord(word, *scale).value;
}

std::optional<qint16> sum16(int a, int b)
{
    // Adds in int, so two in-range 16-bit values cannot wrap. CurrentX 32000 plus U200 (scaled to
    // 1000) gives 33000, which has no value.
    return platform::vb::ToInt16(double(a + b));
}

QString quoted(const QString& s)
{
    return u'"' + platform::QuotedText(s) + u'"';
}

// A name of the tool list can be as long as the list itself: a message then names the
// folder and the beginning of the name.
QString shownToolFile(const QString& path, const QString& fileName)
{
    // A short name is shown as the full native path. A longer one is shown as the tools folder
    // followed by the name passed through QuotedText.
    if (fileName.size() <= platform::QuoteLimit)
        return QDir::toNativeSeparators(path);
    return QDir::toNativeSeparators(toollibrary::tooltable::ToolsFolder() + u'/') + platform::QuotedText(fileName);
}

} // namespace

using shared::StatusPanel;

// motions_ is the same object that gcodes_ owns, so it stays valid for as long as this ModCNC
// does.
ModCNC::ModCNC(SharedState& state, InterpreterHost& host)
    : state_(state), host_(host), gcodes_(std::make_unique<GCodes>(state, host, *this)), motions_(gcodes_.get())
{
}

ModCNC::~ModCNC() = default;

// Returns the reason for the first bad word, or empty when all are readable. S and T are checked
// with their first letter uppercased; the main pass matches letters as written.
QString ModCNC::FindUnreadableWord(const QString& Line) const
{
    auto check = [](const QString& word, Scale scale) -> QString {
        const WordValue w = readWord(word, scale);
        if (!w.readable)
            return QStringLiteral("the word %1 has no readable number.").arg(quoted(word));
        if (!w.value)
            return QStringLiteral("the value of %1 lies outside the machine's range.").arg(quoted(word));
        return {};
    };

    const QStringList words = Line.split(u' ');
    // This pre-scan runs under the same condition as the one in ExecuteBlock, so every S or T
    // value it will apply has been checked here.
    if (Line.contains(u'S') || Line.contains(u'T')) {
        for (const QString& word : words) {
            if (word.isEmpty())
                continue;
            const QChar first = word[0].toUpper();
            if (first == u'T' || first == u'S')
                if (QString why = check(word, Scale::AsWritten); !why.isEmpty())
                    return why;
        }
    }
    for (const QString& raw : words) {
        const QString word = platform::vb::Trim(raw);
        if (word.isEmpty())
            continue;
        const QChar first = word[0];
        if (first == u'F') {
            if (!platform::vb::ParseNumber(QStringView(word).sliced(1)))
                return QStringLiteral("the word %1 has no readable number.").arg(quoted(word));
            continue;
        }
        // T is also checked again below, with the same AsWritten scale, so it gets the same
        // result.
        if (first == u'S')
            continue; // only the pre-scan reads S
        const auto scale = scaleOf(first);
        if (!scale)
            continue;
        if (QString why = check(word, *scale); !why.isEmpty())
            return why;
        const auto& cnc = state_.Cnc;
        // The dereferences hold because check has just confirmed a value. The target is tested
        // against the position before this block, as ParseWord will compute it.
        if ((first == u'U' && !sum16(cnc.CurrentX, *scaled(word)))
            || (first == u'W' && !sum16(cnc.CurrentZ, *scaled(word))))
            return QStringLiteral("the word %1 carries the target outside the machine's range.").arg(quoted(word));
    }
    return {};
}

// Reports the refusal, then stops the run through the host, so no later block runs.
void ModCNC::RefuseBlock(const QString& line, const QString& reason)
{
    platform::MsgBox(QStringLiteral("The block %1 cannot be run: %2").arg(quoted(line), reason),
                     platform::vbCritical, QStringLiteral("Error!"));
    host_.mnuRunStop_Click();
}

void ModCNC::ExecuteBlock(const QString& Line)
{
    // Nothing of a block applies unless all of it can be read.
    if (const QString why = FindUnreadableWord(Line); !why.isEmpty()) {
        RefuseBlock(Line, why);
        return;
    }

    // S and T take effect before any M word of the same block, wherever they stand.
    if (Line.contains(u'S') || Line.contains(u'T')) {
        // Splits without trimming, unlike the loop below. T set here is set again by ParseWord to
        // the same value. S is set only here.
        for (const QString& word : Line.split(u' ')) {
            if (word.isEmpty())
                continue;
            const QChar first = word[0].toUpper();
            const auto v = readWord(word, Scale::AsWritten).value;
            if (first == u'T' && v)
                state_.Cnc.ToolNumber = *v;
            else if (first == u'S' && v)
                state_.Cnc.SpindleSpeed = *v;
        }
    }

    // Words apply left to right, so a later word wins. In "X10 U5", TargetX ends as CurrentX plus
    // the U increment.
    for (const QString& word : Line.split(u' '))
        ParseWord(platform::vb::Trim(word));

    // The block text must be handed over before ExecuteMotion, so that a refused motion can name
    // its block.
    gcodes_->SetBlockLine(Line); // a refused motion names its block
    ExecuteMotion();
}

void ModCNC::ParseWord(const QString& Word)
{
    if (Word.isEmpty())
        return;
    InterpreterState& cnc = state_.Cnc;
    const QChar first = Word[0];
    switch (first.unicode()) {
    // The feed keeps its full double value and is echoed on the status bar.
    case u'F':
        if (const auto v = platform::vb::ParseNumber(QStringView(Word).sliced(1))) {
            cnc.FeedRate = *v;
            host_.SetPanelText(StatusPanel::FeedRate, QStringLiteral("Feed: ") + platform::vb::FormatNumber(*v));
        }
        return;
    case u'G':
        SetGCode(Word);
        return;
    case u'M':
        ExecuteMCode(Word);
        return;
    case u'[': case u'N':
        return;
    default:
        break;
    }
    // The pre-scan has already set S, and letters without a scale carry nothing to store.
    if (first == u'S' || !scaleOf(first))
        return;
    const auto v = scaled(Word);
    // An unreadable or out-of-range word changes nothing.
    if (!v)
        return;
    switch (first.unicode()) {
    case u'I': cnc.ArcI = *v; break;
    case u'K': cnc.ArcK = *v; break;
    case u'P': cnc.CycleP = *v; break;
    case u'Q': cnc.CycleQ = *v; break;
    case u'R':
        cnc.RadiusR = *v;
        cnc.RadiusGiven = true;
        break;
    case u'T': cnc.ToolNumber = *v; break;
    case u'X': cnc.TargetX = *v; break;
    case u'Z': cnc.TargetZ = *v; break;
    // U is relative to the current position. When the sum does not fit, IncU is still stored but
    // TargetX keeps its old value; W does the same for Z.
    case u'U':
        cnc.IncU = *v;
        if (const auto t = sum16(cnc.CurrentX, cnc.IncU))
            cnc.TargetX = *t;
        break;
    case u'W':
        cnc.IncW = *v;
        if (const auto t = sum16(cnc.CurrentZ, cnc.IncW))
            cnc.TargetZ = *t;
        break;
    default:
        break;
    }
}

void ModCNC::SetGCode(const QString& Word)
{
    // A G word whose number is not a 16-bit integer is ignored.
    const auto n = platform::vb::TextToInt16(QStringView(Word).sliced(1));
    if (!n)
        return;
    const gcodes::GCode code = gcodes::Lookup(*n);
    // Lookup decides whether the word changes the modal GMode, marks it unknown, or leaves it
    // alone.
    switch (code.mode) {
    case gcodes::ModeEffect::SetToNumber: state_.Cnc.GMode = *n; break;
    case gcodes::ModeEffect::SetToUnknown: state_.Cnc.GMode = gcodes::UnknownMode; break;
    case gcodes::ModeEffect::Keep: break;
    }
    if (!code.dimText.isEmpty())
        host_.SetPanelText(StatusPanel::Dim, code.dimText.toString());
}

void ModCNC::ExecuteMotion()
{
    // GMode changes only through SetGCode, so a block without a G word repeats the last motion
    // mode.
    switch (gcodes::Lookup(state_.Cnc.GMode).motion) {
    case gcodes::Motion::None: break;
    case gcodes::Motion::RapidMove: motions_->RapidMove(); break;
    case gcodes::Motion::LinearMove: motions_->LinearMove(); break;
    case gcodes::Motion::ArcCW: motions_->ArcCW(); break;
    case gcodes::Motion::ArcCCW: motions_->ArcCCW(); break;
    case gcodes::Motion::ReturnHome: motions_->ReturnHome(); break;
    case gcodes::Motion::PatternRepeatCycle: motions_->PatternRepeatCycle(); break;
    case gcodes::Motion::TurningCycle: motions_->TurningCycle(); break;
    case gcodes::Motion::FacingCycle: motions_->FacingCycle(); break;
    }
}

void ModCNC::notice(const QString& text, qint16 interval, bool modal)
{
    host_.SetNoticeText(text);
    // The text is set before the window is shown, because setting it loads the window when there
    // is none.
    ShowNotice(modal ? 1 : 0, interval);
}

void ModCNC::ShowNotice(qint16 Modal, qint16 Interval)
{
    host_.ShowNotice(Modal, Interval);
}

void ModCNC::spindlePanels(const QString& direction)
{
    // The speed shown is the one now stored. Because of the pre-scan in ExecuteBlock, "M3 S500"
    // shows 500.
    host_.SetPanelText(StatusPanel::SpindleSpeed, QStringLiteral("S ") + QString::number(state_.Cnc.SpindleSpeed));
    host_.SetPanelText(StatusPanel::SpindleDirection, direction);
}

void ModCNC::ExecuteMCode(const QString& Word)
{
    // M words that do not read as a 16-bit integer, and codes without a case, do nothing.
    const auto code = platform::vb::TextToInt16(QStringView(Word).sliced(1));
    if (!code)
        return;
    const QString coolantOn = QStringLiteral("Coolant: ON");
    const QString coolantOff = QStringLiteral("Coolant: OFF");
    switch (*code) {
    // The notice is shown before the run is paused or stopped.
    case 0:
        notice(QStringLiteral("Program Stop"), 2000);
        host_.mnuRunPause_Click();
        break;
    case 2:
        notice(QStringLiteral("Program End"), 2000);
        host_.mnuRunStop_Click();
        break;
    case 3:
        notice(QStringLiteral("Spindle Start CW"), 2000);
        spindlePanels(QStringLiteral("CW"));
        break;
    case 4:
        notice(QStringLiteral("Spindle Start CCW"), 2000);
        spindlePanels(QStringLiteral("CCW"));
        break;
    case 5:
        notice(QStringLiteral("Spindle Stop"), 2000);
        // The speed is zeroed first, so the panel reads "S 0" and the direction panel is cleared.
        state_.Cnc.SpindleSpeed = 0;
        spindlePanels(QString());
        break;
    case 6:
        // The notice names the tool before ChangeTool checks it, so a refused tool still gets this
        // notice before the message box.
        notice(QStringLiteral("Tool ") + QString::number(state_.Cnc.ToolNumber) + QStringLiteral(" loaded"), 2000);
        ChangeTool();
        break;
    case 8:
        host_.SetPanelText(StatusPanel::Coolant, coolantOn);
        notice(coolantOn, 2000);
        break;
    case 9:
        host_.SetPanelText(StatusPanel::Coolant, coolantOff);
        notice(coolantOff, 2000);
        break;
    case 10: notice(QStringLiteral("Chuck OPEN"), 500, true); break;
    case 11: notice(QStringLiteral("Chuck CLOSE"), 500, true); break;
    case 13:
    case 14: {
        const QString direction = *code == 13 ? QStringLiteral("CW") : QStringLiteral("CCW");
        spindlePanels(direction);
        host_.SetPanelText(StatusPanel::Coolant, coolantOn);
        notice(QStringLiteral("Spindle Start ") + direction + QStringLiteral(", Coolant ON"), 2000);
        break;
    }
    case 25: notice(QStringLiteral("Quill Extend"), 2000); break;
    case 26: notice(QStringLiteral("Quill Retract"), 2000); break;
    // The run is stopped before the final notice, which replaces the text set just above.
    case 30:
        host_.SetPanelText(StatusPanel::Coolant, coolantOff);
        host_.SetNoticeText(QStringLiteral("Spindle Stop")); // replaced before anything shows it
        host_.mnuRunStop_Click();
        notice(QStringLiteral("Program end and reset"), 2000);
        break;
    case 38: notice(QStringLiteral("Door OPEN"), 500, true); break;
    case 39: notice(QStringLiteral("Door CLOSE"), 500, true); break;
    default:
        break;
    }
}

void ModCNC::ChangeTool()
{
    // Refreshes ToolFiles from the tool list file, so the checks below see the list as it stands
    // now.
    host_.GetToolList();

    // Everything is checked before the old tool is released: a tool that cannot be loaded
    // leaves the current one cutting, and the run goes on.
    const qint16 number = state_.Cnc.ToolNumber;
    auto refuse = [number](const QString& why) {
        platform::MsgBox(QStringLiteral("Tool %1 cannot be loaded: %2 The current tool stays.").arg(number).arg(why),
                         platform::vbCritical);
    };
    // Checking the index against ToolCount keeps the ToolFiles lookup below within bounds.
    if (number < 0 || number >= shared::ToolCount) {
        refuse(QStringLiteral("tool numbers run from 0 to 20 in the tool list %1.")
                   .arg(QDir::toNativeSeparators(toollibrary::tooltable::ToolListPath())));
        return;
    }
    const QString name = state_.ToolFiles[size_t(number)];
    if (name.isEmpty()) {
        refuse(QStringLiteral("the tool list %1 assigns no picture to it.")
                   .arg(QDir::toNativeSeparators(toollibrary::tooltable::ToolListPath())));
        return;
    }
    // IsToolName must pass before any path is built from the name.
    if (!toollibrary::tooltable::IsToolName(name)) {
        refuse(QStringLiteral("the tool list %1 names its picture \"%2\", and a picture is loaded only from the "
                              "tools folder, by a name without \"/\", \"\\\" or \"..\".")
                   .arg(QDir::toNativeSeparators(toollibrary::tooltable::ToolListPath()), platform::QuotedText(name)));
        return;
    }
    const QString path = toollibrary::tooltable::ToolPicturePath(name);
    // Decoded in full, as loading it will: a header alone can promise a picture that no
    // memory holds, or more rows than the file has.
    const platform::PictureProblem problem = platform::ReadPicture(path).problem;
    if (problem == platform::PictureProblem::TooLarge) {
        refuse(QStringLiteral("its picture %1 is too large to load.").arg(shownToolFile(path, name)));
        return;
    }
    if (problem != platform::PictureProblem::None) {
        refuse(QStringLiteral("its picture %1 is missing or is not a readable bitmap.").arg(shownToolFile(path, name)));
        return;
    }
    qint16 width = 0;
    qint16 height = 0;
    // ReadToolSize takes height before width. A zero or negative size is refused.
    GCodes::ReadToolSize(path, height, width);
    if (width <= 0 || height <= 0) {
        const QString description = toollibrary::tooltable::DescriptionPath(path);
        // The last three characters are replaced, so "drill.bmp" is shown as "drill.ini".
        refuse(QStringLiteral("its description %1 gives no width and height (TOOLWIDTH, TOOLHEIGHT).")
                   .arg(shownToolFile(description, name.left(name.size() - 3) + QStringLiteral("ini"))));
        return;
    }
    // Reached only when every check has passed, so a refused tool never releases the current one.
    host_.ChangeTool(path, width, height);
}
