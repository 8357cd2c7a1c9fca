/*
 * Reads and writes part-program text files. Reading checks that the path is a regular file within
 * MaxFileBytes and reads at most one byte past that limit. It then decodes the bytes as UTF-8 or
 * Windows-1252, turns every line end into CRLF and reports which encoding it found. Writing
 * encodes back in that encoding and saves through QSaveFile. Failures come back as a message that
 * starts with the path in native separators; an empty message from WriteProgramFile means success.
 */
#include "platform/ProgramFile.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

QString withPath(const QString& path, const QString& reason)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

} // namespace

QString LineEndsAsLf(QString text)
{
    // CRLF is replaced first, so that a CR followed by an LF becomes one line end rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

ProgramText DecodeProgramText(const QByteArray& bytes)
{
    DecodedText decoded = FromUtf8OrWindows1252(bytes);
    // Bytes that are not valid UTF-8 are taken as Windows-1252. Otherwise the BOM decides between
    // Utf8Bom and Utf8, so a later write keeps the file's form.
    const FileEncoding found = !decoded.utf8 ? FileEncoding::Windows1252
                               : bytes.startsWith("\xEF\xBB\xBF") ? FileEncoding::Utf8Bom
                                                                  : FileEncoding::Utf8;
    // Line ends become LF first, and each LF is then widened to CRLF, so "a\rb\nc" becomes
    // "a\r\nb\r\nc".
    return {LineEndsAsLf(std::move(decoded.text)).replace(QLatin1Char('\n'), QLatin1String("\r\n")), found};
}

EncodedText EncodeProgramText(const QString& text, FileEncoding encoding)
{
    // UTF-8 can hold every character, so the unfit slot stays empty. The BOM is prepended only for
    // Utf8Bom.
    if (encoding != FileEncoding::Windows1252)
        return {(encoding == FileEncoding::Utf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8(), {}};
    return ToWindows1252(text);
}

ProgramFileReading ReadProgramFile(const QString& path)
{
    ProgramFileReading r;
    const auto fail = [&](const QString& reason) {
        r.error = withPath(path, reason);
        return r;
    };
    // Checked before opening: a FIFO would block the open, a device never ends.
    const QFileInfo info(path);
    // A missing path passes this check, and the open below reports it.
    if (info.exists() && !info.isFile())
        return fail(info.isDir() ? QStringLiteral("this is a folder, not a program file.")
                                 : QStringLiteral("this is not a regular file, so it cannot be a program file."));
    const QString tooLarge = QStringLiteral("the file is larger than %1 MB, more than any part program can be; "
                                            "it was not opened.").arg(MaxFileBytes / (1024 * 1024));
    if (info.size() > MaxFileBytes)
        return fail(tooLarge);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(f.errorString());
    // A file that grew since it was looked at is read no further than the limit.
    const QByteArray bytes = f.read(MaxFileBytes + 1);
    if (f.error() != QFileDevice::NoError)
        return fail(f.errorString());
    if (bytes.size() > MaxFileBytes)
        return fail(tooLarge);
    ProgramText decoded = DecodeProgramText(bytes);
    r.text = std::move(decoded.text);
    r.encoding = decoded.encoding;
    return r;
}

QString WriteProgramFile(const QString& path, const QString& text, FileEncoding encoding)
{
    const EncodedText encoded = EncodeProgramText(text, encoding);
    if (const std::optional<QChar> unfit = encoded.unfit) {
        const int line = int(text.left(text.indexOf(*unfit)).count(QLatin1String("\r\n"))) + 1;
        return withPath(path, QStringLiteral("line %1 holds the character \"%2\", which the file's encoding, "
                                             "Windows-1252, cannot hold. Replace it and save again.")
                                  .arg(line)
                                  .arg(*unfit));
    }
    const QByteArray& bytes = encoded.bytes;
    QSaveFile f(path);
    const auto fail = [&](int systemError) {
        // A write cut short (a full disk, say) sets no error of the file's own: the system's
        // reason is in errno.
        const QString why = withPath(path, f.error() == QFileDevice::NoError && systemError != 0
                                               ? QString::fromLocal8Bit(std::strerror(systemError))
                                               : f.errorString());
        // Cancelling means commit is never reached, so the file at the path is left unchanged.
        f.cancelWriting();
        return why;
    };
    // Unbuffered, so that a failing write fails here, where its reason is known.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(0);
    // errno is cleared so that any value read right after the write belongs to that write.
    errno = 0;
    const qint64 written = f.write(bytes);
    const int writeError = errno;
    if (written != bytes.size())
        return fail(writeError != 0 ? writeError : EIO);
    errno = 0;
    // errno is cleared before commit so that a failing commit's system reason can be reported.
    if (!f.commit())
        return fail(errno);
    return QString();
}

} // namespace platform
