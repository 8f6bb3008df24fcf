// Typical calls of each primitive on the 400 x 300 display, each timed three
// ways in one run: the shipping renderer, the pixel-by-pixel reference, and a
// memset of as many bytes as the call covers (for invert_buffer a byte-wise
// NOT of the buffer instead). The table at the end gives the ratios; each time
// is the median of several repetitions, which keeps the ratios steady on a
// busy machine.
#include "renderer/low_level_render.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "dashboard_scene.h"
#include "fonts/fonts.h"
#include "reference_renderer.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kBytes = kWidth * kHeight / 8;

// The same call for either renderer.
struct Case {
    std::string name;
    std::function<void(LowLevelRenderer&)> fast;
    std::function<void(ReferenceRenderer&)> reference;
    bool invert_baseline = false;  // compare with a byte-wise NOT, not memset
    bool whole_buffer = false;     // covers every byte, whatever it draws
    int rotation = 0;              // the shipping renderer's; the reference draws upright
};

// Stores one generic lambda twice: converting it to each std::function type instantiates its auto&
// body for that renderer. A case built here can therefore only make calls that both renderers
// accept with the same arguments. The remaining fields keep their defaults until the caller
// changes them.
template <typename Draw>
Case make_case(std::string name, Draw draw) {
    return Case{std::move(name), draw, draw};
}

const std::vector<std::pair<int, int>> kOctagon = {{200, 10},  {330, 60}, {390, 150}, {330, 240},
                                                   {200, 290}, {70, 240}, {10, 150},  {70, 60}};

// Built once, on the first call and from a fixed seed, so both renderers draw the same bytes in
// every run. That first call comes from covered_bytes while main registers the cases, which keeps
// the generation out of the timed loops.
const std::vector<uint8_t>& picture() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(kBytes);
        std::mt19937 rng(1);
        for (auto& v : b) v = static_cast<uint8_t>(rng());
        return b;
    }();
    return bytes;
}

// Builds the list in the order in which main registers and prints it. Each timed run gets a fresh
// renderer, so a case must set the state it needs inside its lambda: the text cases select their
// font there, and that call is timed with the drawing.
std::vector<Case> cases() {
    std::vector<Case> c;
    Case clear = make_case("clear_buffer", [](auto& r) { r.clear_buffer(); });
    // Counting non-zero bytes says nothing about a call that clears, so the flag makes the
    // baseline a memset of all 15000 bytes.
    clear.whole_buffer = true;
    c.push_back(clear);
    Case invert = make_case("invert_buffer", [](auto& r) { r.invert_buffer(); });
    invert.whole_buffer = true;
    invert.invert_baseline = true;
    c.push_back(invert);
    c.push_back(make_case("filled rectangle 400x300",
                          [](auto& r) { r.draw_filled_rectangle(0, 0, 400, 300, true); }));
    c.push_back(
        make_case("rectangle 400x300", [](auto& r) { r.draw_rectangle(0, 0, 400, 300, true); }));
    c.push_back(make_case("rounded rectangle",
                          [](auto& r) { r.draw_rounded_rectangle(20, 20, 360, 260, 40, true); }));
    c.push_back(
        make_case("horizontal line 400", [](auto& r) { r.draw_line(0, 150, 399, 150, true); }));
    c.push_back(
        make_case("vertical line 300", [](auto& r) { r.draw_line(200, 0, 200, 299, true); }));
    c.push_back(
        make_case("line (0,0)-(399,299)", [](auto& r) { r.draw_line(0, 0, 399, 299, true); }));
    c.push_back(make_case("circle r100", [](auto& r) { r.draw_circle(200, 150, 100, true); }));
    c.push_back(make_case("filled circle r100",
                          [](auto& r) { r.draw_filled_circle(200, 150, 100, true); }));
    c.push_back(
        make_case("ellipse 100x50", [](auto& r) { r.draw_ellipse(200, 150, 100, 50, true); }));
    c.push_back(make_case("filled ellipse 100x50",
                          [](auto& r) { r.draw_filled_ellipse(200, 150, 100, 50, true); }));
    c.push_back(
        make_case("arc r100 0-270", [](auto& r) { r.draw_arc(200, 150, 100, 0, 270, true); }));
    c.push_back(
        make_case("triangle", [](auto& r) { r.draw_triangle(10, 10, 390, 150, 50, 290, true); }));
    c.push_back(make_case("filled triangle", [](auto& r) {
        r.draw_filled_triangle(10, 10, 390, 150, 50, 290, true);
    }));
    c.push_back(make_case("octagon", [](auto& r) { r.draw_polygon(kOctagon, true); }));
    c.push_back(
        make_case("filled octagon", [](auto& r) { r.draw_filled_polygon(kOctagon, true); }));
    c.push_back(make_case("bitmap 400x300", [](auto& r) {
        r.draw_bitmap(picture().data(), 0, 0, kWidth, kHeight, true);
    }));
    // Column 37 is 4 x 8 + 5, so the picture's bytes land 5 bits into the buffer's bytes, unlike
    // the full-size bitmap at column 0.
    c.push_back(make_case("bitmap 64x64 at (37,51)",
                          [](auto& r) { r.draw_bitmap(picture().data(), 37, 51, 64, 64, false); }));
    c.push_back(make_case("text scale 1", [](auto& r) {
        r.set_font(&font_acme_5_outlines_obj);
        r.draw_string_scaled(10, 10, "Drawing Demo: the quick brown fox", 1, 1);
    }));
    c.push_back(make_case("text scale 2", [](auto& r) {
        r.set_font(&font_acme_5_outlines_obj);
        r.draw_string_scaled(10, 10, "Drawing Demo: the quick brown", 2, 1);
    }));
    c.push_back(make_case("filled rounded rectangle", [](auto& r) {
        r.draw_filled_rounded_rectangle(20, 20, 360, 260, 40, true);
    }));
    c.push_back(
        make_case("thick line w5", [](auto& r) { r.draw_thick_line(10, 10, 390, 290, 5, true); }));
    c.push_back(make_case("thick rectangle t6",
                          [](auto& r) { r.draw_thick_rectangle(0, 0, 400, 300, 6, true); }));
    c.push_back(make_case("ring r100 t10", [](auto& r) { r.draw_ring(200, 150, 100, 10, true); }));
    c.push_back(make_case("thick arc r100 t10 0-270",
                          [](auto& r) { r.draw_thick_arc(200, 150, 100, 10, 0, 270, true); }));
    c.push_back(
        make_case("invert_rectangle 400x300", [](auto& r) { r.invert_rectangle(0, 0, 400, 300); }));
    // Turned sideways, where a row of the view is a column of the buffer: the
    // same drawing on the 300 x 400 view.
    auto turned = [](Case t) {
        // The suffix keeps names unique where an upright case has the same one: "filled circle
        // r100" becomes "filled circle r100 @90". With equal names, one time would overwrite the
        // other in the reporter's map.
        t.name += " @90";
        t.rotation = 90;
        return t;
    };
    c.push_back(turned(make_case("filled rectangle 300x400",
                                 [](auto& r) { r.draw_filled_rectangle(0, 0, 300, 400, true); })));
    c.push_back(turned(
        make_case("horizontal line 300", [](auto& r) { r.draw_line(0, 200, 299, 200, true); })));
    c.push_back(turned(
        make_case("vertical line 400", [](auto& r) { r.draw_line(150, 0, 150, 399, true); })));
    c.push_back(turned(make_case("filled circle r100",
                                 [](auto& r) { r.draw_filled_circle(150, 200, 100, true); })));
    c.push_back(turned(make_case("bitmap 300x400", [](auto& r) {
        r.draw_bitmap(picture().data(), 0, 0, kHeight, kWidth, true);
    })));
    c.push_back(turned(make_case("text scale 1", [](auto& r) {
        r.set_font(&font_acme_5_outlines_obj);
        r.draw_string_scaled(10, 10, "Drawing Demo: the quick", 1, 1);
    })));
    c.push_back(turned(make_case("text scale 2", [](auto& r) {
        r.set_font(&font_acme_5_outlines_obj);
        r.draw_string_scaled(10, 10, "Drawing Demo: the", 2, 1);
    })));
    Case upside_down = make_case("bitmap 400x300 @180", [](auto& r) {
        r.draw_bitmap(picture().data(), 0, 0, kWidth, kHeight, true);
    });
    upside_down.rotation = 180;
    c.push_back(upside_down);
    // draw_dashboard takes only the shipping renderer, so the reference is an empty function: its
    // time and the ref/ship figure in this row say nothing about drawing.
    Case dashboard{"dashboard frame",
                   [](LowLevelRenderer& r) { monopanel::bench::draw_dashboard(r); },
                   [](ReferenceRenderer&) {}};
    // The scene clears the buffer first, so it also writes bytes that hold no ink in the end,
    // which a count would miss.
    dashboard.whole_buffer = true;
    c.push_back(dashboard);
    return c;
}

// Bytes holding at least one pixel that the call sets on a clear display.
size_t covered_bytes(const Case& c) {
    if (c.whole_buffer) return kBytes;
    std::vector<uint8_t> buffer(kBytes, 0);
    LowLevelRenderer r(buffer.data(), kWidth, kHeight);
    r.set_rotation(c.rotation);
    c.fast(r);
    size_t n = 0;
    // Counts bytes, not pixels, in the buffer's own layout: the 400-pixel horizontal line fills 50
    // bytes, while the 300-pixel vertical one touches 300, one in each row. Turned by 90 degrees,
    // a horizontal line of 300 pixels is a column of the buffer and counts 300 too.
    for (const uint8_t b : buffer) n += b != 0;
    return n;
}

// The buffer is zeroed once, not per iteration, so from the second iteration on a case draws over
// its own result, and invert_buffer flips the frame back and forth. Setting up the renderer and
// its rotation stays outside the timed loop.
template <typename Renderer, typename Draw>
void time_draw(benchmark::State& state, const Draw& draw, int rotation) {
    std::vector<uint8_t> buffer(kBytes, 0);
    // The reference draws upright, on a buffer of the view's size.
    const bool sideways = rotation % 180 != 0;
    // At 90 degrees the shipping renderer keeps its 400 x 300 buffer and turns the view, while the
    // reference is built as 300 x 400, so the same coordinates suit both. For a half turn 180 %
    // 180 is 0 and nothing is swapped.
    Renderer r(buffer.data(),
               sideways && !std::is_same_v<Renderer, LowLevelRenderer> ? kHeight : kWidth,
               sideways && !std::is_same_v<Renderer, LowLevelRenderer> ? kWidth : kHeight);
    if constexpr (std::is_same_v<Renderer, LowLevelRenderer>) r.set_rotation(rotation);
    for (auto _ : state) {
        draw(r);
        // These two make the compiler assume that the frame is read after each draw; otherwise it
        // could drop or merge the writes being timed.
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}

// Writes the bytes as one block from the start of the buffer, even where the drawing scatters
// them, so the baseline matches a call in amount but not in access pattern.
void time_baseline(benchmark::State& state, size_t bytes, bool invert) {
    std::vector<uint8_t> buffer(kBytes, 0);
    for (auto _ : state) {
        uint8_t* p = buffer.data();
        benchmark::DoNotOptimize(p);
        if (invert) {
            for (size_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(~p[i]);
        } else {
            std::memset(p, 0xFF, bytes);
        }
        benchmark::ClobberMemory();
    }
}

// Keeps each benchmark's median time for the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions the library also reports a mean, a deviation and the like, which are
    // skipped here. Single runs pass the test: with one repetition there is no median and the run
    // itself is kept.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            // This is the name as registered, without suffixes such as the repetition count, so it
            // equals the case name plus "/shipping" that the table looks up.
            std::string name = run.run_name.function_name;
            times[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Case> all = cases();
    for (const Case& c : all) {
        const size_t bytes = covered_bytes(c);
        benchmark::RegisterBenchmark((c.name + "/shipping").c_str(), [c](benchmark::State& s) {
            time_draw<LowLevelRenderer>(s, c.fast, c.rotation);
        });
        benchmark::RegisterBenchmark((c.name + "/reference").c_str(), [c](benchmark::State& s) {
            time_draw<ReferenceRenderer>(s, c.reference, c.rotation);
        });
        benchmark::RegisterBenchmark(
            (c.name + "/" + (c.invert_baseline ? "not" : "memset")).c_str(),
            [bytes, c](benchmark::State& s) { time_baseline(s, bytes, c.invert_baseline); });
    }
    // Steady medians by default; flags given on the command line still win.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string min_time = "--benchmark_min_time=0.05";
    // The defaults go after the program name and before the user's flags, because a later flag
    // replaces an earlier one. args holds pointers into the three strings, so they must stay alive
    // and unchanged through Initialize.
    args.insert(args.begin() + 1, {reps.data(), aggregates.data(), min_time.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-32s %12s %12s %12s %10s %10s %8s\n", "call", "shipping ns", "reference ns",
                "memset ns", "ref/ship", "ship/mem", "bytes");
    for (const Case& c : all) {
        const auto find = [&](const std::string& suffix) {
            const auto it = reporter.times.find(c.name + "/" + suffix);
            return it == reporter.times.end() ? 0.0 : it->second;
        };
        const double shipping = find("shipping");
        const double reference = find("reference");
        const double baseline = find(c.invert_baseline ? "not" : "memset");
        if (shipping <= 0.0) continue;  // filtered out
        // The check above leaves only shipping times over zero to divide by. With 200 ns shipping,
        // 5000 ns reference and 100 ns baseline, the ratios print as 25.0 and 2.00. For
        // invert_buffer the memset column holds the time of the NOT loop.
        std::printf("%-32s %12.1f %12.1f %12.1f %10.1f %10.2f %8zu\n", c.name.c_str(), shipping,
                    reference, baseline, reference / shipping,
                    baseline > 0 ? shipping / baseline : 0.0, covered_bytes(c));
    }
    benchmark::Shutdown();
    return 0;
}
