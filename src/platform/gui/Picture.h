#pragma once
// Reading a picture file whole, or not at all. The image reader alone returns a bitmap that
// leaves pixels uncoded (cut short, or run-length coded with rows skipped) as a full-size
// picture whose missing pixels are whatever the memory held, and it opens whatever the name
// leads to, a pipe that never answers included.

#include <QImage>
#include <QString>

namespace platform {

enum class PictureProblem {
    None,
    Missing,    // nothing of that name
    Folder,     // a folder of that name
    NotAFile,   // a pipe, a device, a socket: there, but no file to read
    CannotOpen, // there, but not to be opened by this user (the file's or a folder's mode)
    TooLarge,   // more pixels than the image reader may allocate
    Unreadable, // not a picture, or one whose file does not code every pixel
};

struct PictureReading
{
    QImage image; // null unless problem is None
    PictureProblem problem = PictureProblem::None;
};

// A picture loads only when every pixel of it comes from the file, so that the same file gives
// the same pixels every time; what a bitmap may lack and still load is the padding of its last
// row, or the end-of-bitmap mark of a run-length coded one. (The image reader reads GIF and ICO
// files into pictures of its own, where this cannot be seen: those are taken as it reads them.)
PictureReading ReadPicture(const QString& path);

} // namespace platform
