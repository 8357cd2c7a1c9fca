/*
 * Tidies and checks program text whose lines are separated by CRLF. ReformatText rebuilds each
 * line: blanks and tabs before any '[' comment are removed, letters are upper-cased and set apart
 * by one space, and lines left empty are dropped. CheckSyntax walks the same lines word by word
 * and stops at the first fault. It returns that fault's code (1 to 4), its offset into the whole
 * text, its length and a message, and it checks G words against the G-code table.
 */
#include "program/SyntaxCheck.h"

#include "platform/QuotedText.h"
#include "platform/VbNumbers.h"
#include "program/GCodeTable.h"

#include <QStringList>

namespace program::syntax {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString AllowedCharacters = QStringLiteral("FGIKMNPQRSTUWXZ0123456789.-+");


// Only a to z have capitals here; other letters are never address letters.
QChar asciiUpper(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
}

QStringList splitLines(const QString& text)
{
    // Empty text gives no lines at all rather than one empty line, so both loops below run zero
    // times.
    return text.isEmpty() ? QStringList() : text.split(CrLf);
}

QString reformatLine(const QString& original)
{
    const QString line = platform::vb::Trim(original);
    const qsizetype bracket = line.indexOf(u'[');
    // The comment runs from the first '[' to the end and is kept as written. For "g1x2 [a b]" the
    // code part "g1x2 " becomes " G1 X2", which is trimmed to "G1 X2", and the result is "G1 X2 [a
    // b]".
    const QString comment = bracket < 0 ? QString() : line.mid(bracket);
    const QString code = bracket < 0 ? line : line.left(bracket);

    QString rebuilt;
    rebuilt.reserve(code.size() * 2);
    for (const QChar c : code) {
        if (c == u' ' || c == u'\t')
            continue;
        const QChar u = c.toUpper();
        if (u >= u'A' && u <= u'Z')
            rebuilt += u' ';
        rebuilt += u;
    }
    return platform::vb::Trim(platform::vb::Trim(rebuilt) + u' ' + comment);
}

} // namespace

QString ReformatText(const QString& text)
{
    const QStringList lines = splitLines(text);
    QString result;
    result.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = reformatLine(lines[i]);
        if (platform::vb::Trim(line).isEmpty())
            continue;
        result += line;
        if (i != lines.size() - 1)
            result += CrLf;
    }
    return result;
}

bool IsAcceptedGCode(int number)
{
    return gcodes::Lookup(number).accepted;
}

std::optional<SyntaxError> CheckSyntax(const QString& text)
{
    int lineStart = 0;
    for (const QString& line : splitLines(text)) {
        // Positions count from the line's first character, blanks in front of the first
        // word included, so that a check of untidy text still selects the right word.
        int wordStart = 0;
        while (wordStart < line.size() && line[wordStart] == u' ')
            ++wordStart;
        for (const QString& word : platform::vb::Trim(line).split(u' ')) {
            const int p = lineStart + wordStart;
            // This advances even for the empty words that runs of spaces produce, so later words
            // keep their offsets. In "G1  X5" the word X5 starts at 4.
            wordStart += int(word.size()) + 1;
            if (word.isEmpty())
                continue;
            // The rest of the line is a comment and is not checked.
            if (word[0] == u'[')
                break;
            for (qsizetype k = 0; k < word.size(); ++k) {
                if (!AllowedCharacters.contains(asciiUpper(word[k])))
                    return SyntaxError{1, p + int(k), 1,
                                       QStringLiteral("An invalid character '") + word[k] + QStringLiteral("' was found.")};
            }
            const QChar letter = asciiUpper(word[0]);
            // A word that passed the character check but starts with a digit, '.', '-' or '+' has
            // no address letter.
            if (letter < u'A' || letter > u'Z')
                return SyntaxError{2, p, 1, QStringLiteral("Missing Character at this position.")};
            const QStringView value = QStringView(word).mid(1);
            if (!platform::vb::IsNumeric(value))
                return SyntaxError{3, p + 1, int(word.size()) - 1, QStringLiteral("This is not a valid numeric value")};
            if (letter == u'G') {
                // Out of the 16-bit range there is no such G code either.
                const auto number = platform::vb::TextToInt16(value);
                if (!number || !IsAcceptedGCode(*number))
                    return SyntaxError{4, p, int(word.size()),
                                       platform::QuotedText(word) + QStringLiteral(" is not a valid G Code")};
            }
        }
        // Two more are added for the CRLF, so offsets count from the start of the whole text. In
        // "G1\r\nX5" the X is at 4.
        lineStart += int(line.size()) + 2;
    }
    return std::nullopt;
}

} // namespace program::syntax
