/*
 * Exercises the simulation graphics object g through the GraphicsTest fixture, whose picture()
 * helper sizes the buffer and whose px() gives a pixel in the same form as Back, Work, ToolColour
 * and Effect. Each test builds a scene in a fixed order: picture, then LoadTool and DrawBillet,
 * then DrawTool calls. It then checks the pixels of SimDC and the shared state in BilletLength,
 * WorkPieceProfile, TaperMove and the tool size. DrawTool keeps the last drawn tool position in
 * ToolPrevX and ToolPrevY, so the next DrawTool or UpperCut acts where the tool stood before. The
 * host fixture records refreshes and shows, and MessageBoxRecorder captures the error boxes.
 */
#include "GraphicsFixture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <set>
#include <utility>

namespace {
// Turns a colour in the platform's stored form into the QRgb that QImage::pixel returns, so a tool
// picture pixel can be compared directly with a fixture colour.
QRgb rgbOf(qint32 win)
{
    const QColor c = platform::FromWinRgb(win);
    return qRgb(c.red(), c.green(), c.blue());
}
} // namespace

TEST_F(GraphicsTest, InitSimBufferSizesFillsAndSetsTheAxisRow)
{
    struct Case { int height; int axisRow; };
    // The axis row is height / 2 in integer division: 301 and 300 both give 150, 1 gives 0 and 2
    // gives 1.
    for (const Case c : {Case{301, 150}, Case{300, 150}, Case{1, 0}, Case{2, 1}}) {
        picture(7, c.height);
        EXPECT_EQ(g.AxisRow(), c.axisRow) << c.height;
        EXPECT_EQ(g.SimDC().size(), QSize(7, c.height));
        // The two opposite corners show the whole buffer filled with the background.
        EXPECT_EQ(px(0, 0), Back);
        EXPECT_EQ(px(6, c.height - 1), Back);
    }
    // Colours are stored red-low; the buffer must hold the colour itself.
    EXPECT_EQ(g.SimDC().pixel(3, 0), qRgb(250, 240, 5));
}

TEST_F(GraphicsTest, PixelsOutsideThePictureReadAsNoColour)
{
    picture(5, 4);
    for (auto [x, y] : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 4}})
        EXPECT_FALSE(g.GetPixel(x, y).has_value()) << x << "," << y;
    EXPECT_EQ(g.GetPixel(4, 3), Back);
}

TEST_F(GraphicsTest, BilletIsCentredOnTheAxisWithHalfTheDiameterRoundedToEven)
{
    struct Case { qint16 diameter; qint16 radius; };
    // The radius is half the diameter, with a tie rounded to even: 25 gives 12.5 and then 12, 35
    // gives 17.5 and then 18, 24 gives 12 exactly, and 0 gives 0.
    for (const Case c : {Case{25, 12}, Case{35, 18}, Case{24, 12}, Case{0, 0}}) {
        picture(30, 61); // axis row 30
        g.DrawBillet(20, c.diameter);
        EXPECT_EQ(state.BilletLength, 20);
        // The profile holds BilletLength + 1 entries, indices 0 through 20.
        ASSERT_EQ(state.WorkPieceProfile.size(), 21u);
        for (const ProfileEntry& e : state.WorkPieceProfile) {
            EXPECT_EQ(e.Radius, c.radius);
            EXPECT_EQ(e.Taper, 0);
        }
        for (int y = 0; y < 61; ++y) {
            // The billet fills rows axis - radius through axis + radius - 1, which is 2 * radius
            // rows. For diameter 25 that is rows 18 through 41.
            const bool billet = y >= 30 - c.radius && y <= 30 + c.radius - 1;
            EXPECT_EQ(px(0, y), billet ? Work : Back) << c.diameter << " row " << y;
            EXPECT_EQ(px(19, y), billet ? Work : Back) << c.diameter << " row " << y;
            // Column 20 is past the drawn billet: the picture gets BilletLength columns while the
            // profile has one entry more.
            EXPECT_EQ(px(20, y), Back) << c.diameter << " row " << y;
        }
    }
}

TEST_F(GraphicsTest, LoadToolBuildsToolCutStampAndFlippedStamp)
{
    picture(10, 10);
    g.LoadTool(smallTool(), 4, 3);
    EXPECT_EQ(state.ToolWidth, 4);
    EXPECT_EQ(state.ToolHeight, 3);
    const QImage tool = g.ToolDC(0), cut = g.ToolDC(1), flipped = g.ToolDC(2);
    ASSERT_EQ(tool.size(), QSize(4, 3));
    // The test expects these rows of the 4 x 3 tool picture, where 'T' marks a tool pixel and any
    // other letter a pixel of colour qRgb(255, 0, 255).
    const char* pattern[] = {"MTTM", "TTTM", "TTMM"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool isTool = pattern[y][x] == 'T';
            // Picture 0 holds the tool colour. Picture 1, the cut stamp, holds the background
            // under the tool and black elsewhere. Picture 2 is picture 1 upside down, so its row 2
            // - y matches row y.
            EXPECT_EQ(tool.pixel(x, y), isTool ? rgbOf(ToolColour) : qRgb(255, 0, 255));
            EXPECT_EQ(cut.pixel(x, y), isTool ? rgbOf(Back) : qRgb(0, 0, 0));
            EXPECT_EQ(flipped.pixel(x, 2 - y), cut.pixel(x, y));
        }
}

TEST_F(GraphicsTest, FirstDrawToolOfARunChangesOnlyTheToolPicturesArea)
{
    picture(40, 31);
    g.DrawBillet(20, 10);
    g.LoadTool(smallTool(), 4, 3);
    // Every pixel except the tool's opaque ones must still match this copy afterwards, so the
    // first call of a run cuts nothing.
    const QImage before = g.SimDC().copy();
    g.DrawTool(10, 8); // left 30, top 15 - 8 - 3 = 4, clear of the billet
    // The recorded position is the tool's top-left: left = 20 + Z, top = axis row 15 - X - tool
    // height 3.
    EXPECT_EQ(g.ToolPrevX, 30);
    EXPECT_EQ(g.ToolPrevY, 4);
    const char* pattern[] = {"MTTM", "TTTM", "TTMM"};
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool toolPixel = x >= 30 && x < 34 && y >= 4 && y < 7 && pattern[y - 4][x - 30] == 'T';
            EXPECT_EQ(g.SimDC().pixel(x, y), toolPixel ? rgbOf(ToolColour) : before.pixel(x, y)) << x << "," << y;
        }
}

TEST_F(GraphicsTest, ToolAtTheBilletRadiusTouchesAndOneLessRemovesTopAndMirroredBottomRow)
{
    struct Case { qint16 x; qint16 radius; bool cut; };
    for (const Case c : {Case{5, 5, false}, Case{4, 4, true}}) {
        picture(40, 31); // axis row 15, billet rows 10..19
        g.LoadTool(smallTool(), 4, 3);
        // Both previous coordinates are set far off the picture, so no earlier tool position lies
        // inside it.
        g.ToolPrevX = g.ToolPrevY = -500;
        g.DrawBillet(20, 10);
        g.DrawTool(-5, c.x); // left column 15
        g.DrawTool(10, 8);   // away: the upper cut follows one point behind
        // With X equal to the radius 5, the tool's bottom row is row 9, above the billet, so the
        // radius stays 5 and nothing is removed. With X 4 the top is 8 and the bottom row "TTMM"
        // lands on row 10 at columns 15 and 16; the radius drops to 4 and the mirrored row 19 goes
        // too.
        EXPECT_EQ(state.WorkPieceProfile[5].Radius, c.radius);
        for (int y = 10; y <= 19; ++y)
            for (int x = 15; x <= 19; ++x) {
                // The tool's bottom row "TT" at columns 15 and 16, top row 10 and its mirror 19.
                const bool removed = c.cut && (y == 10 || y == 19) && (x == 15 || x == 16);
                EXPECT_EQ(px(x, y), removed ? Back : Work) << "X " << c.x << " at " << x << "," << y;
            }
    }
}

TEST_F(GraphicsTest, DrawToolLowersOnlyTheReferenceColumnsRadius)
{
    struct Case { qint16 z, x, taperMove; int index; ProfileEntry expected; };
    // The index field names the one profile entry expected to change, or -1 when none does;
    // expected holds its Radius and Taper.
    const Case cases[] = {
        {-5, 3, 0, 5, {3, 0}},
        {-5, -3, 1, 5, {3, 1}},  // the radius is |X|
        {-5, 5, 1, 5, {5, 0}},   // not below: radius and mark stay
        {-5, 6, 1, 5, {5, 0}},
        {0, 2, 0, 0, {2, 0}},    // the end face
        {-20, 2, 0, 20, {2, 0}}, // the last index
        {1, 2, 1, -1, {}},       // right of the end face
        {-21, 2, 1, -1, {}},     // past the billet's left end
    };
    for (const Case& c : cases) {
        picture(40, 31);
        g.LoadTool(smallTool(), 4, 3);
        g.DrawBillet(20, 10);
        state.TaperMove = c.taperMove;
        g.DrawTool(c.z, c.x);
        for (int i = 0; i <= 20; ++i) {
            // Every other entry keeps the uncut billet's radius 5 and taper 0.
            const ProfileEntry want = i == c.index ? c.expected : ProfileEntry{5, 0};
            EXPECT_EQ(state.WorkPieceProfile[size_t(i)].Radius, want.Radius) << "Z " << c.z << " X " << c.x << " i " << i;
            EXPECT_EQ(state.WorkPieceProfile[size_t(i)].Taper, want.Taper) << "Z " << c.z << " X " << c.x << " i " << i;
        }
        // Wherever the profile is, the tool is drawn: its pixel (1, 0) lies at (left + 1, top).
        const int left = 20 + c.z, top = 15 - c.x - 3;
        // Only positions whose checked pixel lies inside the picture are tested. Z -21 gives left
        // -1, so left + 1 = 0 still counts.
        if (left + 1 >= 0 && top >= 0) {
            EXPECT_EQ(px(left + 1, top), ToolColour) << "Z " << c.z << " X " << c.x;
        }
    }
}

TEST_F(GraphicsTest, TaperMarkIsSetOnlyWhileTheRadiusIsLowered)
{
    picture(40, 31);
    g.LoadTool(smallTool(), 4, 3);
    g.DrawBillet(20, 10);
    g.DrawTool(-5, 3);
    state.TaperMove = 1;
    // Repeating X 3 does not lower the radius again, so the mark stays 0 even though TaperMove is
    // now 1.
    g.DrawTool(-5, 3);
    EXPECT_EQ(state.WorkPieceProfile[5].Taper, 0);
    // Only this call lowers the radius, from 3 to 2, while TaperMove is 1, so only it sets the
    // mark.
    g.DrawTool(-5, 2);
    EXPECT_EQ(state.WorkPieceProfile[5].Radius, 2);
    EXPECT_EQ(state.WorkPieceProfile[5].Taper, 1);
}

TEST_F(GraphicsTest, BlackBackgroundStampsNothingAndEarlierToolPicturesStay)
{
    // A background of 0 makes both stamps entirely black, so a cut stamps nothing onto the buffer.
    settings.SimBackColor = 0;
    picture(40, 31);
    g.LoadTool(smallTool(), 4, 3);
    for (int i : {1, 2}) {
        const QImage s = g.ToolDC(i);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(s.pixel(x, y), qRgb(0, 0, 0));
    }
    g.DrawBillet(20, 10);
    g.DrawTool(-5, 4);
    g.DrawTool(10, 8);
    // At X 4 the top is 15 - 4 - 3 = 8, and the top row "MTTM" has a tool pixel at column 16. (15,
    // 10) is the first column of the bottom row, inside the billet; both stay after the tool moves
    // away.
    EXPECT_EQ(px(16, 8), ToolColour); // the tool drawn at the first point
    EXPECT_EQ(px(15, 10), ToolColour);
    EXPECT_EQ(px(15, 19), Work);      // nothing was cut
}

// What a tool change does before the old tool's pictures go: the old tool's own next cut,
// whether its picture was held back or already drawn into the buffer.
TEST_F(GraphicsTest, UpperCutTakesTheLastToolPictureAndTheMaterialUnderIt)
{
    // drawn says whether a tool is drawn before UpperCut. lookedAt says whether GetPixel runs
    // between the drawing and the cut, which is the "drawn into the buffer" case.
    struct Case { const char* what; qint32 back; bool drawn; bool lookedAt; };
    for (const Case c : {Case{"held back", Back, true, false}, Case{"drawn into the buffer", Back, true, true},
                         Case{"black background", 0, true, false}, Case{"no tool drawn yet", Back, false, false}}) {
        SCOPED_TRACE(c.what);
        settings.SimBackColor = c.back;
        const auto scene = [&](bool look) {
            picture(40, 31);
            g.LoadTool(smallTool(), 4, 3);
            g.ToolPrevX = g.ToolPrevY = -500;
            g.DrawBillet(30, 20); // rows 5..24
            if (c.drawn)
                g.DrawTool(-10, 8); // left 20, top 15 - 8 - 3 = 4: over the billet's top two rows
            if (look)
                (void)g.GetPixel(0, 0);
        };
        // The reference comes from a scene that always calls GetPixel. The scene is then rebuilt
        // the case's own way, so every case is compared against the same buffer contents.
        scene(true);
        const QImage before = g.SimDC().copy();
        const std::vector<ProfileEntry> profile = state.WorkPieceProfile;
        scene(c.lookedAt);
        host.log.clear();
        g.UpperCut();

        const char* pattern[] = {"MTTM", "TTTM", "TTMM"};
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 40; ++x) {
                // Only the tool's opaque pixels at left 20 and top 4 turn to the background, and
                // only when a tool was drawn and the background is not black.
                const bool cut = c.drawn && c.back != 0 && x >= 20 && x < 24 && y >= 4 && y < 7 && pattern[y - 4][x - 20] == 'T';
                EXPECT_EQ(g.SimDC().pixel(x, y), cut ? platform::ToPixel(c.back) : before.pixel(x, y)) << x << "," << y;
            }
        // UpperCut leaves the previous position as it found it.
        EXPECT_EQ(g.ToolPrevX, c.drawn ? 20 : -500);
        EXPECT_EQ(g.ToolPrevY, c.drawn ? 4 : -500);
        // The profile is unchanged: UpperCut changes pixels only.
        ASSERT_EQ(state.WorkPieceProfile.size(), profile.size());
        for (size_t i = 0; i < profile.size(); ++i)
            EXPECT_EQ(state.WorkPieceProfile[i].Radius, profile[i].Radius) << i;
        EXPECT_TRUE(host.log.isEmpty()) << "nothing shown";
    }
}

TEST_F(GraphicsTest, ToolSizeBeyondTheBitmapNeitherCutsNorDrawsOutsideIt)
{
    picture(40, 31);
    g.DrawBillet(40, 30); // rows 0..29 all billet
    // The 6 x 5 size is larger than the 4 x 3 picture. The extra area is transparent in the tool
    // picture and black in the stamp, so it neither draws nor cuts.
    g.LoadTool(smallTool(), 6, 5);
    EXPECT_EQ(g.ToolDC(0).pixel(5, 4), qRgb(255, 0, 255));
    EXPECT_EQ(g.ToolDC(1).pixel(5, 4), qRgb(0, 0, 0));
    g.DrawTool(-20, 2); // left 20, top 15 - 2 - 5 = 8; lower stamp at row 17
    g.DrawTool(30, 2);  // away, cutting where it stood
    const char* pattern[] = {"MTTM", "TTTM", "TTMM"};
    std::set<std::pair<int, int>> cut;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            if (pattern[y][x] == 'T') {
                cut.insert({20 + x, 8 + y});                 // upper cut at the tool's rows
                // Row 4 - y of the 5-row flipped stamp holds picture row y. Starting at row 17,
                // picture row 0 lands on row 21 and picture row 2 on row 19.
                cut.insert({20 + x, 17 + (4 - y)});          // flipped stamp, 5 rows high
            }
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 40; ++x) {
            // Row 30 lies below the 30-row billet and stays background.
            const qint32 want = y == 30 ? Back : (cut.count({x, y}) ? Back : Work);
            EXPECT_EQ(px(x, y), want) << x << "," << y;
        }
}

TEST_F(GraphicsTest, EdgeEffectRecoloursColumnsHigherThanTheirRightNeighbour)
{
    // An uncut billet: only its last column, from its top row to its bottom row.
    picture(40, 31);
    // The uncut billet of length 20 and radius 5 fills rows 10 through 19 in columns 0 through 19.
    g.DrawBillet(20, 10);
    host.log.clear();
    g.DrawEdgeEffect();
    // DrawEdgeEffect asks the host to show the picture exactly once.
    EXPECT_EQ(host.log, QStringList{"show"});
    for (int y = 0; y < 31; ++y) {
        const bool billet = y >= 10 && y <= 19;
        EXPECT_EQ(px(19, y), billet ? Effect : Back) << y;
        EXPECT_EQ(px(18, y), billet ? Work : Back) << y;
    }

    // A shoulder: the higher column before it becomes a line over both halves.
    picture(40, 31);
    g.DrawBillet(20, 10);
    // Redrawn at length 12 and diameter 14, columns 0 through 11 take radius 7, which is rows 8
    // through 21, and BilletLength becomes 12.
    g.DrawBillet(12, 14);
    g.DrawEdgeEffect();
    for (int y = 8; y <= 21; ++y) {
        EXPECT_EQ(px(11, y), Effect) << y;
        EXPECT_EQ(px(10, y), Work) << y;
    }
    EXPECT_EQ(px(12, 12), Work);
    EXPECT_EQ(px(19, 12), Work); // past BilletLength: not looked at

    // A billet as high as the picture: the rows past the bottom are left alone.
    picture(30, 31);
    // Diameter 32 gives radius 16 around axis row 15, which is rows -1 through 30. Every row of
    // the picture in column 9 is recoloured, and the row outside it is skipped.
    g.DrawBillet(10, 32);
    g.DrawEdgeEffect();
    for (int y = 0; y < 31; ++y)
        EXPECT_EQ(px(9, y), Effect) << y;
}

TEST_F(GraphicsTest, RefreshHandsOverOnlyWhatChanged)
{
    picture(40, 31);
    g.LoadTool(smallTool(), 4, 3);
    g.DrawBillet(20, 10);
    // The first refresh hands over the whole picture. The second, with nothing changed since,
    // hands over an empty rectangle.
    g.RefreshSimulation();
    g.RefreshSimulation();
    g.DrawTool(10, 8); // tool at (30, 4), lower stamp at (30, 23), both 3 x 3 of opaque pixels
    g.RefreshSimulation();
    g.DrawTool(18, 8); // partly outside on the right
    g.RefreshSimulation();
    g.ClearSimBuffer();
    g.RefreshSimulation();
    ASSERT_EQ(host.dirtyRects.size(), 5u);
    EXPECT_EQ(host.dirtyRects[0], QRect(0, 0, 40, 31));
    EXPECT_TRUE(host.dirtyRects[1].isEmpty());
    // The rectangle runs from tool top 4 to row 25, the lower stamp's bottom, which is 22 rows. It
    // covers only columns 30 through 32, the 3 opaque columns of the 4-column picture.
    EXPECT_EQ(host.dirtyRects[2], QRect(30, 4, 3, 22));
    // Z 18 puts the tool's left at 38, so its area is clipped at the picture's right edge 40.
    // Joined with the cut at column 30, the width is 10.
    EXPECT_EQ(host.dirtyRects[3], QRect(30, 4, 10, 22)); // the upper cut at 30, the tool at 38
    // ClearSimBuffer makes the whole picture dirty again.
    EXPECT_EQ(host.dirtyRects[4], QRect(0, 0, 40, 31));
    EXPECT_EQ(host.shownSize, QSize(40, 31));
}

TEST_F(GraphicsTest, MissingOrUnreadableToolFileIsReportedAndDrawsNothing)
{
    QFile junk(dir.filePath("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    struct Case { QString file; const char* message; };
    for (const Case& c : {Case{dir.filePath("none.bmp"), "File not found: "}, Case{junk.fileName(), "Invalid picture: "}}) {
        picture(40, 31);
        g.LoadTool(smallTool(), 4, 3);
        MessageBoxRecorder boxes;
        // The size passed is stored even though the file fails. The good tool loaded just before
        // is dropped, so the following DrawTool draws nothing.
        g.LoadTool(c.file, 67, 101);
        ASSERT_EQ(boxes.shown.size(), 1u);
        // The text is the fixed prefix followed by the path in native separators.
        EXPECT_EQ(boxes.shown[0].text, c.message + QDir::toNativeSeparators(c.file));
        EXPECT_EQ(boxes.shown[0].flags, 0);
        EXPECT_EQ(boxes.shown[0].title, platform::AppTitle); // no title of its own
        EXPECT_EQ(state.ToolWidth, 67);
        EXPECT_EQ(state.ToolHeight, 101);
        const QImage before = g.SimDC().copy();
        g.DrawTool(10, 8);
        EXPECT_EQ(g.SimDC(), before); // neither the old tool nor a broken one
    }
}

TEST_F(GraphicsTest, ABitmapCutShortOrBeyondTheReadersLimitIsRefusedAsTheFailureItIs)
{
    // 1000 x 300 pixels at 4 bytes each is 1,200,000 bytes: over a 1 MB limit, but within the
    // usual one.
    QImage big(1000, 300, QImage::Format_RGB888); // 1.2 MB as the reader holds it
    big.fill(QColor(255, 0, 255));
    ASSERT_TRUE(big.save(dir.filePath("big.bmp"), "BMP"));
    QFile whole(smallTool());
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(dir.filePath("cut.bmp"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() - 1)); // the last row lacks its last byte
    cut.close();

    struct Case { QString file; int limitMb; QString message; };
    const int usual = QImageReader::allocationLimit();
    for (const Case& c : {Case{cut.fileName(), usual, "Invalid picture: " + QDir::toNativeSeparators(cut.fileName())},
                          Case{dir.filePath("big.bmp"), 1, "Picture too large: " + QDir::toNativeSeparators(dir.filePath("big.bmp"))}}) {
        picture(40, 31);
        g.LoadTool(smallTool(), 4, 3);
        MessageBoxRecorder boxes;
        // The limit is lowered only around this one LoadTool and restored at once, so later loads
        // use the usual limit.
        QImageReader::setAllocationLimit(c.limitMb);
        g.LoadTool(c.file, 4, 3);
        QImageReader::setAllocationLimit(usual);
        ASSERT_EQ(boxes.shown.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(boxes.shown[0].text, c.message);
        EXPECT_EQ(boxes.shown[0].flags, 0);
        const QImage before = g.SimDC().copy();
        g.DrawTool(10, 8);
        EXPECT_EQ(g.SimDC(), before) << c.message.toStdString(); // nothing of a picture that was not read whole
    }
    MessageBoxRecorder boxes;
    // The same big file loads with no box once the usual limit is back.
    g.LoadTool(dir.filePath("big.bmp"), 4, 3); // within the usual limit
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GraphicsTest, NegativeBilletLengthIsReportedAndNothingFailsAfterIt)
{
    picture(40, 31);
    g.LoadTool(smallTool(), 4, 3);
    g.DrawBillet(20, 10);
    MessageBoxRecorder boxes;
    // A negative length shows one "Subscript out of range" box, stores -5 and leaves the profile
    // empty. The DrawTool and DrawEdgeEffect calls after it then show no further box.
    g.DrawBillet(-5, 10);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Subscript out of range");
    EXPECT_EQ(boxes.shown[0].flags, 0);
    EXPECT_EQ(state.BilletLength, -5);
    EXPECT_TRUE(state.WorkPieceProfile.empty());
    for (auto [z, x] : {std::pair<qint16, qint16>{0, 0}, {5, -3}, {-3, 2}})
        g.DrawTool(z, x);
    g.DrawEdgeEffect();
    EXPECT_TRUE(state.WorkPieceProfile.empty());
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(GraphicsTest, BilletHeightPastTheSixteenBitRangeIsReportedAfterTheProfile)
{
    picture(40, 31);
    MessageBoxRecorder boxes;
    // 32767 halved is 16383.5, which rounds to even as 16384, making the billet 32768 rows high,
    // one past qint16's maximum. The profile is filled before the Overflow box, and no billet
    // pixel is drawn.
    g.DrawBillet(20, 32767); // radius 16384, height 32768
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Overflow");
    ASSERT_EQ(state.WorkPieceProfile.size(), 21u);
    EXPECT_EQ(state.WorkPieceProfile[0].Radius, 16384);
    EXPECT_EQ(px(0, 15), Back);
}

TEST_F(GraphicsTest, EmptyPictureAndFarPositionsFailSilently)
{
    MessageBoxRecorder boxes;
    // With a 0 x 0 picture SimDC is a null image, and each call after it does nothing and shows no
    // box.
    picture(0, 0);
    EXPECT_TRUE(g.SimDC().isNull());
    g.LoadTool(smallTool(), 4, 3);
    g.DrawBillet(20, 10);
    g.DrawTool(3, 3);
    g.ClearSimBuffer();
    g.DrawEdgeEffect();
    picture(40, 31);
    g.DrawBillet(20, 10);
    // Each far position is drawn twice, so the second call also cuts at the first.
    for (auto [z, x] : {std::pair<qint16, qint16>{32767, 32767}, {-32768, 32767}, {32767, -32768}}) {
        g.DrawTool(z, x);
        g.DrawTool(z, x);
    }
    // 20 + 32767 and 15 + 32768 - 3 are held at the nearest 16-bit value.
    EXPECT_EQ(g.ToolPrevX, 32767);
    EXPECT_EQ(g.ToolPrevY, 32767);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GraphicsTest, NewBufferDuringARunShowsOnlyWhatIsDrawnFromThenOn)
{
    picture(40, 31);
    g.LoadTool(smallTool(), 4, 3);
    g.DrawBillet(20, 10);
    g.DrawTool(-5, 4);
    // After InitSimBuffer at the new width, the buffer holds only background. The billet and the
    // earlier tool are gone, and the tool is not cut at its old place, so only the new tool
    // picture shows.
    state.SimWidth = 44; // a layout change in the middle of the move
    g.InitSimBuffer();
    g.DrawTool(10, 8); // tool at (30, 4)
    const char* pattern[] = {"MTTM", "TTTM", "TTMM"};
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 44; ++x) {
            const bool toolPixel = x >= 30 && x < 34 && y >= 4 && y < 7 && pattern[y - 4][x - 30] == 'T';
            EXPECT_EQ(px(x, y), toolPixel ? ToolColour : Back) << x << "," << y;
        }
}
