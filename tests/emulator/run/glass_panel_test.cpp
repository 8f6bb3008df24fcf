// The refresh-policy warnings of a controller's glass, from streams that
// break the rules, played into the model without a driver.

#include "emulator/run/glass_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/controller_models/panel_stream.h"

namespace monopanel {
namespace {

// Plays stream into a fresh SSD1683 glass, collects tick 1 and returns its
// refresh.log.
std::string log_of(const std::string& stream, GlassLimits limits = {}) {
    GlassPanel glass("ssd1683", limits, false);
    PanelStreamReader reader(glass.model());
    std::string error;
    EXPECT_TRUE(reader.feed(stream.data(), stream.size(), error)) << error;
    glass.collect(1);
    std::string log;
    for (const std::string& line : glass.log()) log += line;
    return log;
}

// Whole-panel RAM window, then a plane of 15000 bytes of one value.
std::string plane(const char* command, const char* byte) {
    std::string text = "C 44\nD 2 0031\nC 45\nD 4 00002B01\nC 4E\nD 1 00\nC 4F\nD 2 0000\n";
    text += std::string("C ") + command + "\n";
    for (int i = 0; i < 300; ++i) {
        text += "D 50 ";
        for (int j = 0; j < 50; ++j) text += byte;
        text += "\n";
    }
    return text;
}

const std::string full_black = plane("24", "00") + "C 22\nD 1 F7\nC 20\n";
const std::string differential = "C 22\nD 1 FF\nC 20\n";

TEST(GlassWarnings, PartialBeforeAnyFullIsAProtocolError) {
    const std::string log = log_of("R\n" + differential);
    EXPECT_NE(log.find("tick 1 partial"), std::string::npos) << log;
    EXPECT_NE(log.find("protocol error: partial refresh before any full one at byte 2 "
                       "(command 0x20)"),
              std::string::npos)
        << log;
}

TEST(GlassWarnings, OldRamUnlikeTheGlassBeforeADifferentialRefresh) {
    // The glass is black; the old RAM still says white (never written).
    const std::string log = log_of("R\n" + full_black + plane("26", "FF") + differential);
    EXPECT_NE(log.find("the old RAM did not hold what the glass showed"), std::string::npos) << log;
}

TEST(GlassWarnings, PanelLeftPoweredAfterARefresh) {
    // 0xF4: the analog stays on; 2 s later the next record arrives.
    const std::string log =
        log_of("R\nT 0\n" + plane("24", "00") + "C 22\nD 1 F4\nC 20\nT 3320\nC 11\nD 1 03\n");
    EXPECT_NE(log.find("the panel stayed powered 2100 ms after its refresh (limit 1000 ms)"),
              std::string::npos)
        << log;
}

TEST(GlassWarnings, TooManyPartialsAndTooLongWithoutAFull) {
    GlassLimits limits;
    limits.partials_in_a_row = 1;
    limits.seconds_without_full = 5;
    const std::string log = log_of(
        "R\nT 0\n" + full_black + "T 3000\n" + differential + "T 10000\n" + differential, limits);
    EXPECT_NE(log.find("2 partial refreshes in a row (limit 1)"), std::string::npos) << log;
    EXPECT_NE(log.find("no full refresh for 9 s (limit 5 s)"), std::string::npos) << log;
    EXPECT_NE(log.find("the refresh took 1200 ms, longer than the tick period of 500 ms"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace monopanel
