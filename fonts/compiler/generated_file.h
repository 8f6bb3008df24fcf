#ifndef MONOPANEL_GENERATED_FILE_H
#define MONOPANEL_GENERATED_FILE_H

// Writing a build-time generator's output so that a build never takes a
// broken file for an up-to-date one. Shared by the font compiler and the PBM
// embedder; host programs only, never part of the library.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

// The last part of a path, for the line that names a generated file's source.
inline std::string file_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Replaces `path` with `contents`. The text goes to a temporary file in the
// same folder, which is renamed over `path` only once every byte has been
// written and flushed without error, so a full disk or a failed run leaves
// the old file (or none), never a short one. A file that already holds the
// same text is left alone, so nothing that depends on it is rebuilt for
// nothing. On failure returns false with the reason in `error`.
inline bool write_generated_file(const std::string& path, const std::string& contents,
                                 std::string& error) {
    const auto fail = [&](const std::string& what, const std::string& file) {
        error = file + ": error: cannot " + what + ": " + std::strerror(errno);
        return false;
    };
    // Writes everything and flushes it; false with errno set on any failure.
    const auto write_all = [&](std::FILE* file) {
        return std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() &&
               std::fflush(file) == 0;
    };

    struct stat info;
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        // A device or a pipe (such as /dev/stdout) cannot be replaced by
        // renaming; it is written in place, still reporting every error.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) return fail("write", path);
        const bool written = write_all(file);
        const int saved = errno;
        if (std::fclose(file) != 0 || !written) {
            if (!written) errno = saved;
            return fail("write", path);
        }
        return true;
    }
    if (exists) {
        std::ifstream old(path, std::ios::binary);
        std::ostringstream existing;
        if (old && (existing << old.rdbuf()) && existing.str() == contents) return true;
    }

    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) return fail("create a file beside", path);
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        const int saved = errno;
        close(fd);
        std::remove(temporary.c_str());
        errno = saved;
        return fail("write", temporary);
    }
    const bool written = write_all(file) && fsync(fd) == 0;
    const int saved = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        if (!written) errno = saved;
        std::remove(temporary.c_str());
        return fail("write", path);
    }
    // mkstemp makes the file private to its owner; an output is an ordinary
    // file like any other the build writes.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temporary.c_str(), 0666 & ~mask);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int saved_rename = errno;
        std::remove(temporary.c_str());
        errno = saved_rename;
        return fail("replace", path);
    }
    return true;
}

#endif
