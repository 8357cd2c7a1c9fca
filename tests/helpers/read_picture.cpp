// Reads one picture as the program does and writes what it got to standard output: the
// problem's number on a line, and for a picture its width and height on a line followed by its
// pixels, 32 bits each, row by row. Tests run it to read a file under other heap fillings.
#include "platform/gui/Picture.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const platform::PictureReading reading = platform::ReadPicture(QFile::decodeName(argv[1]));
    QByteArray out = QByteArray::number(int(reading.problem)) + '\n';
    if (reading.problem == platform::PictureProblem::None) {
        const QImage pixels = reading.image.convertToFormat(QImage::Format_RGB32);
        out += QByteArray::number(pixels.width()) + ' ' + QByteArray::number(pixels.height()) + '\n';
        for (int y = 0; y < pixels.height(); ++y)
            out.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), qsizetype(pixels.width()) * 4);
    }
    return std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size()) ? 0 : 1;
}
