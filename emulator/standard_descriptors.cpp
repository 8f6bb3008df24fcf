/*
 * Fills closed descriptors among 0 to 2 with /dev/null, in ascending order so that open normally
 * returns the very one being checked.
 */
#include "emulator/standard_descriptors.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

void open_missing_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is the closed one.
        const int opened = open("/dev/null", O_RDWR);
        // When opened equals fd it must stay open; closing it would undo the fill.
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}
