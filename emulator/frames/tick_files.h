#ifndef MONOPANEL_EMULATOR_FRAMES_TICK_FILES_H
#define MONOPANEL_EMULATOR_FRAMES_TICK_FILES_H

#include <string>
#include <vector>

namespace monopanel {

// The names of the files a run writes for each tick: tick-0007.pbm,
// tick-0007.png, tick-0007.diff.png (at least four digits; tick 12345 is
// tick-12345.pbm).

// "DIR/tick-0007.pbm" for folder DIR, tick 7 and suffix ".pbm".
std::string tick_file(const std::string& dir, int tick, const char* suffix);

// The tick of a file name made by tick_file with this suffix, or 0 when
// the name is not one of them.
long tick_of_file_name(const std::string& name, const char* suffix);

// The ticks of the files in dir named like tick_file(dir, N, suffix), in
// increasing order; empty when dir cannot be read.
std::vector<long> ticks_in_folder(const std::string& dir, const char* suffix);

// Removes the .pbm and .png tick files an earlier dump left in dir, and
// nothing else. False with the reason when one cannot be removed.
bool remove_dumped_ticks(const std::string& dir, std::string& error);

}  // namespace monopanel

#endif
