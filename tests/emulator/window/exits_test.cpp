// Every way out of a run in the window gives the terminal back as it was: a
// normal end, an exception from the screen (passed on to main, with the
// signal handlers gone), exit() from the screen, a signal that ends the
// program, and the windowing library failing to reach the display after the
// probe did.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "host_process.h"
#include "temp_dir.h"
#include "termios_compare.h"

namespace {

#ifdef MONOPANEL_SANITIZED
constexpr bool sanitized = true;  // the sanitizers reserve more memory than any limit
#else
constexpr bool sanitized = false;
#endif

struct ExitCase {
    const char* name;
    std::vector<std::string> arguments;  // after the program's path
    bool fail_display;                   // the first XOpenDisplay of the program fails
    int exit_status;                     // -1: ended by signal instead
    int signal;
    const char* out;  // standard output, whole
    const char* err;  // a part of the one line on standard error; null: not checked
};

TEST(WaysOut, EachGivesTheTerminalBack) {
    const int rt = SIGRTMIN + 3;
    const ExitCase cases[] = {
        {"normal end", {"return", "--ticks", "1"}, false, 0, 0, "", nullptr},
        {"exception",
         {"throw"},
         false,
         3,
         0,
         "caught \"compose failed\"; 0 handlers left\n",
         nullptr},
        {"exit()", {"exit"}, false, 7, 0, "", nullptr},
        {"SIGUSR1", {"raise-" + std::to_string(SIGUSR1)}, false, -1, SIGUSR1, "", nullptr},
        {"SIGALRM", {"raise-" + std::to_string(SIGALRM)}, false, -1, SIGALRM, "", nullptr},
        {"SIGRTMIN+3", {"raise-" + std::to_string(rt)}, false, -1, rt, "", nullptr},
        // Measured before anything of that size is made (4.3 GB of pixels).
        {"a window too large",
         {"big", "--scale", "4"},
         false,
         1,
         0,
         "",
         "exit_screen: cannot show a window of 32768 x 32768 pixels (the largest is "},
        {"display refused",
         {"return", "--ticks", "1"},
         true,
         1,
         0,
         "",
         "\" refused the connection\n"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualDisplay server;
        ASSERT_TRUE(server.display) << "Xvfb did not start";
        // Started through a shell on the terminal that notes `stty -g`
        // first, and, for a window too large, leaves room for the program
        // but not for 4.3 GB of pixels made before the size is checked.
        const test_files::TempDir dir("ways_out");
        const std::string before = dir.file("stty-before");
        std::vector<std::string> argv = {
            "/bin/sh", "-c",
            "stty -g > \"$STTY_BEFORE\" && if [ -n \"$MEMORY_LIMIT\" ]; then ulimit -v "
            "\"$MEMORY_LIMIT\"; fi && exec \"$0\" \"$@\"",
            EXIT_SCREEN_PATH};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        Launch launch(server.name.c_str(), argv);
        launch.environment.push_back({"STTY_BEFORE", before});
        if (c.arguments.front() == "big" && !sanitized)
            launch.environment.push_back({"MEMORY_LIMIT", "3000000"});
        if (c.fail_display) {
            launch.environment.push_back({"LD_PRELOAD", FAIL_DISPLAY_ONCE_PATH});
            // A sanitizer runtime would refuse to come after the preloaded
            // library.
            const char* asan = std::getenv("ASAN_OPTIONS");
            launch.environment.push_back(
                {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"});
        }
        TerminalProcess program(launch);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(program.wait_for_exit()) << "still running";
        if (c.exit_status >= 0) {
            EXPECT_EQ(describe_status(program.status),
                      "exit status " + std::to_string(c.exit_status))
                << program.err();
        } else {
            EXPECT_TRUE(WIFSIGNALED(program.status) && WTERMSIG(program.status) == c.signal)
                << describe_status(program.status);
        }
        EXPECT_EQ(program.out(), c.out);
        // Otherwise the windowing library may have its say about the
        // virtual display.
        if (c.err != nullptr) {
            const std::string& err = program.err();
            EXPECT_NE(err.find(c.err), std::string::npos) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        }
        EXPECT_TRUE(same_settings(program.settings(), program.initial));
        EXPECT_EQ(stty_of(program.terminal_name()), test_files::read_file(before));
    }
}

}  // namespace
