// The emulator program as a user runs it:
// - 1000 headless ticks, with and without --dump (a PBM and a PNG a tick),
//   at scales 1 and 4: wall time of the whole run;
// - an idle window under a private Xvfb at scales 1 and 4: the share of one
//   core the process uses over 5 s (the cpu_percent counter), with the
//   panel ticking twice a second and nothing typed.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Starts argv with standard input and output on /dev/null; the pid, or -1.
pid_t start(const std::vector<std::string>& args, const std::string& display = "") {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_RDWR);
        for (int fd : {0, 1, 2}) dup2(devnull, fd);
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

int run(const std::vector<std::string>& args) {
    const pid_t pid = start(args);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process's user and system CPU time so far, in seconds.
double cpu_seconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields 14 and 15 come after the name, which is in parentheses.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string scratch_dir() {
    return (std::filesystem::temp_directory_path() /
            ("monopanel-bench-" + std::to_string(getpid())))
        .string();
}

void headless_1000_ticks(benchmark::State& state) {
    const bool dump = state.range(0) != 0;
    const std::string scale = std::to_string(state.range(1));
    const std::string dir = scratch_dir();
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::vector<std::string> args = {EMULATOR_PATH, "--headless", "--ticks",
                                         "1000",        "--scale",    scale};
        if (dump) args.insert(args.end(), {"--dump", dir});
        const auto begin = Clock::now();
        if (run(args) != 0) state.SkipWithError("the emulator failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(headless_1000_ticks)
    ->ArgNames({"dump", "scale"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 4})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A private X server for the window benchmarks, started once.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            for (int fd : {0, 1, 2}) dup2(devnull, fd);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1800x1300x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name = ":" + number;
    }
    ~Xvfb() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string name;

private:
    pid_t pid = -1;
};

void idle_window_cpu(benchmark::State& state) {
    static Xvfb server;
    if (server.name.empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const std::string scale = std::to_string(state.range(0));
    for (auto _ : state) {
        const pid_t pid = start({EMULATOR_PATH, "--scale", scale}, server.name);
        // Past the window's opening, then 5 s of the panel ticking.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double before = cpu_seconds(pid);
        const auto begin = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double used = cpu_seconds(pid) - before;
        const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100.0 * used / wall;
    }
}
BENCHMARK(idle_window_cpu)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
