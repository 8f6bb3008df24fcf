/*
 * Builds the names of per-tick files and recognises them again in a folder. Cleaning up rests on
 * that round trip: a name is accepted only if formatting its tick gives the same digits, so the
 * path rebuilt for removal is the file that was found.
 */
#include "emulator/frames/tick_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace monopanel {

std::string tick_file(const std::string& dir, int tick, const char* suffix) {
    char name[32];
    std::snprintf(name, sizeof name, "tick-%04d%s", tick, suffix);
    return dir + "/" + name;
}

long tick_of_file_name(const std::string& name, const char* suffix) {
    const size_t prefix = std::strlen("tick-");
    const size_t suffix_size = std::strlen(suffix);
    if (name.size() < prefix + 4 + suffix_size || name.compare(0, prefix, "tick-") != 0 ||
        name.compare(name.size() - suffix_size, suffix_size, suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix, name.size() - prefix - suffix_size);
    // Nine digits at most keep the value within a 32-bit long, so stol cannot throw, and within
    // the int that tick_file takes.
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const long tick = std::stol(digits);
    // Only the one spelling tick_file gives: tick-0007, not tick-007 or tick-00007.
    char expected[32];
    std::snprintf(expected, sizeof expected, "%04ld", tick);
    // Tick 0 is refused as well, since 0 is the answer for a foreign name.
    return tick > 0 && digits == expected ? tick : 0;
}

std::vector<long> ticks_in_folder(const std::string& dir, const char* suffix) {
    std::vector<long> ticks;
    std::error_code ec;
    // The error_code forms do not throw for folder errors; a failure part way ends the loop with
    // the ticks found so far.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const long tick = tick_of_file_name(it->path().filename().string(), suffix);
        if (tick > 0) ticks.push_back(tick);
    }
    std::sort(ticks.begin(), ticks.end());
    return ticks;
}

bool remove_dumped_ticks(const std::string& dir, std::string& error) {
    // tick-0007.diff.png also ends in ".png", but "0007.diff" is not all digits, so it is not
    // matched.
    for (const char* suffix : {".pbm", ".png"}) {
        for (long tick : ticks_in_folder(dir, suffix)) {
            const std::string path = tick_file(dir, static_cast<int>(tick), suffix);
            std::error_code ec;
            // A file that has vanished since the listing is not an error here.
            std::filesystem::remove(path, ec);
            if (ec) {
                error = "cannot remove " + path + " of an earlier dump: " + ec.message();
                return false;
            }
        }
    }
    return true;
}

}  // namespace monopanel
