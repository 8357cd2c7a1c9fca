// The solid of revolution as a list of primitives, against worked profiles.
#include "view3d/SolidOfRevolution.h"

#include "platform/gui/WinColour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using P = view3d::Primitive;

// The workpiece colour every Scene call passes; the scenes below expect it back as Body (0, 0, 1)
// for the sides and as Lighter, 0.1 more per channel, for the end discs.
const qint32 Blue = platform::WinRgb(0, 0, 255);

// Gives length + 1 columns, none tapered. Billet(400, 100) is drawn as radius 2 and length 8: the
// radius is divided by 50, and columns lie 0.02 apart.
std::vector<ProfileEntry> Billet(int length, qint16 radius)
{
    return std::vector<ProfileEntry>(size_t(length) + 1, ProfileEntry{radius, 0});
}

// Run lengths are sums of 0.02 steps, so they carry the rounding of those sums.
void ExpectScene(const std::vector<P>& actual, const std::vector<P>& expected)
{
    const auto show = [](const std::vector<P>& list) {
        std::ostringstream os;
        for (const P& p : list) {
            PrintTo(p, &os);
            os << '\n';
        }
        return os.str();
    };
    // The sizes must match first, and the loop stops at the first mismatch, so a failure prints
    // both whole lists rather than the first differing item.
    bool same = actual.size() == expected.size();
    for (size_t k = 0; same && k < actual.size(); ++k) {
        const P& a = actual[k];
        const P& e = expected[k];
        // Kind and the slice and stack counts must match exactly; only the coordinates in v get
        // the 1e-9 tolerance.
        same = a.kind == e.kind && a.slices == e.slices && a.stacks == e.stacks;
        for (size_t j = 0; same && j < a.v.size(); ++j)
            same = std::abs(a.v[j] - e.v[j]) < 1e-9;
    }
    EXPECT_TRUE(same) << "actual:\n" << show(actual) << "expected:\n" << show(expected);
}

// The profile goes in by pointer, so it must outlive the call; rx, ry and rz reach P::rotate
// unchanged, as Placed shows.
std::vector<P> Scene(const std::vector<ProfileEntry>& profile, bool axes = false, double rx = 0, double ry = 0,
                     double rz = 0)
{
    view3d::SceneInput in;
    in.profile = &profile;
    in.RotX = rx;
    in.RotY = ry;
    in.RotZ = rz;
    in.ShowAxes = axes;
    in.WorkPieceColor = Blue;
    return view3d::SolidOfRevolution(in);
}

// The user's rotations and the quarter turn that lays a part of length L along x.
std::vector<P> Placed(int L, double rx = 0, double ry = 0, double rz = 0)
{
    // L / 100.0 is half of L columns at 0.02 each: 4 for Billet(400, ...), whose body cylinder is
    // 8 long. The quarter turn about y comes after the user's three rotations.
    return {P::rotate(rx, 1, 0, 0), P::rotate(ry, 0, 1, 0), P::rotate(rz, 0, 0, 1), P::rotate(90, 0, 1, 0),
            P::translate(0, 0, L / 100.0)};
}

// a is taken by value, so temporaries can be joined without copying them first.
std::vector<P> Join(std::vector<P> a, const std::vector<P>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each channel of the workpiece colour over 255, plus 0.1 for the end discs, as the red test below
// works out.
const P Lighter = P::colour(0.1, 0.1, 1.1);
const P Body = P::colour(0, 0, 1);

} // namespace

TEST(Scene, UncutBilletIsOneCylinderBetweenLighterEndDiscs)
{
    ExpectScene(Scene(Billet(400, 100)),
                Join(Placed(400), {Lighter, P::disk(0, 2, 64, 64), Body, P::translate(0, 0, -8), P::cylinder(2, 2, 8, 64, 1),
                                   Lighter, P::disk(0, 2, 64, 64)}));
}

TEST(Scene, StraightStepGetsAFullDiscOfTheNewRadius)
{
    auto profile = Billet(400, 100);
    // Columns 0 to 199 at radius 60 (1.2): the thin run spans 199 gaps, 3.98, and the rest 201
    // gaps, 4.02, together the billet's 8.
    for (int i = 0; i <= 199; ++i)
        profile[size_t(i)].Radius = 60;
    ExpectScene(Scene(profile),
                Join(Placed(400), {Lighter, P::disk(0, 1.2, 64, 64), Body, P::translate(0, 0, -3.98),
                                   P::cylinder(1.2, 1.2, 3.98, 64, 1), P::disk(0, 2, 64, 64), P::translate(0, 0, -4.02),
                                   P::cylinder(2, 2, 4.02, 64, 1), Lighter, P::disk(0, 2, 64, 64)}));
}

TEST(Scene, TaperedStretchIsOneCone)
{
    // Columns 50 to 150 cut by one taper move from radius 100 down to 80, the rest straight.
    auto profile = Billet(400, 100);
    // Integer division lowers the radius by one every five columns: column 149 gives 100 - 99 / 5
    // = 81, the 1.62 the cone ends at, and column 150 gives 80.
    for (int i = 50; i <= 400; ++i)
        profile[size_t(i)].Radius = qint16(i <= 150 ? 100 - (i - 50) / 5 : 80);
    for (int i = 50; i <= 150; ++i)
        profile[size_t(i)].Taper = 1;
    ExpectScene(Scene(profile),
                Join(Placed(400), {Lighter, P::disk(0, 2, 64, 64), Body,
                                   P::translate(0, 0, -0.98), P::cylinder(2, 2, 0.98, 64, 1),
                                   // the cone: from its start radius to its last column's
                                   P::translate(0, 0, -2.02), P::cylinder(1.62, 2, 2.02, 64, 1),
                                   // the run after it starts from the column before the change
                                   P::translate(0, 0, -5), P::cylinder(1.6, 1.62, 5, 64, 1),
                                   Lighter, P::disk(0, 1.6, 64, 64)}));
}

TEST(Scene, TaperMarkChangingAtColumnZeroSkipsTwoColumns)
{
    auto profile = Billet(10, 70);
    // Column 0 is both tapered and narrower than column 1, so the taper mark changes at the very
    // first comparison.
    profile[0] = {50, 1};
    profile[1].Radius = 60;
    ExpectScene(Scene(profile),
                Join(Placed(10), {Lighter, P::disk(0, 1, 64, 64), Body,
                                  P::translate(0, 0, 0), P::cylinder(1, 1.2, 0, 64, 1),
                                  // columns 1 and 2 are not compared: the part ends 0.04 short
                                  P::translate(0, 0, -0.16), P::cylinder(1.4, 1.2, 0.16, 64, 1),
                                  Lighter, P::disk(0, 1.4, 64, 64)}));
}

TEST(Scene, AxesComeBeforeTheRotationsSoTheyStayPut)
{
    // Each axis is a thin cylinder in its own colour; the last two rotations undo the first two,
    // so the axes leave the part's placement unchanged.
    const std::vector<P> axes = {P::colour(0, 0, 1), P::cylinder(0.02, 0.02, 10, 6, 6),
                                 P::rotate(90, 0, 1, 0), P::colour(1, 0, 0), P::cylinder(0.02, 0.02, 10, 6, 6),
                                 P::rotate(-90, 1, 0, 0), P::colour(0, 1, 0), P::cylinder(0.02, 0.02, 10, 6, 6),
                                 P::rotate(90, 1, 0, 0), P::rotate(-90, 0, 1, 0)};
    const auto profile = Billet(400, 100);
    const auto plain = Scene(profile, false, 12, -7, 3);
    ExpectScene(Scene(profile, true, 12, -7, 3), Join(axes, plain));
    // The first five primitives of the plain scene are the user's rotations and the placement, so
    // axes put before them are drawn without those turns.
    ExpectScene(std::vector<P>(plain.begin(), plain.begin() + 5), Placed(400, 12, -7, 3));
}

TEST(Scene, ColourComesFromTheWorkpieceSettingRedInTheLowByte)
{
    view3d::SceneInput in;
    const auto profile = Billet(4, 10);
    in.profile = &profile;
    in.WorkPieceColor = platform::WinRgb(255, 51, 0);
    const auto scene = view3d::SolidOfRevolution(in);
    // Index 5 is the lighter end colour and 7 the body colour, after the five placement primitives
    // and the first disc. Red 255 gives 1.1 and 1, green 51 gives 0.3 and 0.2.
    ExpectScene({scene[5], scene[7]}, {P::colour(1.1, 0.3, 0.1), P::colour(1, 0.2, 0)});
    const auto c = view3d::PartColour(platform::WinRgb(0, 128, 255));
    EXPECT_EQ(c[1], 128.0 / 255);
    EXPECT_EQ(c[2], 1.0);
}

// No run yet, a billet of length 0, 1 or 2, or one whose length was refused: the scene is
// built without reading past the profile, and holds the end faces at most.
TEST(Scene, ShortOrMissingProfilesBuildWithoutFailing)
{
    const std::vector<ProfileEntry> none;
    // With no columns, only the user's rotations remain: no placement, no faces.
    ExpectScene(Scene(none, false, 1, 2, 3), {P::rotate(1, 1, 0, 0), P::rotate(2, 0, 1, 0), P::rotate(3, 0, 0, 1)});
    view3d::SceneInput noProfile;
    // A default SceneInput yields the same three primitives.
    EXPECT_EQ(view3d::SolidOfRevolution(noProfile).size(), 3u);

    // A zero-length billet still gets both faces and a cylinder of length 0; radius 25 draws as
    // 0.5.
    ExpectScene(Scene(Billet(0, 25)), Join(Placed(0), {Lighter, P::disk(0, 0.5, 64, 64), Body, P::translate(0, 0, 0),
                                                       P::cylinder(0.5, 0.5, 0, 64, 1), Lighter, P::disk(0, 0.5, 64, 64)}));
    const std::vector<ProfileEntry> taperAtZero = {{25, 0}, {20, 1}};
    ExpectScene(Scene(taperAtZero),
                Join(Placed(1), {Lighter, P::disk(0, 0.5, 64, 64), Body, P::translate(0, 0, 0), P::cylinder(0.5, 0.4, 0, 64, 1),
                                 P::translate(0, 0, -0.02), P::cylinder(0.4, 0.4, 0.02, 64, 1), Lighter,
                                 P::disk(0, 0.4, 64, 64)}));
    // Taper marks and steps in two or three columns: each scene must still end with its far end
    // disc.
    for (const std::vector<ProfileEntry>& p : {std::vector<ProfileEntry>{{25, 1}, {25, 0}, {30, 0}},
                                               std::vector<ProfileEntry>{{25, 0}, {30, 0}},
                                               std::vector<ProfileEntry>{{25, 0}, {25, 1}, {20, 0}}}) {
        const auto scene = Scene(p);
        EXPECT_EQ(scene.back().kind, P::Kind::Disk);
    }
}
