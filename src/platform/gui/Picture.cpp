#include "platform/gui/Picture.h"

#include <QFile>
#include <QImageReader>
#include <QPixelFormat>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The same sum the image reader makes before it allocates: a picture handed to it is not
// checked again.
bool exceedsAllocationLimit(QSize size, QImage::Format format)
{
    const int limitMb = QImageReader::allocationLimit();
    if (limitMb <= 0 || !size.isValid() || format == QImage::Format_Invalid)
        return false;
    const qint64 depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = ((qint64(size.width()) * depth + 31) >> 5) << 2;
    return bytesPerLine * size.height() > (qint64(limitMb) << 20);
}

// The file's bytes as the image reader asks for them, then `tail` bytes of `fill` in place of
// what the file may lack without leaving a pixel uncoded. What is asked for beyond those is
// missing; it is handed over as `fill` too, because the reader may use a byte it failed to
// get, and so nothing taken from there agrees between readings with different fills.
class FileBytes : public QIODevice
{
public:
    FileBytes(QFile& file, qint64 tail, char fill) : file_(file), fileSize_(file.size()), tail_(tail), fill_(fill)
    {
        // Every request then reaches readData with the reader's own buffer.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return fileSize_ + tail_; }
    bool RanOut() const { return ranOut_; }
    void ForgetRunningOut() { ranOut_ = false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 at = pos();
        const qint64 fromFile = at < fileSize_ ? std::min(maxSize, fileSize_ - at) : 0;
        qint64 got = 0;
        if (fromFile > 0 && (file_.pos() == at || file_.seek(at)))
            got = std::max<qint64>(0, file_.read(data, fromFile));
        qint64 served = got;
        if (got == fromFile) // the tail follows the file's end, not a byte that failed
            served += std::clamp<qint64>(size() - (at + got), 0, maxSize - got);
        if (got < maxSize)
            std::memset(data + got, fill_, size_t(maxSize - got));
        if (served < maxSize)
            ranOut_ = true;
        return served;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile& file_;
    const qint64 fileSize_;
    const qint64 tail_;
    const char fill_;
    bool ranOut_ = false;
};

// A bitmap's rows as the image reader takes its header: the header sizes it knows, any other
// as the oldest one of 12 bytes.
struct BitmapRows
{
    bool runLength = false;
    qint64 padding = 0; // bytes after a row's last pixel, up to a whole word
};

BitmapRows bitmapRows(QFile& file, int width)
{
    BitmapRows rows;
    if (!file.seek(0))
        return rows;
    const QByteArray head = file.read(34);
    if (head.size() < 26)
        return rows;
    const quint32 infoSize = qFromLittleEndian<quint32>(head.constData() + 14);
    const bool known = infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124;
    if (known && head.size() < 34)
        return rows;
    const qint64 bitCount = qFromLittleEndian<quint16>(head.constData() + (known ? 28 : 24));
    const quint32 compression = known ? qFromLittleEndian<quint32>(head.constData() + 30) : 0;
    rows.runLength = compression == 1 || compression == 2;
    const qint64 bits = qint64(width) * bitCount;
    if (!rows.runLength && bits > 0)
        rows.padding = (bits + 31) / 32 * 4 - (bits + 7) / 8;
    return rows;
}

struct Filled
{
    QImage image;
    bool read = false;
    bool intoOurs = false; // the reader filled the picture it was given, not one of its own
    bool ranOut = false;   // it asked for bytes beyond the file and its tail
};

// One reading by the reader of `kind` into a picture of `size` and `format` whose every byte is
// `fill` beforehand.
Filled readFilled(QFile& file, const QByteArray& kind, qint64 tail, char fill, QSize size, QImage::Format format)
{
    Filled f;
    FileBytes bytes(file, tail, fill);
    QImageReader reader(&bytes, kind);
    if (!reader.canRead())
        return f;
    bytes.ForgetRunningOut(); // telling the format apart may look beyond a small file's end
    f.image = QImage(size, format);
    const uchar* ours = nullptr;
    if (!f.image.isNull()) {
        std::memset(f.image.bits(), fill, size_t(f.image.sizeInBytes()));
        ours = f.image.constBits();
    }
    f.read = reader.read(&f.image);
    f.intoOurs = ours && f.image.constBits() == ours && f.image.size() == size && f.image.format() == format;
    f.ranOut = bytes.RanOut();
    return f;
}

// Whether two readings agree in every pixel and in the colours they stand for; the padding of
// the rows holds no pixel, nor do the bits after the last pixel of a row of 1-bit pixels.
bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.colorTable() != b.colorTable())
        return false;
    const qint64 bits = qint64(a.width()) * a.depth();
    const size_t whole = size_t(bits / 8);
    const int rest = int(bits % 8);
    const uchar restMask = a.format() == QImage::Format_MonoLSB ? uchar((1u << rest) - 1) : uchar(0xFFu << (8 - rest));
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        if (std::memcmp(p, q, whole) != 0 || (rest && ((p[whole] ^ q[whole]) & restMask)))
            return false;
    }
    return true;
}

PictureProblem notAFile(mode_t mode)
{
    return S_ISDIR(mode) ? PictureProblem::Folder : PictureProblem::NotAFile;
}

} // namespace

PictureReading ReadPicture(const QString& path)
{
    PictureReading r;
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (path.isEmpty()) {
        r.problem = PictureProblem::Missing;
        return r;
    }
    if (::stat(name.constData(), &info) != 0) {
        // A folder on the way that may not be searched hides whether the file is there.
        r.problem = errno == ENOENT || errno == ENOTDIR ? PictureProblem::Missing : PictureProblem::CannotOpen;
        return r;
    }
    if (!S_ISREG(info.st_mode)) {
        r.problem = notAFile(info.st_mode);
        return r;
    }
    // Checked again on what was opened: the name may have been given to a pipe meanwhile,
    // and without O_NONBLOCK opening a pipe waits for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        r.problem = fd >= 0 && !S_ISREG(info.st_mode) ? notAFile(info.st_mode) : PictureProblem::CannotOpen;
        return r;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        r.problem = PictureProblem::CannotOpen;
        return r;
    }

    FileBytes header(file, 0, 0);
    QImageReader probe(&header);
    const QSize declared = probe.size();
    // A bitmap stored top row first declares a negative height.
    QSize size(declared.width(), qAbs(declared.height()));
    QImage::Format format = probe.imageFormat();
    if (exceedsAllocationLimit(size, format)) {
        r.problem = PictureProblem::TooLarge;
        return r;
    }
    const QByteArray kind = probe.format();
    const bool bitmap = kind == "bmp";
    // The padding of the last row is given, so that the reader takes that row too; a reader of
    // run-length codes stops at the file's end as at an end-of-bitmap mark.
    const BitmapRows rows = bitmap ? bitmapRows(file, size.width()) : BitmapRows();

    // Read twice, into pictures filled differently: a pixel the file does not code differs.
    Filled first = readFilled(file, kind, rows.padding, '\x00', size, format);
    if (first.read && !first.intoOurs) {
        // The reader made a picture of its own, of another size or format than it declared.
        size = first.image.size();
        format = first.image.format();
        Filled again = readFilled(file, kind, rows.padding, '\x00', size, format);
        if (!again.intoOurs) {
            // Some readers never read into a given picture (GIF, ICO): those are taken as read,
            // a bitmap is not.
            if (!bitmap && again.read) {
                r.image = std::move(again.image);
                return r;
            }
            r.problem = PictureProblem::Unreadable;
            return r;
        }
        first = std::move(again);
    }
    const Filled second = first.read ? readFilled(file, kind, rows.padding, '\xFF', size, format) : Filled();
    // Beyond the padding given, an uncompressed bitmap lacks pixels.
    const bool cutShort = bitmap && !rows.runLength && (first.ranOut || second.ranOut);
    if (!first.read || !second.read || !second.intoOurs || cutShort || !samePixels(first.image, second.image)) {
        r.problem = PictureProblem::Unreadable;
        return r;
    }
    r.image = std::move(first.image);
    return r;
}

} // namespace platform
