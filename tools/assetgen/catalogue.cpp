// The content catalogue's 417 pictures: horses, riders, lances, faces, chi and chi2 effects.
// Which files exist comes from src/content/SlotFiles (the one table); this file only draws.
//
// Geometry (Parts 5.2, 5.3): horse pictures are drawn at (posX-180, 582-posY), rider and weapon
// pictures at (posX-180, 522-posY-bounce). All three are 360 wide with the knight centred on x 180.
// Rider coordinates: the saddle seat is at (178, 100); the horse picture's top is rider y 60.
#include "content/SlotFiles.h"
#include "gen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace ag {

namespace {

// Left-facing pictures are made by mirroring right-facing ones, so whatever is drawn has to be
// laid out around PicW / 2 = 180. A different width without moving the drawings would shift the
// knight each time he turns.
constexpr int PicW = 360;
constexpr int HorseH = 138;
constexpr int RiderH = 150;
// The axis is the row on which the effect is centred. Both effects meet the lance hand of the
// default pose at rider y 84: 26 + 58 = 84 here and 35 + 49 = 84 for chi2. Change a height or a
// top and the axis has to follow.
constexpr int ChiW = 320, ChiH = 112, ChiAxis = 58;    // chi picture top = rider y 26
constexpr int Chi2W = 180, Chi2H = 100, Chi2Axis = 49;  // chi2 picture top = rider y 35
constexpr int FaceS = 100;
constexpr int IconS = 96;

// Cairo and the std trigonometry take radians. Since y grows downwards in cairo, a positive angle
// turns clockwise on the screen, which is why angles meant as "up" are negated where they are
// used.
double rad(double deg) { return deg * M_PI / 180.0; }

// ================================================================= horses

struct HorseLook {
    // horseLook fills these by position, so their order is part of the contract. The light and
    // dark variants are the two ends of the gradients, and the outline colours are derived from
    // the dark ones with shade().
    Col coat, coatDark, coatLight, mane, hoof, cloth, clothDark, trim;
    // Draws the pale stripe down the face. drawHorseSide also reads it to keep dapples off such a
    // horse.
    bool blaze;
};

// Any entry other than 0 and 1 gets the red look, so an added horse would silently look like
// RedRabbit until it has a case of its own.
HorseLook horseLook(int entry) {
    switch (entry) {
    case 0:  // Blue Horse: blue-grey dapple, navy cloth
        return {rgb(0x8a9ab8), rgb(0x4a5878), rgb(0xc4d0e4), rgb(0x283048), rgb(0x303038),
                rgb(0x2848a0), rgb(0x182c68), rgb(0xe0c050), false};
    case 1:  // Green Horse: dun coat, green cloth
        return {rgb(0xb89a68), rgb(0x74603c), rgb(0xdcc494), rgb(0x3c3020), rgb(0x2c2620),
                rgb(0x2c7a3c), rgb(0x185024), rgb(0xe8d890), false};
    default:  // RedRabbit: bright red chestnut, black mane, crimson and gold cloth
        return {rgb(0xc0422a), rgb(0x7a2214), rgb(0xe87a52), rgb(0x1c1414), rgb(0x281c18),
                rgb(0x8a1020), rgb(0x580810), rgb(0xf0c040), true};
    }
}

struct LegPose {
    // Both angles are measured from the vertical; b is not relative to a. {-25, -95} swings the
    // upper leg back a little and folds the lower leg back until it is almost level.
    double a, b;  // upper and lower segment angle from vertical, degrees, + towards the head
};

struct HorsePose {
    // Near means the viewer's side. Near legs are painted over the body and far legs under it, so
    // swapping the two changes which leg the belly hides.
    LegPose fn, ff, hn, hf;  // front near/far, hind near/far
    // The body turns about (180, 70). The legs are only carried along at their upper ends; their
    // own angles stay measured from the true vertical.
    double pitch = 0;        // degrees, + nose down
    double dy = 0;           // body lift (negative = up)
    double head = 0;         // head raise, degrees
    double view = 0;         // 0 side, 0.5 three-quarter, 1 front
};

using Pt = std::pair<double, double>;

// Turns p about c in the same sense as cairo_rotate, so a point computed here stays on a part
// drawn under the matching cairo rotation. With c = (180, 70) and 90 degrees, (234, 74) has the
// offset (54, 4) and lands on (176, 124).
Pt rot(Pt p, Pt c, double deg) {
    double s = std::sin(rad(deg)), co = std::cos(rad(deg));
    double dx = p.first - c.first, dy = p.second - c.second;
    return {c.first + dx * co - dy * s, c.second + dx * s + dy * co};
}

void drawLeg(cairo_t* cr, Pt top, LegPose lp, double l1, double l2, double w1, double w2, Col fill, Col line,
             Col hoof) {
    // Knee, ankle and hoof end are chained, each starting from the one before. For the standing
    // near front leg, from (234, 74) with both angles 2, the knee comes to about (235.1, 106.0)
    // and the ankle to about (236.1, 135.0).
    Pt k{top.first + l1 * std::sin(rad(lp.a)), top.second + l1 * std::cos(rad(lp.a))};
    Pt f{k.first + l2 * std::sin(rad(lp.b)), k.second + l2 * std::cos(rad(lp.b))};
    Pt h{f.first + 5 * std::sin(rad(lp.b)), f.second + 5 * std::cos(rad(lp.b))};
    // outline pass, then fill pass, so the joint shows no seam
    cairo_save(cr);
    for (int pass = 0; pass < 2; ++pass) {
        Col c = pass ? fill : line;
        // The first pass is 3.2 wider, which leaves 1.6 pixels of the line colour visible on
        // either side once the second pass has covered the middle.
        double extra = pass ? 0 : 3.2;
        setCol(cr, c);
        cairo_set_line_width(cr, w1 + extra);
        cairo_move_to(cr, top.first, top.second);
        cairo_line_to(cr, k.first, k.second);
        cairo_stroke(cr);
        cairo_set_line_width(cr, w2 + extra);
        cairo_move_to(cr, k.first, k.second);
        cairo_line_to(cr, f.first, f.second);
        cairo_stroke(cr);
    }
    // knee bump
    ellipsePath(cr, k.first, k.second, w2 * 0.75, w2 * 0.75);
    // The disc has no outline of its own; it fills the notch that two strokes leave on the outside
    // of a bent knee.
    setCol(cr, fill);
    cairo_fill(cr);
    // hoof
    limb(cr, {f, h}, w2 + 1, hoof, line, 1.2);
    cairo_restore(cr);
}

// Painted from back to front: tail, far legs, neck and head, body, blanket, saddle, near legs.
// There is no depth test, so this order alone decides what hides what. xs squeezes the horse
// sideways; the turning picture uses it for its three-quarter view.
void drawHorseSide(cairo_t* cr, const HorseLook& L, const HorsePose& P, double xs) {
    Col line = shade(L.coatDark, 0.45);
    cairo_save(cr);
    // The three steps scale about x 180 instead of the left edge, so the horse stays centred. With
    // xs 0.55 the shoulder at x 234 comes to 180 + 54 * 0.55 = 209.7. The lift in P.dy is vertical
    // and not affected by xs.
    cairo_translate(cr, 180, 0);
    cairo_scale(cr, xs, 1);
    cairo_translate(cr, -180, P.dy);
    Pt centre{180, 70};
    // attachment points after pitch
    Pt shoulderN = rot({234, 74}, centre, P.pitch), shoulderF = rot({228, 74}, centre, P.pitch);
    Pt hipN = rot({128, 72}, centre, P.pitch), hipF = rot({136, 72}, centre, P.pitch);
    // The darker coat on the far legs is what tells them apart from the near ones when they cross.
    Col farCoat = shade(L.coat, 0.72), farLine = shade(line, 0.8);

    // tail (behind everything)
    cairo_save(cr);
    // The tail turns about the same centre as the body drawn later, so its root stays attached at
    // every pitch.
    cairo_translate(cr, centre.first, centre.second);
    cairo_rotate(cr, rad(P.pitch));
    cairo_translate(cr, -centre.first, -centre.second);
    cairo_move_to(cr, 112, 54);
    cairo_curve_to(cr, 92, 56, 80, 74, 76, 104);
    cairo_curve_to(cr, 74, 112, 82, 114, 86, 106);
    cairo_curve_to(cr, 90, 88, 100, 74, 116, 66);
    cairo_close_path(cr);
    fillStroke(cr, L.mane, shade(L.mane, 0.5), 1.5);
    setCol(cr, shade(L.mane, 1.5));
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 106 - i * 4, 60 + i * 2);
        cairo_curve_to(cr, 92 - i * 3, 70, 86 - i * 2, 86, 82 + i * 2, 104 - i * 3);
        cairo_stroke(cr);
    }
    // The rotation has to end before the legs. Their upper ends already went through rot(), so
    // leaving it on would pitch them twice and tilt the leg angles as well.
    cairo_restore(cr);

    // far legs
    drawLeg(cr, shoulderF, P.ff, 32, 29, 12, 7.5, farCoat, farLine, shade(L.hoof, 0.8));
    drawLeg(cr, hipF, P.hf, 33, 30, 14, 7.5, farCoat, farLine, shade(L.hoof, 0.8));

    cairo_save(cr);
    // The pitch is switched on again for everything from the neck to the girth strap and ends just
    // before the near legs.
    cairo_translate(cr, centre.first, centre.second);
    cairo_rotate(cr, rad(P.pitch));
    cairo_translate(cr, -centre.first, -centre.second);

    // neck and head, rotated by the head raise around the neck base
    cairo_save(cr);
    cairo_translate(cr, 236, 56);
    // A raise is counted as positive but has to turn anticlockwise, hence the minus. This rotation
    // sits inside the pitch, so the two angles add up.
    cairo_rotate(cr, rad(-P.head));
    cairo_translate(cr, -236, -56);
    cairo_move_to(cr, 214, 50);
    // The neck reaches down to y 76, well into the body. The body is painted afterwards and hides
    // that end, which leaves no gap when the head is raised or lowered.
    cairo_curve_to(cr, 232, 32, 252, 16, 268, 10);
    cairo_line_to(cr, 284, 16);
    cairo_curve_to(cr, 278, 34, 270, 52, 258, 76);
    cairo_line_to(cr, 230, 76);
    cairo_close_path(cr);
    gradFillStroke(cr, 250, 10, 240, 76, L.coatLight, L.coat, line, 1.8);
    // head
    cairo_move_to(cr, 266, 8);
    cairo_curve_to(cr, 280, 2, 298, 14, 316, 30);
    cairo_curve_to(cr, 324, 36, 322, 46, 312, 47);
    cairo_curve_to(cr, 302, 48, 292, 42, 284, 34);
    cairo_curve_to(cr, 276, 28, 266, 20, 266, 8);
    cairo_close_path(cr);
    gradFillStroke(cr, 280, 4, 300, 46, L.coatLight, L.coat, line, 1.8);
    if (L.blaze) {
        cairo_move_to(cr, 284, 12);
        cairo_curve_to(cr, 296, 18, 306, 26, 314, 34);
        cairo_line_to(cr, 310, 38);
        cairo_curve_to(cr, 300, 28, 290, 22, 282, 16);
        cairo_close_path(cr);
        setCol(cr, rgb(0xf0ece4));
        cairo_fill(cr);
    }
    // muzzle shade and nostril
    ellipsePath(cr, 314, 40, 7, 6, 0.5);
    setCol(cr, shade(L.coat, 0.75));
    cairo_fill(cr);
    ellipsePath(cr, 316, 37, 2, 1.4, 0.5);
    setCol(cr, line);
    cairo_fill(cr);
    // ear
    cairo_move_to(cr, 268, 10);
    cairo_line_to(cr, 266, 1);
    cairo_line_to(cr, 276, 8);
    cairo_close_path(cr);
    fillStroke(cr, L.coat, line, 1.4);
    // eye
    ellipsePath(cr, 286, 18, 3, 2.4);
    setCol(cr, rgb(0x181010));
    cairo_fill(cr);
    ellipsePath(cr, 287, 17.2, 0.9, 0.9);
    setCol(cr, rgb(0xf0f0f0));
    cairo_fill(cr);
    // mane along the neck
    cairo_move_to(cr, 266, 8);
    // Nine steps run from (266, 8) down to (214, 48), two points each, which gives a ragged edge.
    // The unevenness comes from sin(i * 1.7) and not from a random source, so the mane has the
    // same shape in each frame.
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        double x = 266 - t * 52, y = 8 + t * 40;
        double px = x - 8 - 3 * std::sin(i * 1.7), py = y + 6;
        cairo_line_to(cr, px + 4, py - 4);
        cairo_line_to(cr, x - 6 * t, y + 2);
        (void)py;
    }
    cairo_line_to(cr, 212, 52);
    cairo_curve_to(cr, 232, 30, 250, 14, 266, 8);
    cairo_close_path(cr);
    fillStroke(cr, L.mane, shade(L.mane, 0.5), 1.2);
    // bridle
    setCol(cr, rgb(0x4a2c18));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 276, 9);
    cairo_line_to(cr, 284, 36);
    cairo_move_to(cr, 280, 26);
    cairo_line_to(cr, 308, 40);
    cairo_stroke(cr);
    ellipsePath(cr, 306, 41, 2.2, 2.2);
    setCol(cr, rgb(0xd0c8b0));
    cairo_fill(cr);
    // reins up to the rider's hand
    setCol(cr, rgb(0x4a2c18));
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 306, 41);
    cairo_curve_to(cr, 280, 44, 240, 36, 212, 26);
    cairo_stroke(cr);
    // Ends the head raise while the pitch stays on; otherwise the body would swing with the head.
    cairo_restore(cr);

    // body
    cairo_move_to(cr, 112, 52);
    cairo_curve_to(cr, 130, 38, 160, 46, 180, 46);
    cairo_curve_to(cr, 200, 46, 215, 38, 232, 42);
    cairo_curve_to(cr, 250, 46, 260, 62, 252, 80);
    cairo_curve_to(cr, 232, 92, 160, 94, 135, 88);
    cairo_curve_to(cr, 110, 84, 98, 66, 112, 52);
    cairo_close_path(cr);
    gradFillStroke(cr, 180, 42, 180, 92, L.coatLight, L.coatDark, line, 2);
    // muscle lines: shoulder and haunch
    setCol(cr, shade(L.coatDark, 0.85));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 238, 50);
    cairo_curve_to(cr, 230, 62, 228, 72, 232, 82);
    cairo_move_to(cr, 128, 56);
    cairo_curve_to(cr, 146, 58, 150, 74, 140, 86);
    cairo_stroke(cr);
    // dapples for the grey horse
    if (!L.blaze && L.coat.b > L.coat.r) {
        // The condition picks the blue-grey coat by its colour: 0x8a9ab8 has more blue than red,
        // 0xb89a68 has not. The fixed seed repeats the same spots in each frame, so they do not
        // flicker during the gallop.
        Rng rng(7);
        setCol(cr, shade(L.coatLight, 1.1));
        for (int i = 0; i < 18; ++i) {
            double x = rng.range(120, 240), y = rng.range(54, 78);
            ellipsePath(cr, x, y, 3, 2);
            cairo_fill(cr);
        }
    }
    // saddle blanket (shabrack) with trim
    cairo_move_to(cr, 150, 46);
    // Painted after the dapples, so spots that fall under the cloth are hidden.
    cairo_line_to(cr, 212, 44);
    cairo_line_to(cr, 214, 70);
    cairo_line_to(cr, 202, 76);
    cairo_line_to(cr, 190, 70);
    cairo_line_to(cr, 178, 77);
    cairo_line_to(cr, 166, 70);
    cairo_line_to(cr, 154, 76);
    cairo_line_to(cr, 148, 70);
    cairo_close_path(cr);
    gradFillStroke(cr, 180, 44, 180, 76, L.cloth, L.clothDark, shade(L.clothDark, 0.5), 1.5);
    // The trim repeats the zigzag of the lower edge 4 pixels higher: the edge point (178, 77) has
    // its trim point at (178, 73). Move both together.
    setCol(cr, L.trim);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 150, 66);
    cairo_line_to(cr, 154, 72);
    cairo_line_to(cr, 166, 66);
    cairo_line_to(cr, 178, 73);
    cairo_line_to(cr, 190, 66);
    cairo_line_to(cr, 202, 72);
    cairo_line_to(cr, 212, 66);
    cairo_stroke(cr);
    // saddle
    cairo_move_to(cr, 160, 36);
    // At x 178 the top curve is at about y 43. The horse picture starts at rider y 60, so that is
    // rider y 103, just below the rider's hip at (178, 100). Moving the saddle would leave the
    // rider floating or sunk in.
    cairo_curve_to(cr, 164, 44, 190, 46, 200, 40);
    cairo_line_to(cr, 204, 34);
    cairo_curve_to(cr, 206, 46, 200, 52, 182, 52);
    cairo_curve_to(cr, 166, 52, 158, 46, 160, 36);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0x6a3c1c), rgb(0x2a160a), 1.5);
    // girth strap
    setCol(cr, rgb(0x3a2010));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 196, 70);
    cairo_line_to(cr, 200, 90);
    cairo_stroke(cr);
    cairo_restore(cr);

    // near legs
    drawLeg(cr, hipN, P.hn, 33, 30, 15, 8, L.coat, line, L.hoof);
    // Near legs come last so that they overlap the belly, and outside the pitch rotation for the
    // same reason as the far ones.
    drawLeg(cr, shoulderN, P.fn, 32, 29, 13, 8, L.coat, line, L.hoof);
    cairo_restore(cr);
}

// Front view (Mturn): the horse faces the viewer.
void drawHorseFront(cairo_t* cr, const HorseLook& L, double shift) {
    Col line = shade(L.coatDark, 0.45);
    // Everything below is placed as cx plus or minus an offset, and the loops over s = -1 and 1
    // draw the left and right halves from one set of numbers.
    double cx = 180 + shift;
    // hind legs, behind
    for (int s = -1; s <= 1; s += 2) {
        // Hind legs stand at 20 from the centre and front legs at 13, and they are darker, so a
        // strip of them stays visible on the outer side of the front legs.
        limb(cr, {{cx + s * 20, 80}, {cx + s * 21, 132}}, 8, shade(L.coat, 0.65), line, 1.4);
        limb(cr, {{cx + s * 21, 132}, {cx + s * 21, 135}}, 9, shade(L.hoof, 0.8), line, 1.2);
    }
    // barrel
    ellipsePath(cr, cx, 64, 36, 25);
    gradFillStroke(cr, cx, 40, cx, 90, L.coatLight, L.coatDark, line, 2);
    // blanket both sides
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * 18, 44);
        cairo_line_to(cr, cx + s * 38, 54);
        cairo_line_to(cr, cx + s * 40, 80);
        cairo_line_to(cr, cx + s * 30, 76);
        cairo_line_to(cr, cx + s * 24, 82);
        cairo_line_to(cr, cx + s * 18, 74);
        cairo_close_path(cr);
        gradFillStroke(cr, cx, 44, cx, 80, L.cloth, L.clothDark, shade(L.clothDark, 0.5), 1.4);
    }
    // saddle hump
    ellipsePath(cr, cx, 42, 16, 6);
    fillStroke(cr, rgb(0x6a3c1c), rgb(0x2a160a), 1.4);
    // front legs
    for (int s = -1; s <= 1; s += 2) {
        limb(cr, {{cx + s * 13, 76}, {cx + s * 14, 104}}, 12, L.coat, line, 1.6);
        limb(cr, {{cx + s * 14, 104}, {cx + s * 14, 131}}, 8, L.coat, line, 1.6);
        limb(cr, {{cx + s * 14, 131}, {cx + s * 14, 135}}, 10, L.hoof, line, 1.2);
    }
    // chest
    ellipsePath(cr, cx, 68, 24, 20);
    // The chest is painted over the upper ends of the front legs, which start at y 76 inside it.
    gradFillStroke(cr, cx, 50, cx, 88, L.coat, L.coatDark, line, 1.8);
    // neck
    cairo_move_to(cr, cx - 16, 66);
    cairo_curve_to(cr, cx - 16, 46, cx - 12, 30, cx - 10, 20);
    cairo_line_to(cr, cx + 10, 20);
    cairo_curve_to(cr, cx + 12, 30, cx + 16, 46, cx + 16, 66);
    cairo_close_path(cr);
    gradFillStroke(cr, cx, 20, cx, 66, L.coatLight, L.coat, line, 1.6);
    // ears
    for (int s = -1; s <= 1; s += 2) {
        // The ears are drawn before the head, so the head's outline covers their roots.
        cairo_move_to(cr, cx + s * 8, 8);
        cairo_line_to(cr, cx + s * 13, 0.5);
        cairo_line_to(cr, cx + s * 14, 10);
        cairo_close_path(cr);
        fillStroke(cr, L.coat, line, 1.3);
    }
    // head, seen from the front: long face
    cairo_move_to(cr, cx - 15, 10);
    cairo_curve_to(cr, cx - 8, 4, cx + 8, 4, cx + 15, 10);
    cairo_curve_to(cr, cx + 17, 22, cx + 11, 36, cx + 11, 50);
    cairo_curve_to(cr, cx + 11, 60, cx - 11, 60, cx - 11, 50);
    cairo_curve_to(cr, cx - 11, 36, cx - 17, 22, cx - 15, 10);
    cairo_close_path(cr);
    gradFillStroke(cr, cx, 4, cx, 60, L.coatLight, L.coat, line, 1.8);
    if (L.blaze) {
        cairo_move_to(cr, cx - 3, 12);
        cairo_line_to(cr, cx + 3, 12);
        cairo_line_to(cr, cx + 4, 48);
        cairo_line_to(cr, cx - 4, 48);
        cairo_close_path(cr);
        setCol(cr, rgb(0xf0ece4));
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, 53, 10, 6);
    setCol(cr, shade(L.coat, 0.7));
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        ellipsePath(cr, cx + s * 5, 54, 2, 2.6);
        setCol(cr, line);
        cairo_fill(cr);
        ellipsePath(cr, cx + s * 14, 20, 2.2, 3);
        setCol(cr, rgb(0x181010));
        cairo_fill(cr);
    }
    // forelock
    cairo_move_to(cr, cx - 7, 6);
    cairo_line_to(cr, cx, 20);
    cairo_line_to(cr, cx + 7, 6);
    cairo_close_path(cr);
    fillStroke(cr, L.mane, shade(L.mane, 0.5), 1);
    // bridle
    setCol(cr, rgb(0x4a2c18));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx - 14, 22);
    cairo_line_to(cr, cx + 14, 22);
    cairo_move_to(cr, cx - 11, 46);
    cairo_line_to(cr, cx + 11, 46);
    cairo_stroke(cr);
}

// f counts from 0 to 5 and indexes all the tables directly, so the caller has to keep it in that
// range.
HorsePose gallop(int f) {
    static const LegPose front[6] = {{-25, -95}, {20, -40}, {45, 35}, {25, 20}, {-5, -5}, {-30, -35}};
    static const LegPose hind[6] = {{15, 30}, {5, 15}, {-20, -5}, {-40, -30}, {-45, -80}, {-10, -40}};
    static const double dy[6] = {-3, -1, 1, 2, 1, -1};
    static const double pitch[6] = {0, 1, 2, 0, -2, -1};
    HorsePose p;
    p.fn = front[f];
    // The far leg is one step ahead of the near one, so the pair never moves as one. At f = 5 the
    // remainder wraps it to step 0, which closes the loop.
    p.ff = front[(f + 1) % 6];
    p.hn = hind[f];
    p.hf = hind[(f + 1) % 6];
    p.dy = dy[f];
    p.pitch = pitch[f];
    // The head follows the body and exaggerates it. At f = 2 the pitch is 2 and the head raise -4,
    // so the neck ends up turned 6 degrees nose down in all.
    p.head = -pitch[f] * 2;
    return p;
}

// Fields that are not set here keep their zeros: level, no lift, head at rest. The turning picture
// starts from this pose and only raises the head.
HorsePose standing() {
    HorsePose p;
    p.fn = {2, 2};
    p.ff = {-5, -4};
    p.hn = {-12, 2};
    p.hf = {-18, -3};
    return p;
}

HorsePose stopping(int strength) {  // 1 light, 2 hard
    HorsePose p;
    // One factor scales the whole pose. Hard braking gives the near hind leg {34, 45} and a pitch
    // of -9; light braking gives {22, 35} and -4.5. The hind legs have a fixed part, so they stay
    // bent under the body even in the light version.
    double k = strength == 2 ? 1.0 : 0.5;
    p.fn = {30 * k, 34 * k};
    p.ff = {22 * k, 26 * k};
    p.hn = {10 + 24 * k, 25 + 20 * k};
    p.hf = {6 + 20 * k, 20 + 16 * k};
    // Nose up while dy lowers the body: the horse sits back on its hind legs.
    p.pitch = -9 * k;
    p.dy = 4 * k;
    p.head = 12 * k;
    return p;
}

// Expects a right-facing or frontal name, as canonical() returns it. rfind(..., 0) == 0 is a test
// for a prefix. A name that no branch knows ends up as the three-quarter view.
Rgba drawHorse(int entry, const std::string& rightName) {
    Canvas c(PicW, HorseH);
    HorseLook L = horseLook(entry);
    if (rightName == "RNorm") {
        drawHorseSide(c.cr, L, standing(), 1);
    } else if (rightName.rfind("Rrun0", 0) == 0) {
        // Character 5 is the frame digit: "Rrun01" gives '1' - '1' = 0. Only 1 to 6 are valid,
        // because gallop() has six steps.
        drawHorseSide(c.cr, L, gallop(rightName[5] - '1'), 1);
    } else if (rightName == "Rstop01") {
        drawHorseSide(c.cr, L, stopping(1), 1);
    } else if (rightName == "Rstop02") {
        drawHorseSide(c.cr, L, stopping(2), 1);
    } else if (rightName == "Mturn") {
        drawHorseFront(c.cr, L, 0);
    } else {  // Rturn: three-quarter view towards the right
        HorsePose p = standing();
        p.head = 8;
        // The side view squeezed to 55 percent supplies the body and the legs; the front view's
        // head and chest are laid over it.
        drawHorseSide(c.cr, L, p, 0.55);
        cairo_save(c.cr);
        cairo_translate(c.cr, 196, 6);
        cairo_scale(c.cr, 0.92, 0.92);
        cairo_translate(c.cr, -180, 0);
        // front-facing head and chest over the shortened body
        Canvas tmp(PicW, HorseH);
        // Drawn on a canvas of its own first, because only a part of it is wanted and the body
        // behind must remain visible around it.
        drawHorseFront(tmp.cr, L, 0);
        cairo_restore(c.cr);
        // take only the head/neck/chest part of the front view
        cairo_save(c.cr);
        // The clip keeps the rows above y 88. Most of the front view's legs, which run from 76 to
        // 135, fall away, as the side view already has legs.
        cairo_rectangle(c.cr, 0, 0, PicW, 88);
        cairo_clip(c.cr);
        // The offset moves the front view's centre from x 180 to 204, close to the squeezed
        // shoulder at 209.7, so the chest sits at the front end of the body.
        cairo_set_source_surface(c.cr, tmp.surf, 24, 0);
        cairo_paint(c.cr);
        cairo_restore(c.cr);
    }
    return c.toRgba();
}

// ================================================================= riders

struct KnightLook {
    // Filled by position in knightLook(). The same colours serve the rider pictures and the face
    // portraits, so a change shows up in both.
    Col steel, steelDark, steelLight, cloth, clothDark, trim, plume, plumeDark, skin, hair;
    // Seen only in the portraits, since the riders wear closed helmets.
    bool beard;
    int emblem;  // 0 cross, 1 chevron, 2 tower
    // Marks the placeholder: no emblem, a hatched figure in drawRider() and a helm with a question
    // mark in drawFace().
    bool ghost;
};

// Entry 0 and any number without a case fall through to the ghost, so a knight without colours
// shows up as a placeholder.
KnightLook knightLook(int entry) {
    switch (entry) {
    case 1:  // Tavrin: bright steel, blue surcoat
        return {rgb(0xb8c4d4), rgb(0x5c6878), rgb(0xeef2f8), rgb(0x2a50b0), rgb(0x162c68), rgb(0xf0d060),
                rgb(0x4a80e8), rgb(0x1c3c90), rgb(0xecc0a0), rgb(0x7a5030), false, 0, false};
    case 2:  // TavrinRed: steel, red surcoat
        return {rgb(0xb0b4bc), rgb(0x585c64), rgb(0xe8eaee), rgb(0xb82424), rgb(0x681010), rgb(0xf0d060),
                rgb(0xe84040), rgb(0x901818), rgb(0xe8b898), rgb(0x3a2418), false, 1, false};
    case 3:  // Gorlan: dark iron with gold, green-black surcoat
        return {rgb(0x6c6a70), rgb(0x2c2a30), rgb(0xa8a4ac), rgb(0x1e5a3a), rgb(0x0c2c1a), rgb(0xe8b030),
                rgb(0xf0a020), rgb(0x9a5a08), rgb(0xc8946c), rgb(0x2a1c14), true, 2, false};
    default:  // Null: a grey ghost
        return {rgb(0x9a9aa0), rgb(0x5a5a60), rgb(0xc0c0c6), rgb(0x7a7a80), rgb(0x4c4c52), rgb(0xb0b0b6),
                rgb(0x8a8a90), rgb(0x5a5a60), rgb(0xa0a0a4), rgb(0x606064), false, 0, true};
    }
}

// Rider and lance are separate pictures drawn from the same pose. drawRiderSide() and
// drawRiderFront() bring the hand to grip, and drawLance() turns the lance about grip, so the two
// meet only while both use equal values.
struct Pose {
    double yaw = 0;      // 0 side view facing right, 0.5 three-quarter, 1 front
    double lean = 0;     // torso lean, degrees, + forward
    Pt grip{200, 84};    // lance hand
    double angle = 8;    // lance angle, degrees up from pointing right
    // Shortens the lance along its length when it points partly towards the viewer: 1 is the full
    // 112 pixels in front of the hand, 0.5 is 56.
    double fore = 1;     // lance foreshortening
    int glow = 0;        // chi level shown on the lance, 0..4
    bool hurt = false;
    // The pose is still described and drawn facing right; the finished picture is flipped. Both
    // drawRider() and drawWeapon() must honour it, or the lance would leave the hand.
    bool mirrorAll = false;  // drawn as the mirror of the pose (for RbAtk3)
};

// Names without a branch get the default pose, which is the riding position with the lance
// slightly raised.
Pose poseFor(const std::string& r) {  // r is a right-facing rider slot name without W
    Pose p;
    if (r.rfind("RChi", 0) == 0) {
        // The digit in the name is the chi level and drives everything. Level 4 leans back 8
        // degrees, holds the lance at (196, 70) and raises it by 30; level 0 has no lean, the grip
        // at (200, 86) and 6 degrees.
        int lv = r[4] - '0';
        p.lean = -2.0 * lv;
        p.grip = {200 - lv, 86 - 4.0 * lv};
        p.angle = 6 + 6.0 * lv;
        p.glow = lv;
    } else if (r == "RAtk1") {
        p.lean = -12;
        p.grip = {172, 86};
        p.angle = 4;
    } else if (r == "RAtk2") {
        p.lean = 14;
        p.grip = {224, 84};
        p.angle = 0;
    } else if (r == "RbAtk1") {
        p.yaw = 0.5;
        p.lean = -6;
        p.grip = {186, 66};
        // Angles above 90 point the lance to the left, behind a rider who faces right.
        p.angle = 150;
        p.fore = 0.8;
    } else if (r == "RbAtk2") {
        p.yaw = 1;
        p.grip = {158, 80};
        p.angle = 176;
        p.fore = 0.95;
    } else if (r == "RbAtk3") {
        p.yaw = 0.5;
        p.lean = 10;
        p.grip = {214, 84};
        p.angle = 0;
        p.fore = 0.9;
        // Flipping turns angle 0 into 180, so the three steps of this attack swing the lance
        // through 150, 176 and 180 degrees. The rider ends up facing left although the slot name
        // starts with R.
        p.mirrorAll = true;
    } else if (r == "TurnR") {
        p.yaw = 0.5;
        p.grip = {198, 82};
        p.angle = 28;
        p.fore = 0.65;
    } else if (r == "TurnM") {
        p.yaw = 1;
        p.grip = {200, 82};
        p.angle = 62;
        p.fore = 0.5;
    } else if (r == "RHurt") {
        p.lean = -20;
        p.grip = {188, 92};
        // Negative, so the tip drops below the hand.
        p.angle = -22;
        p.hurt = true;
    }
    return p;
}

// Two-bone arm from shoulder s to hand g, elbow bending down/back.
Pt elbowOf(Pt s, Pt g, double l1, double l2, double side) {
    double dx = g.first - s.first, dy = g.second - s.second;
    double d = std::sqrt(dx * dx + dy * dy);
    // An arm cannot be longer than its two bones. In RAtk2 the shoulder comes to about (186.5,
    // 70.2) and the hand is at (224, 84), 40 pixels away with only 36 to reach it; the clamp keeps
    // the geometry solvable and the arm is drawn almost straight.
    d = std::min(d, l1 + l2 - 0.01);
    // How far along the line to the hand the elbow's foot point lies. With bones of 18 and a
    // distance of 30, a is 15 and the elbow stands off the line by sqrt(324 - 225), about 9.9.
    double a = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
    // The max guards the root against a negative value.
    double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
    double ux = dx / std::max(d, 1e-6), uy = dy / std::max(d, 1e-6);
    // With equal bones a is d / 2, so this is the exact midpoint between shoulder and hand, even
    // where the clamp has shortened d.
    Pt m{s.first + ux * a, s.second + uy * a};
    // The offset is at right angles to the arm line; the sign of side chooses which of the two
    // possible elbows is returned.
    return {m.first - uy * h * side, m.second + ux * h * side};
}

// Draws around (x, y) at scale s in whatever rotation is active, so called inside the torso's
// rotation it leans with the rider. Each branch only builds a path; the fill at the end is shared.
void emblem(cairo_t* cr, const KnightLook& K, double x, double y, double s) {
    if (K.ghost) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    if (K.emblem == 0) {  // cross
        // The two bars overlap in the middle. Both run the same way round, so cairo's default
        // winding rule fills the overlap and leaves no hole.
        cairo_rectangle(cr, -1.5, -6, 3, 12);
        cairo_rectangle(cr, -5, -2.5, 10, 3);
    } else if (K.emblem == 1) {  // chevron
        cairo_move_to(cr, -6, 4);
        cairo_line_to(cr, 0, -3);
        cairo_line_to(cr, 6, 4);
        cairo_line_to(cr, 6, 7);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, -6, 7);
        cairo_close_path(cr);
    } else {  // tower
        cairo_move_to(cr, -4, 6);
        cairo_line_to(cr, -4, -3);
        cairo_line_to(cr, -5, -3);
        cairo_line_to(cr, -5, -6);
        cairo_line_to(cr, -3, -6);
        cairo_line_to(cr, -3, -4.5);
        cairo_line_to(cr, -1, -4.5);
        cairo_line_to(cr, -1, -6);
        cairo_line_to(cr, 1, -6);
        cairo_line_to(cr, 1, -4.5);
        cairo_line_to(cr, 3, -4.5);
        cairo_line_to(cr, 3, -6);
        cairo_line_to(cr, 5, -6);
        cairo_line_to(cr, 5, -3);
        cairo_line_to(cr, 4, -3);
        cairo_line_to(cr, 4, 6);
        cairo_close_path(cr);
    }
    setCol(cr, K.trim);
    cairo_fill(cr);
    cairo_restore(cr);
}

void plume(cairo_t* cr, const KnightLook& K, double x, double y, double dir, double lift) {
    // flowing feathers from (x,y) towards dir (-1 back to the left)
    for (int i = 0; i < 3; ++i) {
        // Each feather is shorter and hangs lower than the one before: for a dir of -1 the tips
        // lie 30, 24 and 18 pixels to the left and 4, 10 and 16 below the root. dir scales the
        // length as well as choosing the direction.
        double o = i * 3;
        cairo_move_to(cr, x, y + o * 0.3);
        cairo_curve_to(cr, x + dir * 10, y - 10 - lift + o, x + dir * 22, y - 8 - lift + o, x + dir * (30 - o * 2),
                       y + 4 + o * 2);
        cairo_curve_to(cr, x + dir * 20, y + 0 + o, x + dir * 10, y + 2, x, y + 4);
        cairo_close_path(cr);
        fillStroke(cr, i == 1 ? shade(K.plume, 1.25) : K.plume, K.plumeDark, 1.2);
    }
}

// The rider in side view, facing right.
void drawRiderSide(cairo_t* cr, const KnightLook& K, const Pose& P) {
    Col line = shade(K.steelDark, 0.45);
    // The saddle seat and the pivot of the lean. The leg is drawn before the rotation, so it stays
    // in the stirrup while the upper body moves.
    Pt hip{178, 100};
    // near leg: thigh forward, lower leg down to the stirrup
    Pt knee{198, 112}, ankle{193, 136}, toe{206, 140};
    limb(cr, {hip, knee}, 13, K.steel, line);
    limb(cr, {knee, ankle}, 10, K.steel, line);
    limb(cr, {ankle, toe}, 7, K.steelDark, line);
    ellipsePath(cr, knee.first, knee.second, 6, 5);
    fillStroke(cr, K.steelLight, line, 1.2);
    // stirrup
    setCol(cr, rgb(0x303030));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 194, 124);
    cairo_line_to(cr, 192, 142);
    cairo_line_to(cr, 206, 142);
    cairo_stroke(cr);

    cairo_save(cr);
    // From here the origin is the hip and negative y goes up the body. A positive lean turns
    // clockwise, which moves the head forward to the right.
    cairo_translate(cr, hip.first, hip.second);
    cairo_rotate(cr, rad(P.lean));
    // surcoat skirt over the thigh
    cairo_move_to(cr, -14, -6);
    cairo_line_to(cr, 12, -6);
    cairo_line_to(cr, 20, 12);
    cairo_line_to(cr, 4, 16);
    cairo_line_to(cr, -16, 10);
    cairo_close_path(cr);
    gradFillStroke(cr, 0, -6, 0, 16, K.cloth, K.clothDark, shade(K.clothDark, 0.5), 1.5);
    // torso: back plate then surcoat
    cairo_move_to(cr, -12, -2);
    cairo_curve_to(cr, -16, -14, -14, -28, -10, -36);
    cairo_line_to(cr, 6, -38);
    cairo_curve_to(cr, 14, -30, 16, -16, 10, -2);
    cairo_close_path(cr);
    gradFillStroke(cr, -12, -20, 14, -20, K.clothDark, K.cloth, shade(K.clothDark, 0.5), 1.8);
    emblem(cr, K, 3, -20, 1.3);
    // belt
    cairo_rectangle(cr, -13, -6, 25, 4);
    fillStroke(cr, rgb(0x5a3818), rgb(0x2a160a), 1);
    // gorget
    ellipsePath(cr, -1, -38, 7, 4);
    fillStroke(cr, K.steel, line, 1.2);
    // helmet (great helm), head tilts when hurt
    cairo_save(cr);
    cairo_translate(cr, 0, -48);
    // The helmet has its own pivot 48 above the hip. The tilt comes on top of the torso's lean, so
    // the hurt rider's head goes back by 20 + 14 = 34 degrees, plume included.
    cairo_rotate(cr, rad(P.hurt ? -14 : 0));
    cairo_move_to(cr, -11, 6);
    cairo_curve_to(cr, -13, -4, -10, -12, -2, -13);
    cairo_curve_to(cr, 6, -13, 11, -10, 12, -4);
    cairo_line_to(cr, 13, 8);
    cairo_curve_to(cr, 6, 10, -6, 10, -11, 6);
    cairo_close_path(cr);
    gradFillStroke(cr, -10, -12, 12, 8, K.steelLight, K.steelDark, line, 1.8);
    // crown band
    setCol(cr, K.trim);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, -12, -5);
    cairo_line_to(cr, 12, -5);
    cairo_stroke(cr);
    // eye slit and breaths
    cairo_rectangle(cr, 3, -2, 10, 2.4);
    setCol(cr, rgb(0x101018));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, 9, 3 + i * 2.2, 0.9, 0.9);
        cairo_fill(cr);
    }
    plume(cr, K, -4, -12, -1, P.hurt ? -4 : 2);
    cairo_restore(cr);
    cairo_restore(cr);

    // lance arm
    Pt shoulder = rot({hip.first + 1, hip.second - 31}, hip, P.lean);
    // The torso's rotation is over, so the shoulder was turned by rot() instead. It must be in
    // picture coordinates because the grip is. For RAtk1, with a lean of -12, it lies at about
    // (172.5, 69.5).
    Pt elbow = elbowOf(shoulder, P.grip, 18, 18, -1);
    limb(cr, {shoulder, elbow}, 9, K.steel, line);
    limb(cr, {elbow, P.grip}, 8, K.steel, line);
    ellipsePath(cr, elbow.first, elbow.second, 4.5, 4.5);
    fillStroke(cr, K.steelLight, line, 1);
    // pauldron
    cairo_save(cr);
    // Painted after the arm to cover its round start at the shoulder, and turned by the lean so
    // that it stays in line with the torso.
    cairo_translate(cr, shoulder.first, shoulder.second);
    cairo_rotate(cr, rad(P.lean));
    cairo_move_to(cr, -10, 2);
    cairo_curve_to(cr, -10, -8, 8, -10, 10, 0);
    cairo_curve_to(cr, 6, 6, -6, 7, -10, 2);
    cairo_close_path(cr);
    gradFillStroke(cr, 0, -8, 0, 6, K.steelLight, K.steel, line, 1.5);
    setCol(cr, K.trim);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, -8, 2);
    cairo_curve_to(cr, -4, 5, 4, 4, 8, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
    // gauntlet
    ellipsePath(cr, P.grip.first, P.grip.second, 5, 4.5);
    fillStroke(cr, K.steelDark, line, 1.2);
}

// The rider facing the viewer (yaw 1) or three-quarter (yaw 0.5, turned towards the right).
void drawRiderFront(cairo_t* cr, const KnightLook& K, const Pose& P) {
    Col line = shade(K.steelDark, 0.45);
    // Used as a number in the sums below: terms times q apply only to the three-quarter view and
    // vanish in the front view. cx, for instance, is 184 or 180.
    const double q = P.yaw < 0.9 ? 1.0 : 0.0;  // 1 for three-quarter
    const double cx = 180 + 4 * q;
    const double half = q ? 13 : 16;  // torso half width
    // legs on both sides of the horse
    for (int s = -1; s <= 1; s += 2) {
        // The left leg moves in to 20 and the right one out to 26 in the three-quarter view; seen
        // from the front both are at 24. The left leg is then the far one and is darkened as well.
        double spread = s < 0 ? 24 - 4 * q : 24 + 2 * q;
        Pt hipP{cx + s * 9, 100}, knee{cx + s * spread, 112}, foot{cx + s * (spread + 1), 138};
        Col c = (q && s < 0) ? shade(K.steel, 0.8) : K.steel;
        limb(cr, {hipP, knee}, 12, c, line);
        limb(cr, {knee, foot}, 10, c, line);
        limb(cr, {foot, {foot.first + s * 2, foot.second + 3}}, 9, K.steelDark, line);
        ellipsePath(cr, knee.first, knee.second, 5.5, 5);
        fillStroke(cr, K.steelLight, line, 1.1);
    }
    cairo_save(cr);
    cairo_translate(cr, 178, 100);
    // Only half of the lean is applied, since a forward lean shows less as a sideways tilt when
    // seen from the front. The pivot is the saddle seat, as in the side view.
    cairo_rotate(cr, rad(P.lean * 0.5));
    cairo_translate(cr, -178, -100);
    // skirt
    cairo_move_to(cr, cx - half - 2, 92);
    cairo_line_to(cr, cx + half + 2, 92);
    cairo_line_to(cr, cx + half + 6, 110);
    cairo_line_to(cr, cx - half - 6, 110);
    cairo_close_path(cr);
    gradFillStroke(cr, cx, 92, cx, 110, K.cloth, K.clothDark, shade(K.clothDark, 0.5), 1.5);
    // torso
    cairo_move_to(cr, cx - half, 96);
    cairo_curve_to(cr, cx - half - 3, 82, cx - half - 2, 70, cx - half + 1, 62);
    cairo_line_to(cr, cx + half - 1, 62);
    cairo_curve_to(cr, cx + half + 2, 70, cx + half + 3, 82, cx + half, 96);
    cairo_close_path(cr);
    gradFillStroke(cr, cx - half, 70, cx + half, 90, K.cloth, K.clothDark, shade(K.clothDark, 0.5), 1.8);
    emblem(cr, K, cx + 2 * q, 78, 1.5);
    cairo_rectangle(cr, cx - half, 92, 2 * half, 4);
    fillStroke(cr, rgb(0x5a3818), rgb(0x2a160a), 1);
    // pauldrons
    for (int s = -1; s <= 1; s += 2) {
        ellipsePath(cr, cx + s * (half + 1), 64, 8, 6);
        gradFillStroke(cr, cx, 58, cx, 70, K.steelLight, K.steel, line, 1.4);
    }
    ellipsePath(cr, cx, 61, 7, 4);
    fillStroke(cr, K.steel, line, 1.2);
    // helmet, front, with its plume behind it
    double hx = cx + 3 * q;
    // dir is also the length here: the longest feather reaches 30 * 0.6 = 18 pixels to the left in
    // the three-quarter view and 6 to the right from the front. The helmet painted next hides the
    // root.
    plume(cr, K, hx - 2 * q, 40, q ? -0.6 : 0.2, 6);
    cairo_move_to(cr, hx - 11, 58);
    cairo_curve_to(cr, hx - 13, 46, hx - 11, 38, hx, 37);
    cairo_curve_to(cr, hx + 11, 38, hx + 13, 46, hx + 11, 58);
    cairo_close_path(cr);
    gradFillStroke(cr, hx - 11, 40, hx + 11, 58, K.steelLight, K.steelDark, line, 1.8);
    setCol(cr, rgb(0x101018));
    // The slit moves 4 pixels towards the side the rider turns to and is 15 instead of 18 wide,
    // which is what makes the helmet look turned.
    double slit = hx + 4 * q;
    cairo_rectangle(cr, slit - 9 + 2 * q, 47, 18 - 3 * q, 2.6);
    cairo_rectangle(cr, slit - 1.2, 47, 2.4, 8);
    cairo_fill(cr);
    setCol(cr, K.trim);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, hx - 12, 43);
    cairo_line_to(cr, hx + 12, 43);
    cairo_stroke(cr);
    cairo_restore(cr);
    // lance arm (near side = right side of the picture)
    Pt shoulder{cx + half + 1, 66};
    // The sign changes when the hand has crossed the centre line, because the direction of the arm
    // turns over there too. RbAtk2 holds the lance at x 158, left of cx 180, and takes 1; TurnM at
    // x 200 takes -1.
    Pt elbow = elbowOf(shoulder, P.grip, 18, 18, P.grip.first < cx ? 1 : -1);
    limb(cr, {shoulder, elbow}, 9, K.steel, line);
    limb(cr, {elbow, P.grip}, 8, K.steel, line);
    ellipsePath(cr, P.grip.first, P.grip.second, 5, 4.5);
    fillStroke(cr, K.steelDark, line, 1.2);
}

Rgba drawRider(int entry, const std::string& rightName) {
    Canvas c(PicW, RiderH);
    KnightLook K = knightLook(entry);
    // The ghost keeps the default riding pose whatever the slot.
    Pose P = entry == 0 ? Pose{} : poseFor(rightName);
    // An exact comparison is enough, because yaw is always one of the literals 0, 0.5 and 1.
    if (P.yaw == 0)
        drawRiderSide(c.cr, K, P);
    else
        drawRiderFront(c.cr, K, P);
    Rgba out = c.toRgba();
    if (K.ghost) {  // the placeholder: a see-through-looking hatched grey figure
        // GIF pixels are either opaque or clear, so the see-through look is made of holes: each
        // diagonal with (x + y) % 4 == 2 is cleared, such as x + y = 2, 6 and 10, and the three
        // between stay as they are.
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x)
                if (((x + y) & 3) != 0 && out.at(x, y)[3] >= 128) {
                    uint8_t* p = out.at(x, y);
                    if (((x + y) & 3) == 2) p[3] = 0;
                }
    }
    return P.mirrorAll ? mirror(out) : out;
}

// ================================================================= lances

struct LanceLook {
    Col shaft, shaftDark, band, head, headDark, guard, guardDark, glowOuter, glowMid, glowCore;
    // Chooses the blade, the length of the head and the spacing of the stripes in drawLance().
    int kind;  // 1 blue, 2 tooth, 3 dragon gold
};

// Number 0 means no weapon. drawWeapon() and drawIcon() deal with it themselves, before they would
// come here.
LanceLook lanceLook(int entry) {
    switch (entry) {
    case 1:
        return {rgb(0x2c5cc8), rgb(0x142c70), rgb(0xeef2fa), rgb(0xd8e0ec), rgb(0x6a7890), rgb(0x3a6ad8),
                rgb(0x1a3478), rgb(0x1848d0), rgb(0x40b0ff), rgb(0xe0f8fe), 1};
    case 2:
        return {rgb(0x5a4030), rgb(0x2c1c12), rgb(0xe8dcc0), rgb(0xf0e6cc), rgb(0x8a7a5a), rgb(0x8a7a60),
                rgb(0x3c3020), rgb(0x2a9a3a), rgb(0x80f070), rgb(0xf0feda), 2};
    default:
        return {rgb(0xe0b030), rgb(0x7a5410), rgb(0xb02018), rgb(0xf8d868), rgb(0xa06808), rgb(0xc02a1a),
                rgb(0x601008), rgb(0xd05008), rgb(0xffa020), rgb(0xfff2b0), 3};
    }
}

void drawLance(cairo_t* cr, const LanceLook& W, const Pose& P) {
    // Lengths before and behind the hand, 152 in all when not foreshortened. Only lengths are
    // scaled; the shaft keeps its thickness.
    const double front = 112 * P.fore, back = 40 * P.fore;
    cairo_save(cr);
    cairo_translate(cr, P.grip.first, P.grip.second);
    // Pose angles count upwards and cairo's count clockwise, hence the minus.
    cairo_rotate(cr, -rad(P.angle));
    // now the lance points along +x, grip at the origin
    Col line = shade(W.shaftDark, 0.5);
    // The head shrinks with the lance, but not below 60 percent, so it stays recognisable. With
    // fore 0.5 the lance ends at 56, a blade of kind 1 takes 22 * 0.6 = 13.2 of that and the shaft
    // stops at 42.8.
    const double headLen = (W.kind == 2 ? 30 : 22) * std::max(P.fore, 0.6);
    const double shaftEnd = front - headLen;
    // aura along the shaft for high chi levels
    if (P.glow >= 3) {
        // Drawn before the shaft so that it shows as a rim on both sides. Level 3 gives strokes 16
        // and 11 wide, level 4 gives 22 and 14; lower levels have only the light at the tip.
        double wgl = P.glow == 3 ? 5 : 8;
        cairo_move_to(cr, -back, 0);
        cairo_line_to(cr, front, 0);
        setCol(cr, W.glowOuter);
        cairo_set_line_width(cr, 6 + 2 * wgl);
        cairo_stroke(cr);
        cairo_move_to(cr, -back + 4, 0);
        cairo_line_to(cr, front - 2, 0);
        setCol(cr, W.glowMid);
        cairo_set_line_width(cr, 6 + wgl);
        cairo_stroke(cr);
    }
    // shaft: tapered
    cairo_move_to(cr, -back, -3);
    cairo_line_to(cr, shaftEnd, -2);
    cairo_line_to(cr, shaftEnd, 2);
    cairo_line_to(cr, -back, 3);
    cairo_close_path(cr);
    cairo_save(cr);
    setCol(cr, W.shaft);
    cairo_fill_preserve(cr);
    // The stripes are drawn taller than the shaft and cut to its tapered outline by this clip. The
    // restore after the loop must lift it again, or the outline and the head would be cut too.
    cairo_clip_preserve(cr);
    // bands / spiral stripes
    setCol(cr, W.band);
    for (double x = -back + 6; x < shaftEnd; x += (W.kind == 1 ? 10 : 16)) {
        // Drops the shaft path that the clip call left in place. Without this the first stripe's
        // fill would include it and paint the whole shaft in the band colour.
        cairo_new_path(cr);
        cairo_move_to(cr, x, 4);
        cairo_line_to(cr, x + (W.kind == 1 ? 5 : 3), -4);
        cairo_line_to(cr, x + (W.kind == 1 ? 9 : 6), -4);
        cairo_line_to(cr, x + (W.kind == 1 ? 4 : 3), 4);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The outline is built a second time because the loop discarded the first path, and a restore
    // does not bring a path back.
    cairo_move_to(cr, -back, -3);
    cairo_line_to(cr, shaftEnd, -2);
    cairo_line_to(cr, shaftEnd, 2);
    cairo_line_to(cr, -back, 3);
    cairo_close_path(cr);
    setCol(cr, line);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // head
    if (W.kind == 1) {  // leaf blade
        cairo_move_to(cr, shaftEnd - 2, -2.5);
        cairo_curve_to(cr, shaftEnd + 6, -6, shaftEnd + 14, -4, front, 0);
        cairo_curve_to(cr, shaftEnd + 14, 4, shaftEnd + 6, 6, shaftEnd - 2, 2.5);
        cairo_close_path(cr);
        gradFillStroke(cr, shaftEnd, -5, shaftEnd, 5, W.head, W.headDark, shade(W.headDark, 0.5), 1.2);
        cairo_move_to(cr, shaftEnd, 0);
        cairo_line_to(cr, front - 3, 0);
        setCol(cr, W.headDark);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    } else if (W.kind == 2) {  // serrated tooth blade
        cairo_move_to(cr, shaftEnd - 2, -3);
        int teeth = 5;
        // The outline runs along the upper teeth to the tip and returns along the lower ones, so
        // the second loop counts down with the same formulas. Teeth shrink from a wid of 7 at i =
        // 0 to 2.2 at i = 4.
        for (int i = 0; i < teeth; ++i) {
            double x0 = shaftEnd + i * headLen / teeth, x1 = x0 + headLen / teeth;
            double wid = 6 * (1 - double(i) / teeth) + 1;
            cairo_line_to(cr, x0 + 2, -wid - 2.5);
            cairo_line_to(cr, x1, -wid * 0.6);
        }
        cairo_line_to(cr, front, 0);
        for (int i = teeth - 1; i >= 0; --i) {
            double x0 = shaftEnd + i * headLen / teeth, x1 = x0 + headLen / teeth;
            double wid = 6 * (1 - double(i) / teeth) + 1;
            cairo_line_to(cr, x1, wid * 0.6);
            cairo_line_to(cr, x0 + 2, wid + 2.5);
        }
        cairo_line_to(cr, shaftEnd - 2, 3);
        cairo_close_path(cr);
        gradFillStroke(cr, shaftEnd, -8, shaftEnd, 8, W.head, W.headDark, shade(W.headDark, 0.5), 1.2);
    } else {  // flame blade from a dragon-head socket
        cairo_move_to(cr, shaftEnd, -3);
        cairo_curve_to(cr, shaftEnd + 6, -9, shaftEnd + 10, -2, shaftEnd + 13, -6);
        cairo_curve_to(cr, shaftEnd + 16, -3, shaftEnd + 18, -4, front, 0);
        cairo_curve_to(cr, shaftEnd + 16, 4, shaftEnd + 12, 2, shaftEnd + 10, 6);
        cairo_curve_to(cr, shaftEnd + 6, 3, shaftEnd + 4, 8, shaftEnd, 3);
        cairo_close_path(cr);
        gradFillStroke(cr, shaftEnd, -6, front, 6, W.head, W.glowOuter, shade(W.headDark, 0.5), 1.2);
        // dragon head socket
        double s = shaftEnd - 4;
        // The socket is painted over the blade's root, so the flame seems to come out of the
        // mouth.
        cairo_move_to(cr, s - 8, -4);
        cairo_line_to(cr, s + 2, -6);
        cairo_line_to(cr, s + 5, -9);  // horn
        cairo_line_to(cr, s + 5, -5);
        cairo_line_to(cr, s + 8, -3);
        cairo_line_to(cr, s + 4, 0);
        cairo_line_to(cr, s + 8, 3);
        cairo_line_to(cr, s + 1, 5);
        cairo_line_to(cr, s - 8, 4);
        cairo_close_path(cr);
        fillStroke(cr, W.guard, W.guardDark, 1.2);
        ellipsePath(cr, s + 1, -2.5, 1.2, 1.2);
        setCol(cr, rgb(0xfff080));
        cairo_fill(cr);
    }
    // vamplate (hand guard cone)
    const double g0 = -4 * P.fore, g1 = 20 * P.fore;
    // Drawn over the shaft around the hand. It gets shorter with fore, but its radius of 10 stays,
    // so a foreshortened lance still shows a full guard.
    cairo_move_to(cr, g0, -10);
    cairo_curve_to(cr, g0 + 6, -9, g1 - 6, -4, g1, -2.5);
    cairo_line_to(cr, g1, 2.5);
    cairo_curve_to(cr, g1 - 6, 4, g0 + 6, 9, g0, 10);
    cairo_close_path(cr);
    gradFillStroke(cr, 0, -10, 0, 10, shade(W.guard, 1.3), W.guardDark, shade(W.guardDark, 0.5), 1.4);
    ellipsePath(cr, g0, 0, 2.5, 10);
    fillStroke(cr, W.guardDark, shade(W.guardDark, 0.5), 1);
    // chi light at the tip: grows with the level
    if (P.glow > 0) {
        int lv = P.glow;
        // Level 1 gives a star of radius 9 with 8 spikes, level 4 one of radius 21 with 14.
        double r = 5 + 4.0 * lv;
        int spikes = 6 + 2 * lv;
        for (int layer = 0; layer < 3; ++layer) {
            // Three stars of scale 1, 0.7 and 0.4 lie on top of each other, from the outer colour
            // to the core, so the largest has to be painted first.
            double k = 1.0 - layer * 0.3;
            Col c = layer == 0 ? W.glowOuter : layer == 1 ? W.glowMid : W.glowCore;
            cairo_new_path(cr);
            for (int i = 0; i < spikes * 2; ++i) {
                // Two points a spike, alternating between the full radius and 45 percent of it,
                // make one full turn. The level's offset turns the star a little from one level to
                // the next.
                double a = M_PI * i / spikes + lv * 0.3;
                double rr = (i % 2 ? r * 0.45 : r) * k;
                double x = front - 4 + rr * std::cos(a), y = rr * std::sin(a);
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            setCol(cr, c);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Takes its pose from the same poseFor() name as the rider, so the lance fits the rider's hand.
Rgba drawWeapon(int entry, const std::string& rightName) {  // rightName without the W
    Canvas c(PicW, RiderH);
    if (entry != 0) {
        Pose P = poseFor(rightName);
        drawLance(c.cr, lanceLook(entry), P);
        Rgba out = c.toRgba();
        return P.mirrorAll ? mirror(out) : out;
    }
    // The slot still needs a picture, so it gets an empty one of the usual size.
    return c.toRgba();  // weapon 0: nothing to see
}

Rgba drawIcon(int entry) {
    Canvas c(IconS, IconS);
    cairo_t* cr = c.cr;
    // round badge
    ellipsePath(cr, 48, 48, 45, 45);
    radialFillStroke(cr, 40, 38, 4, 48, 48, 46, {0.35, 0.33, 0.40}, {0.12, 0.11, 0.16}, rgb(0xc8a040), 3);
    // No weapon: a grey cross on the badge instead of a lance.
    if (entry == 0) {
        setCol(cr, rgb(0x9a9aa0));
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, 28, 28);
        cairo_line_to(cr, 68, 68);
        cairo_move_to(cr, 68, 28);
        cairo_line_to(cr, 28, 68);
        cairo_stroke(cr);
        return c.toRgba();
    }
    // the lance across the badge, scaled down
    cairo_save(cr);
    cairo_translate(cr, 48, 48);
    cairo_scale(cr, 0.52, 0.52);
    // Puts the local point (150, 0) on the middle of the badge at (48, 48). The lance is 152 long
    // and comes to about 79 pixels at scale 0.52, with its tip near (76, 11), inside the 96 pixel
    // picture.
    cairo_translate(cr, -150, 0);
    Pose P;
    P.grip = {118, 0};
    P.angle = 40;
    // A small light at the tip; the aura along the shaft starts only at level 3.
    P.glow = 1;
    drawLance(cr, lanceLook(entry), P);
    cairo_restore(cr);
    return c.toRgba();
}

// ================================================================= faces

void drawFace(cairo_t* cr, const KnightLook& K, int mood) {  // 0 calm, 1 focused, 2 fierce, 3 hurt
    // The portrait is built up in layers: background, shoulders, coif, face, helmet, features,
    // frame. The mood changes colours, eyes, brows and mouth, while the knight's own shapes stay
    // the same.
    Col line = rgb(0x2a1810);
    // medallion background: chi colour grows with the mood
    Col bg0 = mood == 0 ? rgb(0x3a4660) : mood == 1 ? rgb(0x2a5a9a) : mood == 2 ? rgb(0xc04a18) : rgb(0x5a2a3a);
    Col bg1 = shade(bg0, 0.35);
    cairo_rectangle(cr, 0, 0, FaceS, FaceS);
    // The outer radius of 72 reaches just past the corners, which are 70.7 from the centre, so the
    // gradient covers the whole square.
    cairo_pattern_t* p = cairo_pattern_create_radial(50, 46, 6, 50, 50, 72);
    cairo_pattern_add_color_stop_rgb(p, 0, shade(bg0, 1.35).r, shade(bg0, 1.35).g, shade(bg0, 1.35).b);
    cairo_pattern_add_color_stop_rgb(p, 1, bg1.r, bg1.g, bg1.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to a pattern set as its source, so this releases only
    // the one made here.
    cairo_pattern_destroy(p);
    if (mood == 2) {  // fierce: rays
        setCol(cr, rgb(0xf0a030));
        // Sixteen wedges, one every 22.5 degrees. They are 80 long and so run past the corners,
        // and they are collected in one path for a single fill.
        for (int i = 0; i < 16; ++i) {
            double a = i * M_PI / 8;
            cairo_move_to(cr, 50, 50);
            cairo_line_to(cr, 50 + 80 * std::cos(a - 0.08), 50 + 80 * std::sin(a - 0.08));
            cairo_line_to(cr, 50 + 80 * std::cos(a + 0.08), 50 + 80 * std::sin(a + 0.08));
            cairo_close_path(cr);
        }
        cairo_fill(cr);
    }
    // The ghost leaves here, so its mood shows only in the background, and it gets no frame.
    if (K.ghost) {  // placeholder face: a closed helm with a question mark
        cairo_move_to(cr, 22, 96);
        cairo_curve_to(cr, 18, 40, 30, 14, 50, 14);
        cairo_curve_to(cr, 70, 14, 82, 40, 78, 96);
        cairo_close_path(cr);
        gradFillStroke(cr, 20, 20, 80, 90, K.steelLight, K.steelDark, rgb(0x303034), 2.5);
        setFace(cr, Face::SansBold, 40);
        textPath(cr, "?", 38, 70);
        setCol(cr, rgb(0x303034));
        cairo_fill(cr);
        return;
    }
    // shoulders/mail
    cairo_move_to(cr, 4, 100);
    cairo_curve_to(cr, 8, 80, 26, 74, 50, 74);
    cairo_curve_to(cr, 74, 74, 92, 80, 96, 100);
    cairo_close_path(cr);
    gradFillStroke(cr, 0, 74, 0, 100, K.cloth, K.clothDark, shade(K.clothDark, 0.5), 2);
    emblem(cr, K, 50, 90, 1.3);
    // mail coif around the face
    ellipsePath(cr, 50, 50, 30, 34);
    gradFillStroke(cr, 20, 20, 80, 84, K.steelLight, K.steelDark, shade(K.steelDark, 0.4), 2);
    // face
    cairo_move_to(cr, 34, 40);
    cairo_curve_to(cr, 34, 30, 66, 30, 66, 40);
    cairo_curve_to(cr, 67, 58, 62, 72, 50, 74);
    cairo_curve_to(cr, 38, 72, 33, 58, 34, 40);
    cairo_close_path(cr);
    Col skin = K.skin;
    // Flushes the fierce face a little; the gradient below is built from the changed colour.
    if (mood == 2) skin = mix(skin, rgb(0xe06040), 0.2);
    gradFillStroke(cr, 40, 36, 60, 74, shade(skin, 1.08), shade(skin, 0.85), line, 1.6);
    // helmet dome with raised visor
    cairo_move_to(cr, 22, 44);
    cairo_curve_to(cr, 20, 18, 34, 6, 50, 6);
    cairo_curve_to(cr, 66, 6, 80, 18, 78, 44);
    cairo_curve_to(cr, 70, 34, 30, 34, 22, 44);
    cairo_close_path(cr);
    gradFillStroke(cr, 30, 6, 70, 44, K.steelLight, K.steel, shade(K.steelDark, 0.4), 2);
    setCol(cr, K.trim);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 24, 38);
    cairo_curve_to(cr, 34, 30, 66, 30, 76, 38);
    cairo_stroke(cr);
    cairo_move_to(cr, 50, 6);
    cairo_line_to(cr, 50, 30);
    cairo_stroke(cr);
    // plume
    cairo_move_to(cr, 46, 8);
    cairo_curve_to(cr, 40, -2, 20, 0, 10, 10);
    cairo_curve_to(cr, 24, 8, 36, 10, 46, 14);
    cairo_close_path(cr);
    fillStroke(cr, K.plume, K.plumeDark, 1.2);
    // eyes
    double eyeY = 48;
    for (int s = -1; s <= 1; s += 2) {
        // The eyes are at x 42 and 58. Offsets multiplied by s are mirrored about the nose; those
        // without s move both eyes the same way.
        double ex = 50 + s * 8;
        if (mood == 3) {  // squeezed shut
            setCol(cr, line);
            cairo_set_line_width(cr, 1.8);
            // Each closed eye is an angle whose tip points away from the nose.
            cairo_move_to(cr, ex - 4 * s, eyeY - 2);
            cairo_line_to(cr, ex + 3 * s, eyeY);
            cairo_line_to(cr, ex - 4 * s, eyeY + 2);
            cairo_stroke(cr);
        } else {
            double open = mood == 0 ? 2.6 : mood == 1 ? 1.8 : 1.6;
            ellipsePath(cr, ex, eyeY, 4, open);
            setCol(cr, rgb(0xf4f0e8));
            cairo_fill_preserve(cr);
            setCol(cr, line);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // No s in the shift: both irises move right, so the knight looks where the portrait
            // faces. The min keeps an iris from standing out of a narrowed eye.
            ellipsePath(cr, ex + (mood == 0 ? 0.5 : 1), eyeY, 1.6, std::min(open, 1.6));
            setCol(cr, mood == 2 ? rgb(0xc02010) : rgb(0x2a3a5a));
            cairo_fill(cr);
        }
        // brows
        setCol(cr, K.hair);
        cairo_set_line_width(cr, 2.4);
        // How far the inner end of the brow is lowered. The fierce 4.5 puts it at y 46.5 against
        // 42 outside, a frown; the hurt -3 raises it to 39, with the outer end at 43.
        double inner = mood == 0 ? 0 : mood == 1 ? 2 : mood == 2 ? 4.5 : -3;
        cairo_move_to(cr, ex - 5 * s * -1 + 0 * s, eyeY - 6);  // outer end
        cairo_move_to(cr, 50 + s * 13, eyeY - 6 - (mood == 3 ? -1 : 0));
        cairo_line_to(cr, 50 + s * 3, eyeY - 6 + inner);
        cairo_stroke(cr);
    }
    // nose
    setCol(cr, shade(skin, 0.7));
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 48, 58);
    cairo_line_to(cr, 51, 59);
    cairo_stroke(cr);
    // beard
    if (K.beard) {
        // Painted before the mouth, which would otherwise vanish under it.
        cairo_move_to(cr, 35, 56);
        cairo_curve_to(cr, 36, 74, 44, 82, 50, 84);
        cairo_curve_to(cr, 56, 82, 64, 74, 65, 56);
        cairo_curve_to(cr, 60, 64, 40, 64, 35, 56);
        cairo_close_path(cr);
        fillStroke(cr, K.hair, shade(K.hair, 0.5), 1.2);
    }
    // mouth
    setCol(cr, rgb(0x5a1c14));
    if (mood == 0) {
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, 45, 65);
        cairo_curve_to(cr, 48, 67, 52, 67, 55, 65);
        cairo_stroke(cr);
    } else if (mood == 1) {
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 45, 66);
        cairo_line_to(cr, 55, 66);
        cairo_stroke(cr);
    } else {
        // open: shouting (fierce) or grimacing (hurt)
        cairo_move_to(cr, 43, 63);
        cairo_curve_to(cr, 47, 61, 53, 61, 57, 63);
        // The jaw drops to a control height of 72 for a shout and 68 for a grimace; the strip of
        // teeth is the same for both.
        cairo_curve_to(cr, 56, mood == 2 ? 72 : 68, 44, mood == 2 ? 72 : 68, 43, 63);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, 45, 63, 10, 2);
        setCol(cr, rgb(0xf0ece0));
        cairo_fill(cr);
    }
    if (mood == 3) {  // scratch and sweat drop
        setCol(cr, rgb(0xc02020));
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, 58, 54);
        cairo_line_to(cr, 63, 60);
        cairo_stroke(cr);
        cairo_move_to(cr, 68, 38);
        cairo_curve_to(cr, 71, 44, 72, 47, 69, 48);
        cairo_curve_to(cr, 66, 47, 66, 44, 68, 38);
        fillStroke(cr, rgb(0xa0d0f0), rgb(0x406080), 1);
    }
    // frame
    cairo_rectangle(cr, 1, 1, FaceS - 2, FaceS - 2);
    // The line is 2 wide on a path 1 pixel inside the edge, so it covers exactly the outer two
    // pixels and tidies the ends of everything painted before.
    setCol(cr, rgb(0x1a1410));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

Rgba drawFacePic(int entry, const std::string& name) {
    Canvas c(FaceS, FaceS);
    // Any name other than the three chi levels gives the hurt face.
    int mood = name == "FaceChi0" ? 0 : name == "FaceChi1" ? 1 : name == "FaceChi2" ? 2 : 3;
    drawFace(c.cr, knightLook(entry), mood);
    return c.toRgba();
}

// ================================================================= chi effects

struct FxLook {
    // From back to front: a dark hull, the body colour and a bright centre, with spark for the
    // loose particles. Both effect families share it.
    Col outer, mid, core, spark;
};

FxLook chiLook(int entry) {
    if (entry == 0) return {rgb(0x1438b0), rgb(0x2c98f8), rgb(0xdcf6fe), rgb(0x80e0ff)};
    return {rgb(0x980c66), rgb(0xf448a8), rgb(0xfee0f2), rgb(0xffa0d8)};
}

// A spear of energy along the axis from x 0, growing with the level, building up over frames 1..5.
Rgba drawChi(int entry, int level, int frame) {
    Canvas c(ChiW, ChiH);
    cairo_t* cr = c.cr;
    FxLook F = chiLook(entry);
    // Growth over the five frames: 0.3 in frame 1, 0.65 in frame 3 and 1 in frame 5.
    const double p = 0.3 + 0.7 * (frame - 1) / 4.0;
    // With the 2 pixel shift below, the longest spear ends at 306 and stays within the 320 wide
    // picture. Level 1 reaches 130 and starts frame 1 at 39.
    const double len = (130 + 58 * (level - 1)) * p;  // level 4: 304
    // Thickness grows less than length over the frames: at level 4 it goes from about 26.6 to 37,
    // while the length more than triples.
    const double thick = (13 + 8 * (level - 1)) * (0.6 + 0.4 * p);
    const double bright = 0.55 + 0.15 * level;
    // Level 1 takes 70 percent of the way to the full core colour, level 2 takes 85, and levels 3
    // and 4 are at the limit of 1.
    Col core = mix(F.mid, F.core, std::min(1.0, bright));
    // The seed is built from entry, level and frame, so each picture has its own ragged edge and
    // comes out the same on each run. Entry 1, level 3, frame 2 gives 1032. An extra random call
    // anywhere below changes all that follow it.
    Rng rng(uint64_t(entry * 1000 + level * 10 + frame));
    cairo_translate(cr, 2, ChiAxis);
    // trailing rings (shock waves) for level 2+
    for (int r = 0; r < level - 1; ++r) {
        // Level 1 has no rings and level 4 has three, set at 25, 45 and 65 percent of the length.
        double x = len * (0.25 + 0.2 * r) * (0.8 + 0.2 * p);
        double ry = thick * (1.5 + 0.25 * r) * (0.7 + 0.3 * p);
        cairo_save(cr);
        ellipsePath(cr, x, 0, ry * 0.32, ry);
        setCol(cr, F.outer);
        cairo_set_line_width(cr, 3.5);
        // Keeps the ellipse, so the thinner bright line follows on the same path and leaves a dark
        // rim.
        cairo_stroke_preserve(cr);
        setCol(cr, F.mid);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // three layered flame-spears
    for (int layer = 0; layer < 3; ++layer) {
        // Each layer lies inside the one before it, so the widest has to be painted first.
        double k = layer == 0 ? 1.0 : layer == 1 ? 0.66 : 0.34;
        Col col = layer == 0 ? F.outer : layer == 1 ? F.mid : core;
        int n = 10 + 2 * level;
        std::vector<Pt> top, bot;
        for (int i = 0; i <= n; ++i) {
            // The two halves of the profile meet at t = 0.35, where both give 1. It starts at 0.35
            // and falls to 0 at the front, which makes the point.
            double t = double(i) / n;
            double x = t * len * (layer == 2 ? 0.94 : 1.0);
            // widest a third of the way, pointed at the front, narrow at the lance tip
            double prof = t < 0.35 ? 0.35 + 0.65 * std::sin(t / 0.35 * M_PI / 2) : std::cos((t - 0.35) / 0.65 * M_PI / 2);
            double jag = (i % 2 ? 0.75 : 1.0) + 0.15 * rng.uni();
            // The innermost layer ignores jag and stays smooth. The random number is still drawn
            // for it, so the sequence does not depend on the layer.
            double h = thick * k * prof * (layer == 2 ? 1 : jag);
            top.push_back({x, -h});
            bot.push_back({x, h * (0.9 + 0.1 * rng.uni())});
        }
        cairo_move_to(cr, 0, 0);
        for (auto& q : top) cairo_line_to(cr, q.first, q.second);
        // Back along the lower edge to close the shape. The size is cast to int because i has to
        // go below zero to end the loop.
        for (int i = int(bot.size()) - 1; i >= 0; --i) cairo_line_to(cr, bot[i].first, bot[i].second);
        cairo_close_path(cr);
        if (layer == 0) {
            setCol(cr, shade(F.outer, 0.6));
            cairo_set_line_width(cr, 2);
            // Keeps the path for the fill, which then covers the inner half of this dark rim.
            cairo_stroke_preserve(cr);
        }
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, len, 0);
        Col c0 = shade(col, 1.0 + 0.1 * layer), c1 = shade(col, 1.15);
        cairo_pattern_add_color_stop_rgb(g, 0, c0.r, c0.g, c0.b);
        cairo_pattern_add_color_stop_rgb(g, 1, c1.r, c1.g, c1.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // sparks around, more with the level
    for (int i = 0; i < level * 5; ++i) {
        // Sparks spread sideways up to 1.8 times the thickness, beyond the spear itself. Their
        // number grows from 5 at level 1 to 20 at level 4.
        double x = rng.range(0.1, 1.0) * len, y = rng.range(-1.8, 1.8) * thick;
        double s = rng.range(1.5, 2.5 + level * 0.5);
        cairo_move_to(cr, x - s, y);
        cairo_line_to(cr, x, y - s * 0.4);
        // The front end is 2.2 times as long as the back, so the sparks seem to fly forward.
        cairo_line_to(cr, x + s * 2.2, y);
        cairo_line_to(cr, x, y + s * 0.4);
        cairo_close_path(cr);
        setCol(cr, i % 2 ? F.spark : core);
        cairo_fill(cr);
    }
    return c.toRgba();
}

FxLook chi2Look(int entry) {
    if (entry == 0) return {rgb(0x1030a0), rgb(0x3080f0), rgb(0xd8f0fe), rgb(0x70d0ff)};
    if (entry == 1) return {rgb(0x0a4a8a), rgb(0x30b8e8), rgb(0xe0fcfe), rgb(0xa0f0ff)};
    return {rgb(0x9a5a08), rgb(0xf0b020), rgb(0xfff4c0), rgb(0xffe070)};
}

// Chi2: frames 1..8 loop, frame 9 fades (breaks into sparks).
Rgba drawChi2(int entry, int frame) {
    Canvas c(Chi2W, Chi2H);
    cairo_t* cr = c.cr;
    FxLook F = chi2Look(entry);
    // 45 degrees a frame. Frame 9 would come to a full turn, the same as frame 1, so frames 1 to 8
    // loop without a jump and 9 is free for the fade.
    const double ph = (frame - 1) * M_PI / 4;  // 8 frames a turn
    const bool fade = frame == 9;
    cairo_translate(cr, 0, Chi2Axis);
    Rng rng(uint64_t(100 + entry * 20 + frame));
    // The fade shares nothing with the weapon shapes except the colours and returns before them.
    if (fade) {
        for (int i = 0; i < 26; ++i) {
            double x = rng.range(10, 170), y = rng.range(-40, 40), s = rng.range(1.5, 4);
            ellipsePath(cr, x, y, s, s);
            setCol(cr, i % 3 == 0 ? F.core : i % 3 == 1 ? F.mid : F.spark);
            cairo_fill(cr);
        }
        return c.toRgba();
    }
    if (entry == 0) {  // LanceBlue: a spinning drill cone of spiral bands pointing right
        const double x0 = 6, x1 = 172, r0 = 30;
        for (int band = 0; band < 3; ++band) {
            // The wide dark pass comes first and the narrower bright one on top, which leaves 2
            // pixels of rim on either side.
            for (int pass = 0; pass < 2; ++pass) {
                cairo_new_path(cr);
                for (int i = 0; i <= 40; ++i) {
                    double t = i / 40.0;
                    double x = x0 + (x1 - x0) * t;
                    double r = r0 * (1 - t);
                    // A spiral seen from the side: two full turns along the cone, the bands a
                    // third of a turn apart, and the frame's angle added so that they seem to
                    // spin. The radius shrinks from 30 to 0 at the tip.
                    double a = ph + band * 2 * M_PI / 3 + t * 4 * M_PI;
                    double y = r * std::sin(a);
                    if (i == 0)
                        cairo_move_to(cr, x, y);
                    else
                        cairo_line_to(cr, x, y);
                }
                setCol(cr, pass == 0 ? F.outer : (band == 0 ? F.core : F.mid));
                cairo_set_line_width(cr, pass == 0 ? 8 : 4);
                cairo_stroke(cr);
            }
        }
        cairo_move_to(cr, x0, -6);
        cairo_line_to(cr, x1, 0);
        cairo_line_to(cr, x0, 6);
        cairo_close_path(cr);
        fillStroke(cr, F.core, F.mid, 1.5);
    } else if (entry == 1) {  // SpearBlue: three spear blades orbiting the axis
        struct B {
            double depth;
            int i;
        };
        std::vector<B> order;
        for (int i = 0; i < 3; ++i) order.push_back({std::cos(ph + i * 2 * M_PI / 3), i});
        // Farthest first, so the blades nearer the viewer are painted over the others. Depth is
        // the cosine of the orbit angle and has to be worked out again for each frame.
        std::sort(order.begin(), order.end(), [](const B& a, const B& b) { return a.depth < b.depth; });
        // central streak
        ellipsePath(cr, 92, 0, 86, 12);
        // The streak is painted before all three blades, so even the ones at the back stay visible
        // over it.
        fillStroke(cr, F.outer, shade(F.outer, 0.6), 1.5);
        ellipsePath(cr, 96, 0, 76, 6);
        setCol(cr, F.mid);
        cairo_fill(cr);
        cairo_move_to(cr, 4, -3);
        cairo_line_to(cr, 176, 0);
        cairo_line_to(cr, 4, 3);
        cairo_close_path(cr);
        fillStroke(cr, F.core, F.mid, 1.2);
        for (auto& b : order) {
            double a = ph + b.i * 2 * M_PI / 3;
            double y = 32 * std::sin(a);
            // Nearer blades are larger. In frame 1 the depths are 1, -0.5 and -0.5, which gives
            // scales of 1.45, 1 and 1.
            double s = 1.15 + 0.3 * b.depth;
            double x = 46 + 22 * (b.i / 2.0) + 12 * std::cos(a);
            // Blades on the viewer's side of the axis get the bright colour, the others the darker
            // one.
            Col body = b.depth > 0 ? F.core : F.mid;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, s, s);
            cairo_move_to(cr, -36, -3);
            cairo_line_to(cr, 26, -3);
            cairo_line_to(cr, 28, -9);
            cairo_line_to(cr, 56, 0);
            cairo_line_to(cr, 28, 9);
            cairo_line_to(cr, 26, 3);
            cairo_line_to(cr, -36, 3);
            cairo_close_path(cr);
            fillStroke(cr, body, F.outer, 2);
            cairo_restore(cr);
        }
    } else {  // SwordGold: golden crescent slashes wheeling round
        for (int k = 0; k < 3; ++k) {
            double a = ph + k * 2 * M_PI / 3;
            double cx = 90 + 10 * k - 10, r = 38 - 4 * k;
            // cairo_arc draws a line from the current point if there is one, so the path has to be
            // empty before the first arc.
            cairo_new_path(cr);
            cairo_arc(cr, cx, 0, r, a, a + 2.1);
            // The inner edge runs backwards, so the two arcs close into one outline. Its centre is
            // moved towards the middle of the slash, at a + 1.05.
            cairo_arc_negative(cr, cx + 9 * std::cos(a + 1.05), 9 * std::sin(a + 1.05), r - 6, a + 2.0, a + 0.1);
            cairo_close_path(cr);
            fillStroke(cr, k == 0 ? F.core : F.mid, F.outer, 1.6);
        }
        // a sword at the centre pointing right
        cairo_move_to(cr, 40, -3);
        cairo_line_to(cr, 150, -3);
        cairo_line_to(cr, 170, 0);
        cairo_line_to(cr, 150, 3);
        cairo_line_to(cr, 40, 3);
        cairo_close_path(cr);
        fillStroke(cr, F.core, F.outer, 1.4);
        cairo_rectangle(cr, 34, -11, 6, 22);
        fillStroke(cr, F.mid, F.outer, 1.2);
        cairo_rectangle(cr, 18, -2.5, 16, 5);
        fillStroke(cr, rgb(0x7a4010), F.outer, 1);
    }
    // sparkles
    for (int i = 0; i < 8; ++i) {
        // Turns twice as fast as the shapes, yet still closes after eight frames, because two full
        // turns end where they began.
        double a = ph * 2 + i * M_PI / 4;
        double x = 90 + 70 * std::cos(a) * rng.range(0.6, 1.0), y = 36 * std::sin(a) * rng.range(0.5, 1.0);
        double s = rng.range(2, 4);
        cairo_move_to(cr, x - s, y);
        cairo_line_to(cr, x, y - s);
        cairo_line_to(cr, x + s, y);
        cairo_line_to(cr, x, y + s);
        cairo_close_path(cr);
        setCol(cr, F.spark);
        cairo_fill(cr);
    }
    return c.toRgba();
}

// ================================================================= jobs

// Right-facing counterpart of a slot name and whether the slot is its mirror.
std::pair<std::string, bool> canonical(_Slot_Group g, const std::string& n) {
    // Replaces the letter at i and reports the slot as mirrored. "TurnL" with i = 4 becomes
    // "TurnR", true.
    auto swapAt = [&](size_t i) {
        std::string r = n;
        r[i] = 'R';
        return std::make_pair(r, true);
    };
    switch (g) {
    case _Slot_Group::Horse:
        if (n == "Lturn") return swapAt(0);
        if (n[0] == 'L') return swapAt(0);
        return {n, false};
    case _Slot_Group::Knight:
        // The side letter is at the end in this name, so it needs its own test; the check of the
        // first letter would miss it. Names with no side, such as "TurnM" and the faces, come back
        // unchanged.
        if (n == "TurnL") return swapAt(4);
        if (n[0] == 'L') return swapAt(0);
        return {n, false};
    case _Slot_Group::Weapon:
        // Weapon names are the rider's names with a W in front, so each index is one higher than
        // above.
        if (n == "WTurnL") return swapAt(5);
        if (n[1] == 'L') return swapAt(1);
        return {n, false};
    case _Slot_Group::Chi:
        if (n[3] == 'L') return swapAt(3);
        return {n, false};
    case _Slot_Group::Chi2:
        if (n[4] == 'L') return swapAt(4);
        return {n, false};
    }
    return {n, false};
}

// slot must be below slotCount(g), as the tables are indexed without a check.
const char* slotName(_Slot_Group g, int slot) {
    switch (g) {
    case _Slot_Group::Horse: return Horse_Slot_Names[slot];
    case _Slot_Group::Knight: return Knight_Slot_Names[slot];
    case _Slot_Group::Weapon: return Weapon_Slot_Names[slot];
    case _Slot_Group::Chi: return Chi_Slot_Names[slot];
    case _Slot_Group::Chi2: return Chi2_Slot_Names[slot];
    }
    return "";
}

// Expects a name that went through canonical(): the drawing code knows no left-facing names and
// would treat one as its default case.
Rgba render(_Slot_Group g, int entry, const std::string& right) {
    switch (g) {
    case _Slot_Group::Horse: return drawHorse(entry, right);
    case _Slot_Group::Knight:
        // Portraits share the knight group's slots with the rider pictures but have their own
        // size, so they are sorted out by name.
        if (right.rfind("Face", 0) == 0) return drawFacePic(entry, right);
        return drawRider(entry, right);
    // Without its W the name matches the rider's, so poseFor() returns the same pose for both.
    case _Slot_Group::Weapon: return drawWeapon(entry, right.substr(1));
    // Level and frame are read as single digits at fixed places in the name, so neither can go
    // above 9.
    case _Slot_Group::Chi: return drawChi(entry, right[4] - '0', right[6] - '0');
    case _Slot_Group::Chi2: return drawChi2(entry, right[6] - '0');
    }
    return Rgba();
}

// Writes all the files of one entry. The cache lives only for this call, so nothing drawn for one
// entry is reused for another.
void entryJob(const Ctx& ctx, _Slot_Group g, int entry) {
    struct Done {
        Rgba rgba;
        Indexed idx;
    };
    // A left slot and its right counterpart share one drawing and one quantized picture, so both
    // have the same palette and the costly work is done once.
    std::map<std::string, Done> cache;  // right-facing name -> picture
    std::set<std::string> written;
    for (int slot = 0; slot < slotCount(g); ++slot) {
        std::string file = slotFilePath(g, entry, slot);
        // The first slot that names a file decides what is drawn in it; later slots with the same
        // path are skipped.
        if (!written.insert(file).second) continue;  // placeholder files shared by many slots
        std::string name = slotName(g, slot);
        auto [right, mirrored] = canonical(g, name);
        auto it = cache.find(right);
        if (it == cache.end()) {
            Rgba img = render(g, entry, right);
            // Must come before the moves on the next line, which leave img empty.
            Indexed q = quantize(img);
            it = cache.emplace(right, Done{std::move(img), std::move(q)}).first;
        }
        if (mirrored) {
            // Mirror first, trim second. Trimming takes columns from the right, so a picture
            // trimmed beforehand would flip about a different middle and the knight would no
            // longer be centred on x 180.
            writeGif(ctx.path(file), trimRightAndBottom(mirror(it->second.idx)));
            if (sheetEnabled()) addSheetItem(file, mirror(it->second.rgba));
        } else {
            writeGif(ctx.path(file), trimRightAndBottom(it->second.idx));
            // The sheet gets the picture before colour reduction and trimming.
            if (sheetEnabled()) addSheetItem(file, it->second.rgba);
        }
    }
    // The icon belongs to the weapon and not to any slot, so the loop above does not reach it. It
    // is written at its full size.
    if (g == _Slot_Group::Weapon) {
        Rgba icon = drawIcon(entry);
        writeGif(ctx.path(weaponIconPath(entry)), icon);
        if (sheetEnabled()) addSheetItem(weaponIconPath(entry), icon);
    }
}

}  // namespace

// Appends one job for each entry of each group and draws nothing itself. Each job captures the
// group and the entry by value, because the loop variables are gone by the time it runs.
void catalogueJobs(std::vector<Job>& jobs) {
    const _Slot_Group groups[] = {_Slot_Group::Knight, _Slot_Group::Horse, _Slot_Group::Weapon, _Slot_Group::Chi,
                                  _Slot_Group::Chi2};
    for (_Slot_Group g : groups)
        for (int e = 0; e < entryCount(g); ++e) jobs.push_back([g, e](const Ctx& ctx) { entryJob(ctx, g, e); });
}

}  // namespace ag
