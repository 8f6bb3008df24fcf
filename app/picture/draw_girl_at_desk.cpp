// Draws the emulator's built-in picture: a girl with long dark hair, seen
// from the side, at a desk with a computer monitor. Writes it as a binary
// PBM (1 = drawing, black on white) and prints how much of it is drawing.
//
// The committed app/picture/girl_at_desk.pbm is this program's output; the
// build embeds that file and does not run this program. After changing the
// scene, regenerate it from the repository root:
//
//   cmake --build <build-dir> --target draw_girl_at_desk
//   <build-dir>/app/picture/draw_girl_at_desk app/picture/girl_at_desk.pbm
//
// or, without CMake:
//
//   g++ -std=c++17 -O2 app/picture/draw_girl_at_desk.cpp -o /tmp/draw_girl_at_desk
//   /tmp/draw_girl_at_desk app/picture/girl_at_desk.pbm
//
// Every shape is a signed distance function (negative inside), sampled at
// pixel centres. That gives clean curves and lets a shape clear a thin band
// of background around itself, which keeps black parts apart at 1 bit.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int image_width = 400;
constexpr int image_height = 300;

// The drawing must stay inside this box so the demo screen's title and
// command line never collide with it.
constexpr int box_left = 143;
constexpr int box_right = 388;
constexpr int box_top = 90;
constexpr int box_bottom = 294;

struct Pt {
    double x;
    double y;
};

using Shape = std::function<double(Pt)>;

double length(double x, double y) { return std::sqrt(x * x + y * y); }

double segment_distance(Pt p, Pt a, Pt b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return length(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// ---- Shapes -------------------------------------------------------------

Shape circle(Pt c, double r) {
    return [=](Pt p) { return length(p.x - c.x, p.y - c.y) - r; };
}

// Not an exact distance, but close enough near the outline for thin bands.
Shape ellipse(Pt c, double rx, double ry) {
    return [=](Pt p) {
        double k = length((p.x - c.x) / rx, (p.y - c.y) / ry);
        return (k - 1) * std::min(rx, ry);
    };
}

Shape rounded_box(double x0, double y0, double x1, double y1, double r) {
    return [=](Pt p) {
        double cx = (x0 + x1) / 2;
        double cy = (y0 + y1) / 2;
        double qx = std::abs(p.x - cx) - ((x1 - x0) / 2 - r);
        double qy = std::abs(p.y - cy) - ((y1 - y0) / 2 - r);
        return length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
    };
}

// A thick line through the points, with round ends and joints.
Shape stroke(std::vector<Pt> pts, double width) {
    return [=](Pt p) {
        double d = 1e9;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            d = std::min(d, segment_distance(p, pts[i], pts[i + 1]));
        return d - width / 2;
    };
}

// Closed polygon, inside by the even-odd rule.
Shape polygon(std::vector<Pt> pts) {
    return [=](Pt p) {
        double d = 1e9;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Pt a = pts[j];
            Pt b = pts[i];
            d = std::min(d, segment_distance(p, a, b));
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape unite(Shape a, Shape b) {
    return [=](Pt p) { return std::min(a(p), b(p)); };
}

Shape subtract(Shape a, Shape b) {
    return [=](Pt p) { return std::max(a(p), -b(p)); };
}

Shape grow(Shape a, double by) {
    return [=](Pt p) { return a(p) - by; };
}

// The band just inside a shape's outline.
Shape outline(Shape a, double width) {
    return [=](Pt p) {
        double d = a(p);
        return std::max(d, -d - width);
    };
}

// A path of cubic Bézier pieces, flattened into points. Each piece starts
// where the previous one ended: `start`, then (control, control, end) triples.
class Path {
public:
    explicit Path(Pt start) : pts{start} {}

    Path& curve(Pt c1, Pt c2, Pt end) {
        Pt s = pts.back();
        for (int i = 1; i <= 16; ++i) {
            double t = i / 16.0;
            double u = 1 - t;
            double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            pts.push_back({a * s.x + b * c1.x + c * c2.x + d * end.x,
                           a * s.y + b * c1.y + c * c2.y + d * end.y});
        }
        return *this;
    }

    Path& line(Pt end) {
        pts.push_back(end);
        return *this;
    }

    std::vector<Pt> points() const { return pts; }

private:
    std::vector<Pt> pts;
};

// ---- Canvas -------------------------------------------------------------

class Canvas {
public:
    Canvas() : ink(image_width * image_height, 0) {}

    void paint(const Shape& s) { fill(s, 1); }
    void erase(const Shape& s) { fill(s, 0); }

    // Black shape with a band of background around it, so it stands apart
    // from black parts drawn before it.
    void paint_apart(const Shape& s, double gap) {
        erase(grow(s, gap));
        paint(s);
    }

    // White shape with a black outline, covering whatever lies beneath.
    void paint_outlined(const Shape& s, double width, double gap = 0) {
        erase(grow(s, gap));
        paint(outline(s, width));
    }

    bool at(int x, int y) const { return ink[y * image_width + x] != 0; }

private:
    void fill(const Shape& s, unsigned char value) {
        for (int y = 0; y < image_height; ++y)
            for (int x = 0; x < image_width; ++x)
                if (s({x + 0.5, y + 0.5}) <= 0) ink[y * image_width + x] = value;
    }

    std::vector<unsigned char> ink;
};

// ---- The scene, back to front --------------------------------------------

// Office chair on the right, behind the figure.
void draw_chair(Canvas& c) {
    c.paint(polygon(Path({369, 146})
                        .curve({376, 143}, {385, 143}, {387, 148})
                        .line({384, 226})
                        .curve({383, 232}, {378, 236}, {370, 236})
                        .points()));                           // backrest
    c.paint(stroke({{376, 230}, {376, 240}}, 6));              // backrest post
    c.paint(rounded_box(308, 234, 385, 245, 5));               // seat
    c.paint(rounded_box(341, 245, 351, 272, 1));               // gas lift
    c.paint(stroke({{317, 283}, {346, 271}, {376, 283}}, 6));  // base
    c.paint(stroke({{346, 271}, {346, 283}}, 6));
    for (double wx : {317.0, 346.0, 376.0}) c.paint(circle({wx, 288.5}, 5.5));  // castors
}

// Trousers and shoe; the thigh rests on the seat and the knee is under the desk.
void draw_legs(Canvas& c) {
    c.paint_apart(stroke({{338, 226}, {262, 221}}, 18), 2);  // thigh
    c.paint(stroke({{262, 221}, {266, 282}}, 14));           // shin
    c.paint(polygon(Path({251, 295})
                        .line({278, 295})
                        .curve({278, 288}, {276, 281}, {270, 279})
                        .line({261, 279})
                        .curve({253, 282}, {247, 286}, {247, 291})
                        .points()));  // shoe
}

Shape neck_shape() { return polygon({{305, 150}, {326, 146}, {332, 176}, {306, 176}}); }

// Sweater: back, shoulder and chest down to the lap.
Shape torso_shape() {
    return polygon(Path({306, 167})
                       .curve({318, 162}, {340, 160}, {348, 176})
                       .curve({354, 192}, {354, 214}, {350, 234})
                       .line({312, 234})
                       .curve({300, 226}, {296, 206}, {298, 186})
                       .curve({299, 176}, {302, 170}, {306, 167})
                       .points());
}

// Cranium and face profile facing left: forehead, nose, lips, chin.
Shape head_shape() {
    Shape cranium = ellipse({318, 124}, 22, 25);
    Shape face = polygon(Path({310, 99})
                             .curve({302, 100}, {295, 106}, {293, 114})
                             .curve({292, 118}, {292, 121}, {291, 123})
                             .line({283, 134})
                             .curve({283, 136}, {286, 137}, {290, 137})
                             .line({288, 141})
                             .line({292, 142.5})
                             .line({288.5, 144.5})
                             .line({290, 147})
                             .line({293, 148.5})
                             .curve({291, 150}, {290, 152}, {291, 154})
                             .curve({292, 157}, {295, 159}, {299, 159})
                             .curve({303, 159}, {306, 158}, {310, 155})
                             .line({322, 140})
                             .line({322, 100})
                             .points());
    return unite(cranium, face);
}

// Long hair: a fringe over the forehead, the crown, and a dark mass falling
// down the back nearly to the seat.
Shape hair_shape() {
    return polygon(Path({290, 117})
                       .curve({289, 100}, {304, 90}, {322, 91})
                       .curve({342, 92}, {353, 107}, {354, 128})
                       .curve({356, 160}, {361, 192}, {351, 222})
                       .curve({346, 216}, {341, 215}, {336, 218})
                       .curve({336, 192}, {331, 166}, {324, 150})
                       .curve({319, 139}, {313, 125}, {307, 115})
                       .curve({302, 111}, {295, 112}, {290, 117})
                       .points());
}

void draw_figure(Canvas& c) {
    c.paint_outlined(neck_shape(), 3);
    c.paint_apart(torso_shape(), 2);
    c.erase(grow(hair_shape(), 2));
    c.paint_outlined(head_shape(), 3);
    c.paint(circle({299.5, 122}, 1.8));                  // eye
    c.paint(stroke({{298, 120}, {294.5, 118.5}}, 1.5));  // lashes
    c.paint(hair_shape());
    // Thin strands of background give the dark mass the fall of hair.
    c.erase(stroke(Path({326, 97}).curve({342, 104}, {348, 130}, {348, 160}).points(), 1.6));
    c.erase(stroke(Path({340, 120}).curve({346, 150}, {352, 180}, {346, 208}).points(), 1.6));
}

// Desk top as a thick band, a drawer under it at the left, and two legs.
void draw_desk(Canvas& c) {
    c.paint_apart(rounded_box(143, 192, 301, 205, 2), 2);
    c.paint(rounded_box(150, 205, 161, 295, 1));              // left leg
    c.paint_apart(rounded_box(282, 205, 293, 295, 1), 2);     // right leg, in front of the knee
    c.paint(outline(rounded_box(161, 205, 222, 232, 1), 4));  // drawer
    c.paint(rounded_box(181, 216, 202, 220, 2));              // drawer handle
}

// A mug at the left end of the desk.
void draw_mug(Canvas& c) {
    c.paint(outline(circle({150, 184}, 5), 2.5));  // handle
    c.paint_outlined(rounded_box(150, 175, 164, 192, 2), 3);
}

void draw_keyboard(Canvas& c) {
    c.paint(rounded_box(230, 185, 282, 192, 2));
    for (int x = 235; x < 280; x += 6) c.erase(rounded_box(x, 186, x + 3, 188, 0));  // keys
}

// Monitor at the left of the desk: thick frame, a screen of text lines,
// neck and foot.
void draw_monitor(Canvas& c) {
    c.paint(subtract(rounded_box(154, 92, 263, 169, 7), rounded_box(163, 101, 254, 160, 2)));
    struct TextLine {
        double x0, x1, y;
    };
    for (TextLine t : {TextLine{170, 232, 109}, TextLine{170, 212, 117}, TextLine{178, 246, 125},
                       TextLine{178, 224, 133}, TextLine{170, 238, 141}, TextLine{170, 196, 149}})
        c.paint(rounded_box(t.x0, t.y, t.x1, t.y + 3, 1));
    c.paint(rounded_box(200, 149, 206, 153, 0));                         // cursor
    c.paint(polygon({{200, 169}, {217, 169}, {220, 185}, {197, 185}}));  // neck
    c.paint(rounded_box(180, 184, 237, 192, 3));                         // foot
}

// Forearm resting towards the keyboard, hand on the keys.
void draw_arm(Canvas& c) {
    c.paint_apart(unite(circle({331, 181}, 9), stroke({{331, 181}, {313, 198}}, 14)),
                  2);                                        // upper arm
    c.paint_apart(stroke({{313, 198}, {274, 186}}, 12), 2);  // forearm
    c.paint_outlined(polygon(Path({278, 180})
                                 .curve({270, 178}, {262, 178}, {257, 182})
                                 .curve({254, 185}, {255, 189}, {260, 189})
                                 .line({278, 190})
                                 .points()),
                     2.5, 1);  // hand, fingers on the keys
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.pbm\n", argv[0]);
        return 2;
    }

    Canvas canvas;
    draw_chair(canvas);
    draw_legs(canvas);
    draw_desk(canvas);
    draw_figure(canvas);
    draw_mug(canvas);
    draw_keyboard(canvas);
    draw_monitor(canvas);
    draw_arm(canvas);

    int drawn = 0;
    int outside = 0;
    int min_x = image_width, max_x = -1, min_y = image_height, max_y = -1;
    for (int y = 0; y < image_height; ++y) {
        for (int x = 0; x < image_width; ++x) {
            if (!canvas.at(x, y)) continue;
            ++drawn;
            if (x < box_left || x > box_right || y < box_top || y > box_bottom) ++outside;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_y = std::min(min_y, y);
            max_y = std::max(max_y, y);
        }
    }

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "P4\n%d %d\n", image_width, image_height);
    for (int y = 0; y < image_height; ++y) {
        unsigned char row[image_width / 8] = {};
        for (int x = 0; x < image_width; ++x)
            if (canvas.at(x, y)) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        std::fwrite(row, 1, sizeof row, out);
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }

    const int total = image_width * image_height;
    std::printf("drawing pixels:    %d of %d (%.2f %%)\n", drawn, total, 100.0 * drawn / total);
    std::printf("background pixels: %d (%.2f %%)\n", total - drawn,
                100.0 * (total - drawn) / total);
    std::printf("drawing bounds:    columns %d to %d, rows %d to %d\n", min_x, max_x, min_y, max_y);
    if (outside > 0) {
        std::fprintf(stderr, "%d drawing pixels lie outside columns %d-%d, rows %d-%d\n", outside,
                     box_left, box_right, box_top, box_bottom);
        return 1;
    }
    return 0;
}
