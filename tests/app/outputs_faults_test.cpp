// Golden references and recordings as a careless user leaves them: a
// reference that is a device, a FIFO or a huge file, the dump folder given as
// the check folder, a recording over a good one on a full disk, and outputs
// too large to make. Each case runs the emulator headless and names the
// status and a part of what it says.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "emulator/frames/frame_files.h"
#include "temp_dir.h"

namespace {

using test_files::read_file;
using test_files::TempDir;
using test_files::write_file;

struct EmulatorRun {
    int status = -1;  // exit status, or -1 when ended by a signal
    std::string errors;
};

// The emulator headless, in a child of its own: prepare runs in the child
// first (limits, umask), standard input is empty and standard error is kept.
EmulatorRun emulator(
    const TempDir& dir, const std::vector<std::string>& arguments,
    const std::function<void()>& prepare = [] {}) {
    const std::string err = dir.file("stderr");
    const pid_t child = fork();
    if (child == 0) {
        prepare();
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        const int out = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 2);
        std::vector<std::string> words = {EMULATOR_PATH, "--headless"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(&w[0]);
        argv.push_back(nullptr);
        execv(EMULATOR_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EmulatorRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = read_file(err);
    return run;
}

struct OutputCase {
    const char* name;
    // Sets the folder up; returns the emulator's arguments.
    std::function<std::vector<std::string>(const TempDir&)> set_up;
    int status;
    std::string says;
    // What must hold afterwards, if anything.
    std::function<void(const TempDir&)> check = [](const TempDir&) {};
};

// A good reference for tick 1 of the demo, made by a first run.
void dump_first_tick(const TempDir& dir) {
    ASSERT_EQ(emulator(dir, {"--ticks", "1", "--dump", dir.file("golden")}).status, 0);
}

// The same with the glass of an SSD1683 panel, refresh.log included.
void dump_first_glass(const TempDir& dir) {
    ASSERT_EQ(
        emulator(dir, {"--panel", "ssd1683", "--ticks", "1", "--dump", dir.file("golden")}).status,
        0);
}

// A 400 x 300 reference with no pixel set, unlike any frame of the demo.
std::string blank_reference() { return "P4\n400 300\n" + std::string(15000, '\0'); }

void replace(const std::string& path, const std::function<void(const std::string&)>& make) {
    std::filesystem::remove(path);
    make(path);
}

TEST(OutputFaults, ReferencesAndRecordingsFailCleanly) {
    const OutputCase cases[] = {
        {"a reference that is /dev/zero",
         [](const TempDir& dir) {
             dump_first_tick(dir);
             replace(dir.file("golden/tick-0001.pbm"),
                     [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); });
             return std::vector<std::string>{"--ticks", "1", "--check", dir.file("golden")};
         },
         1, "tick-0001.pbm is not a regular file"},
        {"a reference that is a FIFO",
         [](const TempDir& dir) {
             dump_first_tick(dir);
             replace(dir.file("golden/tick-0001.pbm"),
                     [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); });
             return std::vector<std::string>{"--ticks", "1", "--check", dir.file("golden")};
         },
         1, "tick-0001.pbm is not a regular file"},
        // The refresh log's reference, beside the frames' references.
        {"a refresh.log reference that is a FIFO",
         [](const TempDir& dir) {
             dump_first_glass(dir);
             replace(dir.file("golden/refresh.log"),
                     [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); });
             return std::vector<std::string>{"--panel", "ssd1683", "--ticks",
                                             "1",       "--check", dir.file("golden")};
         },
         1, "refresh.log is not a regular file"},
        {"a refresh.log reference that is /dev/zero",
         [](const TempDir& dir) {
             dump_first_glass(dir);
             replace(dir.file("golden/refresh.log"),
                     [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); });
             return std::vector<std::string>{"--panel", "ssd1683", "--ticks",
                                             "1",       "--check", dir.file("golden")};
         },
         1, "refresh.log is not a regular file"},
        // The right frame, followed by 4 GB of nothing.
        {"a huge reference",
         [](const TempDir& dir) {
             dump_first_tick(dir);
             const std::string path = dir.file("golden/tick-0001.pbm");
             EXPECT_EQ(truncate(path.c_str(), 4LL << 30), 0);
             return std::vector<std::string>{"--ticks", "1", "--check", dir.file("golden")};
         },
         1, "tick-0001.pbm is 4294967296 bytes, more than the"},
        // A reference that differs from the frame, spelled two ways.
        {"the dump folder as the check folder",
         [](const TempDir& dir) {
             std::filesystem::create_directory(dir.file("golden"));
             write_file(dir.file("golden/tick-0001.pbm"), blank_reference());
             return std::vector<std::string>{"--ticks", "1",
                                             "--dump",  dir.file("golden"),
                                             "--check", dir.file("golden/../golden/")};
         },
         2, "--dump and --check name the same folder",
         [](const TempDir& dir) {
             // Not overwritten by the frame it is compared with.
             EXPECT_EQ(read_file(dir.file("golden/tick-0001.pbm")), blank_reference());
         }},
        // 16 KB of file at most: the GIF of 40 ticks cannot be finished.
        {"a recording on a full disk",
         [](const TempDir& dir) {
             write_file(dir.file("good.gif"), "a good recording");
             return std::vector<std::string>{"--ticks", "40", "--record", dir.file("good.gif")};
         },
         1, "good.gif",
         [](const TempDir& dir) {
             EXPECT_EQ(read_file(dir.file("good.gif")), "a good recording");
             for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                 EXPECT_EQ(entry.path().filename().string().find("good.gif.partial"),
                           std::string::npos)
                     << "left behind: " << entry.path();
         }},
        {"a recording's mode comes from the umask",
         [](const TempDir& dir) {
             return std::vector<std::string>{"--ticks", "2", "--record", dir.file("new.gif")};
         },
         0, "",
         [](const TempDir& dir) {
             struct stat info {};
             ASSERT_EQ(stat(dir.file("new.gif").c_str(), &info), 0);
             EXPECT_EQ(info.st_mode & 0777, 0640u);
         }},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("outputs");
        const std::vector<std::string> arguments = c.set_up(dir);
        const bool full_disk = std::string(c.name) == "a recording on a full disk";
        const EmulatorRun run = emulator(dir, arguments, [full_disk] {
            umask(027);
            if (full_disk) {
                // A file-size limit stands in for a full disk: writes past
                // it fail as they would on one.
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{16 * 1024, 16 * 1024};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
        EXPECT_EQ(run.status, c.status) << run.errors;
        if (c.says.empty()) {
            EXPECT_EQ(run.errors, "");
        } else {
            EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        }
        c.check(dir);
    }
}

// The same full disk, for real where a small file system can be mounted.
TEST(OutputFaults, ARecordingOnAFullTmpfsKeepsTheOldOne) {
    TempDir dir("outputs");
    const std::string small = dir.file("small");
    std::filesystem::create_directory(small);
    if (geteuid() != 0 || mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here; the file-size limit case stands in";
    struct Unmount {
        std::string path;
        ~Unmount() { umount(path.c_str()); }
    } unmount{small};
    write_file(small + "/good.gif", "a good recording");
    const EmulatorRun run = emulator(dir, {"--ticks", "200", "--record", small + "/good.gif"});
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_EQ(read_file(small + "/good.gif"), "a good recording");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(small),
                            std::filesystem::directory_iterator()),
              1)
        << "the partial recording is removed";
}

// Scaled pictures are measured before anything is made for them.
TEST(OutputFaults, APictureTooLargeIsRefusedBeforeItIsMade) {
    TempDir dir("outputs");
    const int side = 8192;
    const std::vector<uint8_t> bits(static_cast<size_t>(side) * side / 8, 0x5A);
    monopanel::PanelLook look;
    look.scale = 16;
    std::string error;
    EXPECT_FALSE(
        monopanel::write_frame_png(dir.file("big.png"), bits.data(), side, side, look, error));
    EXPECT_EQ(error, "cannot write " + dir.file("big.png") +
                         ": a PNG of 131072 x 131072 pixels (the largest is 16384)");
    EXPECT_FALSE(std::filesystem::exists(dir.file("big.png")));
}

}  // namespace
