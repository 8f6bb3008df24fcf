// Runs the e-paper example's sequence here on the build machine and
// compares the panel stream it sends with the one the firmware sent from the
// emulated board, line by line.
//
//   stream_compare ssd1683|uc8176 TARGET_OUTPUT [HOST_OUTPUT]
//
// Exit status 0 when the two streams are identical. Otherwise it names the
// first line that differs, with the note of the step it belongs to. With
// HOST_OUTPUT it also writes the host's stream there.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "epaper_sequence.h"
#include "panel/ssd1683.h"
#include "panel/uc8176.h"
#include "stream_bus.h"

namespace {

std::string host_stream;

void collect(const char* line) { host_stream += line; }

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: stream_compare ssd1683|uc8176 TARGET_OUTPUT [HOST_OUTPUT]\n";
        return 2;
    }
    const std::string controller = argv[1];
    if (controller != "ssd1683" && controller != "uc8176") {
        std::cerr << "stream_compare: unknown controller \"" << controller << "\"\n";
        return 2;
    }
    std::vector<uint8_t> frame(monopanel::EpaperPanel::frame_bytes);
    std::vector<uint8_t> last(monopanel::EpaperPanel::frame_bytes);
    const bool ssd = controller == "ssd1683";
    StreamBus bus(collect, ssd);
    monopanel::Ssd1683Panel ssd_panel(bus, last.data());
    monopanel::Uc8176Panel uc_panel(bus, last.data());
    monopanel::EpaperPanel& panel =
        ssd ? static_cast<monopanel::EpaperPanel&>(ssd_panel) : uc_panel;
    if (!run_epaper_sequence(panel, bus, frame.data())) {
        std::cerr << "stream_compare: the sequence failed on the host:\n" << host_stream;
        return 1;
    }
    if (argc == 4) std::ofstream(argv[3]) << host_stream;

    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << "stream_compare: cannot read " << argv[2] << "\n";
        return 2;
    }
    std::stringstream target;
    target << in.rdbuf();
    const std::vector<std::string> expected = lines_of(host_stream),
                                   actual = lines_of(target.str());
    std::string step = "(before the first note)";
    for (std::size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
        const std::string* host = i < expected.size() ? &expected[i] : nullptr;
        const std::string* board = i < actual.size() ? &actual[i] : nullptr;
        if (host && board && *host == *board) {
            if (host->rfind("# ", 0) == 0) step = host->substr(2);
            continue;
        }
        std::cout << controller << ": the streams differ at line " << i + 1 << ", in \"" << step
                  << "\"\n  host:   " << (host ? *host : "(the stream has ended)")
                  << "\n  target: " << (board ? *board : "(the stream has ended)") << "\n";
        return 1;
    }
    std::cout << controller << ": " << expected.size() << " lines, identical\n";
    return 0;
}
