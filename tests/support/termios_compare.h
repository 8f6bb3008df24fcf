#ifndef MONOPANEL_TESTS_APP_TERMIOS_COMPARE_H
#define MONOPANEL_TESTS_APP_TERMIOS_COMPARE_H

#include <gtest/gtest.h>

#include <termios.h>

#include <cstdio>
#include <cstring>
#include <string>

// Every setting a program can change, compared field by field (the record
// may hold padding).
inline ::testing::AssertionResult same_settings(const termios& a, const termios& b) {
    if (a.c_iflag != b.c_iflag) return ::testing::AssertionFailure() << "c_iflag differs";
    if (a.c_oflag != b.c_oflag) return ::testing::AssertionFailure() << "c_oflag differs";
    if (a.c_cflag != b.c_cflag) return ::testing::AssertionFailure() << "c_cflag differs";
    if (a.c_lflag != b.c_lflag)
        return ::testing::AssertionFailure()
               << "c_lflag differs: " << std::hex << a.c_lflag << " vs " << b.c_lflag;
    if (std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) != 0)
        return ::testing::AssertionFailure() << "c_cc differs";
    if (cfgetispeed(&a) != cfgetispeed(&b) || cfgetospeed(&a) != cfgetospeed(&b))
        return ::testing::AssertionFailure() << "speeds differ";
    return ::testing::AssertionSuccess();
}

// The settings the emulator runs a terminal with that had these before:
// canonical input and echo off, nothing else changed.
inline termios emulator_mode(const termios& before) {
    termios mode = before;
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    return mode;
}

// What `stty -g` says of a terminal, by its name: the settings as the shell
// sees them.
inline std::string stty_of(const char* terminal) {
    const std::string command = std::string("stty -g < ") + terminal;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return "";
    char line[512] = {};
    if (std::fgets(line, sizeof line, out) == nullptr) line[0] = '\0';
    pclose(out);
    return line;
}

#endif
