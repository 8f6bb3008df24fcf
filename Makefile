# Front door: `make run` opens the emulator, `make test` runs every test.
# Both install whatever Debian packages are missing first.

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
CLANG_BUILD ?= build-clang
ARM_BUILD ?= build-arm
BENCH_ARM_BUILD ?= build-bench-arm
FUZZ_BUILD ?= build-fuzz
# How long `make fuzz` runs each target, in seconds; FUZZ_TARGETS picks some.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

EMULATOR := $(BUILD)/app/emulator

.PHONY: all deps configure build run test test-fast test-sanitize test-clang test-format test-firmware \
	test-fuzz fuzz fuzz-build firmware format bench bench-firmware docs clean

all: build

deps:
	@bash scripts/setup.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the emulator and what it links, so the window opens without waiting
# for the tests and tools to compile.
run: configure
	cmake --build $(BUILD) --target emulator -j $(JOBS)
	$(EMULATOR)

# The suite once in the normal build, then once more under AddressSanitizer
# and UndefinedBehaviorSanitizer, where any report fails the run, then the
# library's part of it compiled by Clang, then each fuzz target briefly on its
# seeds, then the check that every source is formatted.
test: test-fast test-sanitize test-clang test-fuzz test-format

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMONOPANEL_SANITIZE=ON \
	    -DMONOPANEL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The library, the fonts and their tests compiled by Clang, which finds faults
# and non-standard code that GCC lets through. The host is left out to keep
# it cheap, and so are the firmware checks, whose cross compiler is the same
# in every build.
test-clang: deps
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DMONOPANEL_BUILD_APP=OFF -DMONOPANEL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	ctest --test-dir $(CLANG_BUILD) --output-on-failure -j $(JOBS) -E '^firmware_'

# The libFuzzer targets of tests/fuzz, built by Clang with AddressSanitizer
# and UndefinedBehaviorSanitizer.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DMONOPANEL_FUZZ=ON -DMONOPANEL_SANITIZE=ON -DMONOPANEL_BUILD_TESTS=OFF \
	    -DMONOPANEL_BUILD_BENCH=OFF -DMONOPANEL_BUILD_TOOLS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)

# Each target on a copy of its committed seeds for a fixed number of inputs.
test-fuzz: fuzz-build
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS) -L '^fuzz$$'

# Each target (or those of FUZZ_TARGETS) for FUZZ_SECONDS in JOBS processes,
# keeping what it finds in $(FUZZ_BUILD)/corpus/NAME; a crash stops with its
# input saved.
fuzz: fuzz-build
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS) $(FUZZ_TARGETS)

# Fails on any C++ file that clang-format would change; `make format` changes them.
test-format: deps
	bash scripts/format.sh

format: deps
	bash scripts/format.sh --fix

# The firmware checks alone: the cross build, the frames from QEMU compared
# with the host's, and the size checks. `make test` runs them too.
test-firmware: build
	ctest --test-dir $(BUILD) --output-on-failure -R '^firmware_'

# The library and the firmware example cross-built for a Cortex-M4.
firmware: deps
	cmake -S . -B $(ARM_BUILD) --toolchain cmake/arm-none-eabi-cortex-m4.cmake \
	    -DCMAKE_BUILD_TYPE=MinSizeRel $(CMAKE_FLAGS)
	cmake --build $(ARM_BUILD) -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMONOPANEL_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/*/*_bench; do if [ -x "$$b" ]; then "$$b" || exit 1; fi; done

# The target benchmark: the library cross-built for the Cortex-M4 (-Os), run
# on QEMU's MPS2 AN386 board counting instructions, and each call's flash.
bench-firmware: deps
	cmake -S . -B $(BENCH_ARM_BUILD) --toolchain cmake/arm-none-eabi-cortex-m4.cmake \
	    -DCMAKE_BUILD_TYPE=MinSizeRel $(CMAKE_FLAGS)
	cmake --build $(BENCH_ARM_BUILD) -j $(JOBS)
	cmake -DQEMU=qemu-system-arm -DSIZE=arm-none-eabi-size -DIMAGES=$(BENCH_ARM_BUILD)/bench/firmware \
	    -DTABLE=$(BENCH_ARM_BUILD)/firmware_bench.md -P bench/firmware/run_bench.cmake

# Regenerates the images under docs/ that the README shows.
docs: build
	cmake --build $(BUILD) --target docs

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) $(CLANG_BUILD) $(ARM_BUILD) $(BENCH_ARM_BUILD) \
	    $(FUZZ_BUILD)
