#include "platform/gui/Picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <initializer_list>
#include <sys/stat.h>

using platform::PictureProblem;
using platform::ReadPicture;

namespace {

QByteArray le(quint32 v, int bytes)
{
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

QByteArray saved(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return bytes;
}

// A bitmap file with the usual 40-byte header, its palette and its data where the header says.
QByteArray bitmapFile(int width, int height, int bits, quint32 compression, const QByteArray& palette,
                      const QByteArray& data)
{
    const int offset = 54 + int(palette.size());
    return "BM" + le(quint32(offset + data.size()), 4) + le(0, 4) + le(quint32(offset), 4) + le(40, 4) +
           le(quint32(width), 4) + le(quint32(height), 4) + le(1, 2) + le(quint32(bits), 2) + le(compression, 4) +
           le(quint32(data.size()), 4) + le(0, 4) + le(0, 4) + le(quint32(palette.size() / 4), 4) + le(0, 4) + palette +
           data;
}

enum : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2 };

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (const int v : values)
        b.append(char(v));
    return b;
}

const QByteArray TwoColours = le(0x00FF00FF, 4) + le(0x00302010, 4);
const QByteArray ThreeColours = TwoColours + le(0x00C0B0A0, 4);

// A 24-bit bitmap of 3 x 2 whose rows are stored top first (a negative height).
QByteArray topDown()
{
    const QByteArray rows = QByteArray("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00", 9) + QByteArray(3, '\0') +
                            QByteArray("\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF", 9) + QByteArray(3, '\0');
    return bitmapFile(3, -2, 24, Rgb, {}, rows);
}

// An 8-bit run-length coded bitmap of 4 x 3: colour 1 everywhere but the first two pixels
// of the middle row, which a literal run sets to colour 0.
QByteArray runLength()
{
    return bitmapFile(4, 3, 8, Rle8, TwoColours,
                      bytes({4, 1, 0, 0,             // row 0 (bottom): four of colour 1
                             0, 4, 0, 0, 1, 1, 0, 0, // row 1: literal 0 0 1 1, end of line
                             4, 1, 0, 0,             // row 2
                             0, 1}));                // end of bitmap
}

// A bitmap with the oldest, 12-byte header: 2 x 1 at 24 bits.
QByteArray coreHeader()
{
    const QByteArray row = QByteArray("\x10\x20\x30\xFF\x00\xFF", 6) + QByteArray(2, '\0');
    return "BM" + le(26 + row.size(), 4) + le(0, 4) + le(26, 4) + le(12, 4) + le(2, 2) + le(1, 2) + le(1, 2) +
           le(24, 2) + row;
}

} // namespace

class Pictures : public ::testing::Test
{
protected:
    QString Put(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(Pictures, EveryKindOfBitmapLoadsWithoutItsLastPaddingButNotWithoutAPixel)
{
    QImage colour(67, 101, QImage::Format_RGB888);
    colour.fill(QColor(255, 0, 255));
    colour.setPixel(0, 100, qRgb(10, 20, 30));
    colour.setPixel(66, 0, qRgb(40, 50, 60)); // the last pixel the file holds
    QImage indexed(7, 5, QImage::Format_Indexed8); // written with 4 bits a pixel: rows without padding
    indexed.setColorTable({qRgb(255, 0, 255), qRgb(1, 2, 3)});
    indexed.fill(1);
    QImage indexed8(7, 5, QImage::Format_Indexed8); // more than 16 colours: 8 bits a pixel
    QList<QRgb> colours;
    for (int i = 0; i < 17; ++i)
        colours << qRgb(i, 2 * i, 3 * i);
    indexed8.setColorTable(colours);
    indexed8.fill(16);
    indexed8.setPixel(6, 0, 5);
    QImage mono(9, 4, QImage::Format_Mono);
    mono.fill(0);

    struct Case
    {
        const char* kind;
        QByteArray bytes;
        QSize size;
        int mayLack; // the last row's padding, or the last end of line and the end-of-bitmap mark
    };
    const Case cases[] = {
        {"24 bits", saved(colour), {67, 101}, 3},
        {"4 bits", saved(indexed), {7, 5}, 0},
        {"8 bits", saved(indexed8), {7, 5}, 1},
        {"1 bit", saved(mono), {9, 4}, 2},
        {"top down", topDown(), {3, 2}, 3},
        {"run-length", runLength(), {4, 3}, 4},
        {"12-byte header", coreHeader(), {2, 1}, 2},
    };
    for (const Case& c : cases) {
        const auto whole = ReadPicture(Put("whole.bmp", c.bytes));
        EXPECT_EQ(whole.problem, PictureProblem::None) << c.kind;
        EXPECT_EQ(whole.image.size(), c.size) << c.kind;
        EXPECT_EQ(whole.image, QImage(dir.filePath("whole.bmp"))) << c.kind; // as the reader alone reads it
        const auto lacking = ReadPicture(Put("lacking.bmp", c.bytes.left(c.bytes.size() - c.mayLack)));
        EXPECT_EQ(lacking.problem, PictureProblem::None) << c.kind;
        EXPECT_EQ(lacking.image.convertToFormat(QImage::Format_RGB32), whole.image.convertToFormat(QImage::Format_RGB32))
            << c.kind;
        const auto cut = ReadPicture(Put("cut.bmp", c.bytes.left(c.bytes.size() - c.mayLack - 1)));
        EXPECT_EQ(cut.problem, PictureProblem::Unreadable) << c.kind;
        EXPECT_TRUE(cut.image.isNull()) << c.kind;
    }
    const QImage runs = ReadPicture(Put("runs.bmp", runLength())).image.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(runs.pixel(0, 1), qRgb(255, 0, 255));
    EXPECT_EQ(runs.pixel(2, 1), qRgb(0x30, 0x20, 0x10));
}

namespace {

// A reading in a process of its own whose heap starts filled from `perturb` (glibc fills each
// block it hands out with the value's complement, and each it takes back with the value).
struct Elsewhere
{
    int problem = -1;
    QImage pixels; // 32 bits
};

Elsewhere ReadElsewhere(const QString& path, int perturb)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MALLOC_PERTURB_", QString::number(perturb));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(TURNWISE_READ_PICTURE), {path});
    EXPECT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
    const QByteArray out = child.readAllStandardOutput();
    Elsewhere e;
    const qsizetype firstLine = out.indexOf('\n');
    if (firstLine < 0)
        return e;
    e.problem = out.left(firstLine).toInt();
    const qsizetype secondLine = out.indexOf('\n', firstLine + 1);
    if (secondLine < 0)
        return e;
    const QList<QByteArray> size = out.mid(firstLine + 1, secondLine - firstLine - 1).split(' ');
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    const QByteArray pixels = out.mid(secondLine + 1);
    if (width <= 0 || height <= 0 || pixels.size() != qsizetype(width) * height * 4)
        return e;
    e.pixels = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(e.pixels.scanLine(y), pixels.constData() + qsizetype(y) * width * 4, size_t(width) * 4);
    return e;
}

// A 24-bit bitmap of 4 x 3 behind the 108-byte header, with only two of its rows, and a data
// offset that points into the header, where the reader does not go back to.
QByteArray offsetIntoHeader(quint32 offset)
{
    const QByteArray header = le(108, 4) + le(4, 4) + le(3, 4) + le(1, 2) + le(24, 2) + le(Rgb, 4) + le(36, 4) +
                              QByteArray(108 - 24, '\0');
    return "BM" + le(14 + 108 + 24, 4) + le(0, 4) + le(offset, 4) + header + QByteArray(24, '\x40');
}

// A header size of 0xFFFFFFFF, which the reader takes as the 12-byte header: 4 x 3 at 24
// bits, with only two rows. The first row's bytes read as the 40-byte header's fields would
// give a compression that is no known one.
QByteArray unknownHeaderSize()
{
    const QByteArray rows = bytes({9, 9, 9, 9, 5, 0, 0, 0, 9, 9, 9, 9}) + QByteArray(12, '\x20');
    return "BM" + le(26 + 24, 4) + le(0, 4) + le(26, 4) + le(0xFFFFFFFF, 4) + le(4, 2) + le(3, 2) + le(1, 2) +
           le(24, 2) + rows;
}

// An 8-bit run-length coded bitmap of 30 x 60 coding every pixel, row y in colour 1 + y % 2;
// `ends` is whether its last row has its end of line and the end-of-bitmap mark.
QByteArray everyPixelRunLength(bool ends)
{
    QByteArray data;
    for (int y = 0; y < 60; ++y)
        data += bytes({30, 1 + y % 2}) + (y < 59 || ends ? bytes({0, 0}) : QByteArray());
    return bitmapFile(30, 60, 8, Rle8, ThreeColours, ends ? data + bytes({0, 1}) : data);
}

} // namespace

TEST_F(Pictures, APictureIsTheSameInEveryReadingOrRefused)
{
    QImage colour(67, 101, QImage::Format_RGB888);
    colour.fill(QColor(255, 0, 255));
    colour.setPixel(66, 0, qRgb(40, 50, 60)); // in the last row the file holds
    const QByteArray colourBytes = saved(colour);
    const QByteArray topDownBytes = topDown();

    struct Case
    {
        const char* kind;
        QByteArray bytes;
        QByteArray complete; // what it loads as, written whole; empty where it is refused
    };
    const Case cases[] = {
        {"run-length 8, the end mark alone", bitmapFile(30, 60, 8, Rle8, TwoColours, bytes({0, 1})), {}},
        {"run-length 8, a row skipped by ends of line",
         bitmapFile(4, 3, 8, Rle8, TwoColours, bytes({4, 1, 0, 0, 0, 0, 4, 1, 0, 1})), {}},
        {"run-length 8, pixels jumped over",
         bitmapFile(4, 3, 8, Rle8, TwoColours, bytes({1, 1, 0, 2, 2, 0, 1, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1})), {}},
        {"run-length 4, a row skipped by ends of line",
         bitmapFile(4, 3, 4, Rle4, TwoColours, bytes({4, 0x11, 0, 0, 0, 0, 4, 0x11, 0, 1})), {}},
        {"run-length 4, pixels jumped over",
         bitmapFile(4, 3, 4, Rle4, TwoColours, bytes({1, 0x11, 0, 2, 2, 0, 1, 0x11, 0, 0, 4, 0x11, 0, 0, 4, 0x11, 0, 1})),
         {}},
        {"run-length 8, ending in a run without its colour",
         bitmapFile(4, 3, 8, Rle8, TwoColours, bytes({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 2})), {}},
        {"data offset 0 in a 108-byte header", offsetIntoHeader(0), {}},
        {"data offset 14 in a 108-byte header", offsetIntoHeader(14), {}},
        {"data offset 54 in a 108-byte header", offsetIntoHeader(54), {}},
        {"header size 0xFFFFFFFF", unknownHeaderSize(), {}},
        {"top down, a row short", topDownBytes.left(topDownBytes.size() - 12), {}},
        {"4 bits, a row short", bitmapFile(4, 3, 4, Rgb, TwoColours, QByteArray(8, '\x11')), {}},
        {"run-length 8 without its end mark", everyPixelRunLength(false), everyPixelRunLength(true)},
        {"24 bits without the padding of its last row", colourBytes.left(colourBytes.size() - 3), colourBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString path = Put("case.bmp", c.bytes);
        const Elsewhere first = ReadElsewhere(path, 0x55);
        const Elsewhere second = ReadElsewhere(path, 0xAA);
        if (c.complete.isEmpty()) {
            EXPECT_EQ(first.problem, int(PictureProblem::Unreadable));
            EXPECT_EQ(second.problem, int(PictureProblem::Unreadable));
            continue;
        }
        const QImage complete = ReadPicture(Put("complete.bmp", c.complete)).image.convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(complete.isNull());
        EXPECT_EQ(first.problem, int(PictureProblem::None));
        EXPECT_EQ(first.pixels, complete);
        EXPECT_EQ(second.pixels, complete);
        EXPECT_EQ(ReadPicture(path).image.convertToFormat(QImage::Format_RGB32), complete);
    }
}

TEST_F(Pictures, WhatCannotBeReadSaysWhy)
{
    QImage wide(1000, 300, QImage::Format_RGB888); // 1.2 MB as the reader holds it
    wide.fill(Qt::white);
    const QString widePath = Put("wide.bmp", saved(wide));
    const QString fifo = dir.filePath("pipe.bmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("device.bmp")));

    EXPECT_EQ(ReadPicture(dir.filePath("none.bmp")).problem, PictureProblem::Missing);
    EXPECT_EQ(ReadPicture(QString()).problem, PictureProblem::Missing);
    EXPECT_EQ(ReadPicture(fifo).problem, PictureProblem::NotAFile); // at once, with no writer
    EXPECT_EQ(ReadPicture(dir.filePath("folder.bmp")).problem, PictureProblem::Folder);
    EXPECT_EQ(ReadPicture(dir.filePath("device.bmp")).problem, PictureProblem::NotAFile); // not read without end
    EXPECT_EQ(ReadPicture(Put("text.bmp", "not a picture")).problem, PictureProblem::Unreadable);
    EXPECT_EQ(ReadPicture(Put("empty.bmp", QByteArray())).problem, PictureProblem::Unreadable);

    const int usual = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const auto limited = ReadPicture(widePath);
    QImageReader::setAllocationLimit(usual);
    EXPECT_EQ(limited.problem, PictureProblem::TooLarge);
    EXPECT_TRUE(limited.image.isNull());
    EXPECT_EQ(ReadPicture(widePath).image.size(), QSize(1000, 300));
}
