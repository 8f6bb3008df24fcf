#ifndef MONOPANEL_EMULATOR_STANDARD_DESCRIPTORS_H
#define MONOPANEL_EMULATOR_STANDARD_DESCRIPTORS_H

// Opens /dev/null on each of standard input, output and error that is
// closed, so that the next file opened (the display connection, say) never
// becomes one of them. To be called before anything else opens a file.
void open_missing_standard_descriptors();

#endif
