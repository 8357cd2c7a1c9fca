#pragma once
// The 8-bit texts the program reads and writes (part programs, the tool list, the tool
// descriptions): UTF-8 where the bytes are valid UTF-8, otherwise Windows-1252, the code page
// such files were written in before.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// Windows-1252; the five codes it leaves unassigned stay as their C1 controls, as Windows
// itself reads them.
QString FromWindows1252(QByteArrayView bytes);
struct EncodedText
{
    QByteArray bytes; // incomplete when unfit is set
    // The first character the encoding cannot hold; each caller words what to do about it.
    std::optional<QChar> unfit;
};
EncodedText ToWindows1252(QStringView text);

struct DecodedText
{
    QString text;
    bool utf8 = true; // else the bytes were read as Windows-1252
};
// UTF-8 (a leading byte-order mark dropped) when the bytes are valid UTF-8 as a whole,
// otherwise Windows-1252.
DecodedText FromUtf8OrWindows1252(QByteArrayView bytes);

} // namespace platform
