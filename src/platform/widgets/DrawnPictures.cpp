/*
 * Draws the program's built-in pictures in code with antialiased QPainter calls rather than
 * loading them from files. Toolbar keys are matched by name to one drawing function each, on a
 * 24-pixel transparent image. The disabled look is made from the enabled one, and both are drawn
 * afresh on every call. Gutter pictures are made once into static pixmaps and then shared. The
 * Options, Tool Library and splash pictures are painted on request. Coordinates are pixels of each
 * picture, and offsets such as 5.5 put one-pixel pens on pixel centres so outlines stay sharp.
 */
#include "platform/widgets/DrawnPictures.h"

#include "platform/Twips.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace platform {

namespace {

namespace toolbar {

// Outline colour used by both the New and the Print pictures.
const QColor Outline(60, 60, 70);

void drawNew(QPainter& p)
{
    QPainterPath page;
    page.moveTo(5.5, 2.5);
    page.lineTo(14.5, 2.5);
    page.lineTo(19.5, 7.5);
    page.lineTo(19.5, 21.5);
    page.lineTo(5.5, 21.5);
    page.closeSubpath();
    // The gradient runs diagonally from the page's top-left to its bottom-right, so the page
    // shades from white to a pale blue-grey.
    QLinearGradient g(5, 2, 19, 21);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(226, 232, 240));
    p.setPen(QPen(Outline, 1));
    p.setBrush(g);
    p.drawPath(page);
    // The path is left open. The brush still fills it as if closed, covering the triangle under
    // the page's cut corner, while the pen strokes only the two inner edges.
    QPainterPath fold;
    fold.moveTo(14.5, 2.5);
    fold.lineTo(14.5, 7.5);
    fold.lineTo(19.5, 7.5);
    p.setBrush(QColor(200, 208, 220));
    p.drawPath(fold);
    p.setPen(QPen(QColor(150, 165, 190), 1));
    // The loop runs for y = 11, 14 and 17, giving three text lines, each moved down half a pixel
    // to sit on pixel centres.
    for (int y = 11; y <= 18; y += 3)
        p.drawLine(QPointF(8, y + 0.5), QPointF(17, y + 0.5));
}

void drawOpen(QPainter& p)
{
    // Drawing order sets the layering. The folder's back goes first, then the sheet, then the
    // front flap, which covers the sheet's lower part.
    p.setPen(QPen(QColor(140, 100, 20), 1));
    QPainterPath back;
    back.moveTo(2.5, 5.5);
    back.lineTo(8.5, 5.5);
    back.lineTo(10.5, 7.5);
    back.lineTo(18.5, 7.5);
    back.lineTo(18.5, 19.5);
    back.lineTo(2.5, 19.5);
    back.closeSubpath();
    p.setBrush(QColor(222, 170, 50));
    p.drawPath(back);
    // A sheet sticking out of the folder.
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 3.5, 11, 10));
    QPainterPath front;
    front.moveTo(2.5, 19.5);
    front.lineTo(6.5, 10.5);
    front.lineTo(22.5, 10.5);
    front.lineTo(18.5, 19.5);
    front.closeSubpath();
    // The gradient is vertical, from y 10 to 20, spanning exactly the front flap's height.
    QLinearGradient g(0, 10, 0, 20);
    g.setColorAt(0, QColor(255, 218, 110));
    g.setColorAt(1, QColor(236, 180, 50));
    p.setPen(QPen(QColor(140, 100, 20), 1));
    p.setBrush(g);
    p.drawPath(front);
}

void drawSave(QPainter& p)
{
    QPainterPath disk;
    disk.moveTo(3.5, 3.5);
    disk.lineTo(18.5, 3.5);
    disk.lineTo(20.5, 5.5);
    disk.lineTo(20.5, 20.5);
    disk.lineTo(3.5, 20.5);
    disk.closeSubpath();
    p.setPen(QPen(QColor(20, 40, 90), 1));
    QLinearGradient g(3, 3, 20, 20);
    g.setColorAt(0, QColor(70, 110, 200));
    g.setColorAt(1, QColor(35, 65, 150));
    p.setBrush(g);
    p.drawPath(disk);
    // Shutter and label.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 215, 225));
    // The shutter is a light rectangle with a darker slot drawn over it.
    p.drawRect(QRectF(7, 4, 10, 6));
    p.setBrush(QColor(35, 65, 150));
    p.drawRect(QRectF(13, 5, 2.5, 4));
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(Qt::white);
    // The label's bottom edge at 20.5 lies on the disk's bottom edge.
    p.drawRect(QRectF(6.5, 12.5, 11, 8));
    p.setPen(QPen(QColor(170, 170, 190), 1));
    p.drawLine(QPointF(8.5, 15.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
}

void drawPrint(QPainter& p)
{
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 8)); // paper going in
    QLinearGradient g(0, 9, 0, 18);
    g.setColorAt(0, QColor(200, 200, 205));
    g.setColorAt(1, QColor(140, 140, 150));
    p.setPen(QPen(Outline, 1));
    p.setBrush(g);
    // The printer body spans y 9.5 to 17.5. The printed sheet drawn after it starts at 15.5, so
    // the sheet overlaps the body's lower edge.
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 60));
    // A small green lamp near the body's right end.
    p.drawRect(QRectF(17, 11.5, 2, 1.5));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 15.5, 11, 6)); // printed sheet
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(8.5, 18.5), QPointF(15.5, 18.5));
}

void drawStep(QPainter& p)
{
    // Program lines, and an arrow stepping down to the next one.
    p.setPen(QPen(QColor(120, 130, 150), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 5), QPointF(21, 5));
    p.drawLine(QPointF(12, 12), QPointF(21, 12));
    p.drawLine(QPointF(12, 19), QPointF(21, 19));
    QPainterPath arrow;
    arrow.moveTo(3, 4);
    // The curve starts beside the first program line at y 5 and bends down to (6, 14). The head,
    // drawn next without a pen, covers where the curve ends.
    arrow.cubicTo(9, 4, 9, 12, 6, 14);
    p.setPen(QPen(QColor(30, 90, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    QPolygonF head;
    head << QPointF(2.5, 13) << QPointF(10.5, 13.5) << QPointF(5.5, 19.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200));
    p.drawPolygon(head);
}

void drawStart(QPainter& p)
{
    QPolygonF tri;
    // A right-pointing triangle. Round joins soften its three corners.
    tri << QPointF(6, 3.5) << QPointF(20.5, 12) << QPointF(6, 20.5);
    QLinearGradient g(6, 3, 6, 21);
    g.setColorAt(0, QColor(90, 210, 90));
    g.setColorAt(1, QColor(20, 140, 40));
    p.setPen(QPen(QColor(10, 90, 20), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPolygon(tri);
}

void drawPause(QPainter& p)
{
    QLinearGradient g(0, 4, 0, 20);
    g.setColorAt(0, QColor(110, 160, 235));
    g.setColorAt(1, QColor(35, 85, 185));
    p.setPen(QPen(QColor(20, 50, 120), 1));
    p.setBrush(g);
    // Two 5-pixel bars with a 3-pixel gap between them, from 10.5 to 13.5.
    p.drawRoundedRect(QRectF(5.5, 4.5, 5, 15), 1, 1);
    p.drawRoundedRect(QRectF(13.5, 4.5, 5, 15), 1, 1);
}

void drawStop(QPainter& p)
{
    QLinearGradient g(0, 4, 0, 20);
    g.setColorAt(0, QColor(240, 95, 80));
    g.setColorAt(1, QColor(185, 25, 20));
    p.setPen(QPen(QColor(110, 10, 10), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4.5, 4.5, 15, 15), 2, 2);
}

void drawOptions(QPainter& p)
{
    const QPointF c(12, 12);
    QPainterPath gear;
    const int teeth = 8;
    // The loop makes sixteen straight chords, each spanning pi/8 (22.5 degrees) centred on angle
    // i*pi/8. Even i lie at radius 10 (tooth tips) and odd i at 7.2 (roots), giving 8 teeth. For
    // example, i = 0 runs from -11.25 to 11.25 degrees at radius 10, and i = 1 from 11.25 to 33.75
    // degrees at 7.2.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = (i - 0.5) * M_PI / teeth;
        const double a1 = (i + 0.5) * M_PI / teeth;
        const double r = (i % 2 == 0) ? 10.0 : 7.2;
        const QPointF p0 = c + QPointF(r * std::cos(a0), r * std::sin(a0));
        const QPointF p1 = c + QPointF(r * std::cos(a1), r * std::sin(a1));
        // Only the first point starts the path. Every later lineTo to p0 joins two chords at the
        // same angle but different radii, which makes a tooth's radial flank.
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 3.2, 3.2);
    // Subtracting the circle leaves a real hole, so the background shows through the gear's
    // centre.
    gear = gear.subtracted(hole);
    QLinearGradient g(2, 2, 22, 22);
    g.setColorAt(0, QColor(190, 195, 205));
    g.setColorAt(1, QColor(105, 112, 125));
    p.setPen(QPen(QColor(55, 60, 70), 1));
    p.setBrush(g);
    p.drawPath(gear);
}

void drawKey(QPainter& p, const QString& key)
{
    // A key matching none of these draws nothing, leaving the picture fully transparent.
    if (key == u"New")
        drawNew(p);
    else if (key == u"Open")
        drawOpen(p);
    else if (key == u"Save")
        drawSave(p);
    else if (key == u"Print")
        drawPrint(p);
    else if (key == u"Step")
        drawStep(p);
    else if (key == u"Start")
        drawStart(p);
    else if (key == u"Pause")
        drawPause(p);
    else if (key == u"Stop")
        drawStop(p);
    else if (key == u"Options")
        drawOptions(p);
}

} // namespace toolbar

namespace gutter {

constexpr int Size = 14;

void drawBreak(QPainter& p)
{
    p.setPen(QPen(QColor(90, 0, 0), 1));
    p.setBrush(QColor(200, 30, 30));
    // Inset by 1.5 on each side, the dot is 11 pixels across within the 14-pixel square.
    p.drawEllipse(QRectF(1.5, 1.5, Size - 3, Size - 3));
}

void drawStep(QPainter& p)
{
    QPainterPath arrow;
    arrow.moveTo(1.5, 4.5);
    arrow.lineTo(7.5, 4.5);
    arrow.lineTo(7.5, 1.5);
    // The arrow's point sits at the square's middle height, y 7.
    arrow.lineTo(12.5, 7.0);
    arrow.lineTo(7.5, 12.5);
    arrow.lineTo(7.5, 9.5);
    arrow.lineTo(1.5, 9.5);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(110, 90, 0), 1));
    p.setBrush(QColor(255, 220, 40));
    p.drawPath(arrow);
}

QPixmap make(const QString& key)
{
    QPixmap pm(Size, Size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // For the Both key the breakpoint dot is drawn first and the arrow after it, so the arrow lies
    // on top of the dot.
    if (key == GutterBreakKey || key == GutterBothKey)
        drawBreak(p);
    if (key == GutterStepKey || key == GutterBothKey)
        drawStep(p);
    return pm;
}

} // namespace gutter

} // namespace

// ---------------------------------------------------------------------------------------
// Toolbar

QImage ToolbarPicture(const QString& key, bool enabled)
{
    // QImage does not initialise its pixels, so the fill is needed before anything is painted.
    QImage img(ToolbarPictureSize, ToolbarPictureSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The painter lives only inside this block, so painting has finished before the image is
        // returned or converted.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        toolbar::drawKey(p, key);
    }
    if (enabled)
        return img;
    // Disabled: a flat, light grey of the same shape, as greyed toolbar pictures look.
    QImage grey = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = line[x];
            const int lum = qGray(c);
            // Luminance 0 to 255 maps to greys 150 to 230. Black becomes 150, white becomes 230,
            // and 128 gives 150 + 10240/255 = 190. Alpha drops to three quarters, so fully opaque
            // 255 becomes 191 and transparent pixels stay transparent.
            const int v = 150 + lum * 80 / 255;
            line[x] = qRgba(v, v, v, qAlpha(c) * 3 / 4);
        }
    }
    return grey;
}

QIcon ToolbarIcon(const QString& key)
{
    QIcon icon;
    // Each toolbar icon draws its picture twice, once per look.
    icon.addPixmap(QPixmap::fromImage(ToolbarPicture(key, true)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(ToolbarPicture(key, false)), QIcon::Disabled);
    return icon;
}

// ---------------------------------------------------------------------------------------
// Program grid gutter

QPixmap GutterPicture(const QString& key)
{
    // These statics are built on the first call and then returned for every later call. Like any
    // QPixmap, they need the GUI application to exist first.
    static const QPixmap breakPic = gutter::make(GutterBreakKey);
    static const QPixmap stepPic = gutter::make(GutterStepKey);
    static const QPixmap bothPic = gutter::make(GutterBothKey);
    if (key == GutterBreakKey)
        return breakPic;
    if (key == GutterStepKey)
        return stepPic;
    if (key == GutterBothKey)
        return bothPic;
    // Any other key gives a null pixmap.
    return {};
}

// ---------------------------------------------------------------------------------------
// Options dialog

QPixmap OptionsBandPicture()
{
    // The pixmap is not filled first, because the sky gradient covers every pixel of it.
    QPixmap pm(OptionsBandWidth, OptionsBandHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, OptionsBandHeight);
    sky.setColorAt(0.0, QColor(18, 36, 78));
    sky.setColorAt(1.0, QColor(72, 112, 168));
    p.fillRect(pm.rect(), sky);

    // Fine turning marks across the band.
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    // Each line rises 14 pixels from left to right, and a new line starts every 9 pixels (y = 6,
    // 15, ... 474). With alpha 28 the lines stay faint.
    for (int y = 6; y < OptionsBandHeight; y += 9)
        p.drawLine(QPointF(0, y), QPointF(OptionsBandWidth, y - 14));

    // A turned part standing on end: chuck jaws above, three diameters stepping down.
    const double cx = OptionsBandWidth / 2.0;
    // With cx at 66, the chuck body spans x 20 to 112 and y 40 to 74. The jaws stick out on both
    // sides, at x 12 to 24 and 108 to 120.
    p.setPen(QPen(QColor(20, 24, 30), 1));
    p.setBrush(QColor(90, 96, 108));
    p.drawRect(QRectF(cx - 46, 40, 92, 34));
    p.setBrush(QColor(60, 64, 72));
    p.drawRect(QRectF(cx - 54, 46, 12, 22));
    p.drawRect(QRectF(cx + 42, 46, 12, 22));
    // The horizontal gradient is brightest at 45 percent of its width, which shades each step as a
    // cylinder lit slightly left of centre.
    QLinearGradient metal(cx - 34, 0, cx + 34, 0);
    metal.setColorAt(0.0, QColor(120, 128, 140));
    metal.setColorAt(0.45, QColor(235, 238, 242));
    metal.setColorAt(1.0, QColor(110, 116, 128));
    p.setBrush(metal);
    // Three steps, 68, 48 and 30 pixels wide, each starting where the one above ends (y 190 and
    // 280). The last one ends at y 340.
    const struct { double halfWidth, top, bottom; } steps[] = {{34, 74, 190}, {24, 190, 280}, {15, 280, 340}};
    for (const auto& s : steps)
        p.drawRect(QRectF(cx - s.halfWidth, s.top, 2 * s.halfWidth, s.bottom - s.top));
    // The faces the edge effect colours.
    p.setPen(QPen(QColor(150, 150, 255), 2));
    // The two lines lie on the shoulders at y 190 and 280. Each is as wide as the larger step
    // above it.
    p.drawLine(QPointF(cx - 34, 190), QPointF(cx + 34, 190));
    p.drawLine(QPointF(cx - 24, 280), QPointF(cx + 24, 280));
    return pm;
}

QPixmap OptionsToolPicture()
{
    QPixmap pm(platform::TwipsToPixelsTruncated(510), platform::TwipsToPixelsTruncated(765));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(150, 150, 160));
    // Coordinates here are fixed pixels, whatever size the twip conversion gives the pixmap. The
    // 15-pixel shank ends at y 38.5, where the triangular insert begins.
    p.drawRect(QRectF(9.5, 0.5, 15, 38));
    QPainterPath insert;
    insert.moveTo(9.5, 38.5);
    insert.lineTo(24.5, 38.5);
    insert.lineTo(12.5, 50.0);
    insert.closeSubpath();
    p.setBrush(QColor(210, 170, 40));
    p.drawPath(insert);
    return pm;
}

// ---------------------------------------------------------------------------------------
// Tool Library

QPixmap ToolLibraryHeaderPicture()
{
    // A lathe tool over a turned part, and the window's name: drawn, not shipped.
    QImage image(ToolLibraryHeaderWidth, ToolLibraryHeaderHeight, QImage::Format_RGB32);
    // RGB32 has no alpha, and the white fill makes the whole header opaque.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The part: a stepped shaft, shaded as a cylinder.
    QLinearGradient steel(0, 12, 0, 40);
    steel.setColorAt(0.0, QColor(150, 156, 166));
    steel.setColorAt(0.45, QColor(236, 240, 246));
    steel.setColorAt(1.0, QColor(96, 102, 112));
    p.setPen(QPen(QColor(70, 76, 86), 1));
    p.setBrush(steel);
    // The stepped part is a 22-by-26 step followed by a narrower 14-by-16 step.
    p.drawRect(QRectF(4.5, 14.5, 22, 26));
    p.drawRect(QRectF(26.5, 19.5, 14, 16));
    // The tool: shank and insert, its tip touching the part.
    QPainterPath shank;
    shank.moveTo(43, 6);
    shank.lineTo(58, 6);
    shank.lineTo(58, 1);
    shank.lineTo(43, 1);
    shank.closeSubpath();
    p.setBrush(QColor(140, 146, 154));
    p.drawPath(shank);
    QPainterPath insert;
    // The insert's tip at (41, 19) meets the narrower step's top-right corner, which lies at x
    // 40.5, y 19.5.
    insert.moveTo(41, 19);
    insert.lineTo(44, 6);
    insert.lineTo(55, 6);
    insert.lineTo(50, 14);
    insert.closeSubpath();
    p.setBrush(QColor(214, 178, 48));
    p.drawPath(insert);
    // The name.
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(19);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(32, 58, 110));
    // The text starts at x 68, to the right of the tool, which reaches x 58.
    p.drawText(QRectF(68, 4, ToolLibraryHeaderWidth - 70, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tool Library"));
    QFont sub(QStringLiteral("Tahoma"));
    sub.setPixelSize(11);
    p.setFont(sub);
    p.setPen(QColor(80, 88, 100));
    p.drawText(QRectF(69, 29, ToolLibraryHeaderWidth - 70, 15), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Pictures and tool numbers"));
    // The painter is ended before the image is turned into a pixmap, so every stroke is in it.
    p.end();
    return QPixmap::fromImage(image);
}

// ---------------------------------------------------------------------------------------
// Splash

void PaintSplashText(QPainter& p)
{
    // The picture is artwork only; the name and the version stand over it like labels.
    p.setPen(QColor(240, 244, 248));
    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(28, 24, 490, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Turnwise"));
    QFont small(QStringLiteral("Verdana"));
    small.setPixelSize(14);
    p.setFont(small);
    p.drawText(QRect(30, 84, 490, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Lathe part program simulator"));
    p.setPen(QColor(200, 210, 222));
    p.drawText(QRect(30, 318, 484, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version %1").arg(QCoreApplication::applicationVersion().isEmpty()
                                                    ? QStringLiteral("1.0")
                                                    : QCoreApplication::applicationVersion()));
    // This uses the same rectangle as the version line but aligns right, so version and hint share
    // one line at opposite ends.
    p.drawText(QRect(30, 318, 484, 22), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Click or press Esc"));
}

} // namespace platform
