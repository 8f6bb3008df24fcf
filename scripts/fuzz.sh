#!/usr/bin/env bash
# `make fuzz`: runs each libFuzzer target of a fuzz build for a while, one
# after another, each on its own growing corpus (started from its committed
# seeds) in JOBS processes. Stops at the first target that fails, naming the
# input that made it fail.
#
#   scripts/fuzz.sh BUILD_DIR SECONDS JOBS [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
jobs=$3
shift 3

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in "$build"/tests/fuzz/fuzz_*; do
        [ -x "$f" ] && targets+=("${f##*/fuzz_}")
    done
fi

count=${#targets[@]}
index=0
for name in "${targets[@]}"; do
    index=$((index + 1))
    fuzzer=$build/tests/fuzz/fuzz_$name
    if [ ! -x "$fuzzer" ]; then
        echo "fuzz: there is no target '$name' in $build" >&2
        exit 2
    fi
    corpus=$build/corpus/$name
    artifacts=$build/artifacts/$name
    rm -rf "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    echo "fuzz: $name ($index of $count) for ${seconds}s in $jobs processes; corpus $corpus"
    # libFuzzer prints its progress (inputs run, coverage) as it goes.
    if ! "$fuzzer" -max_total_time="$seconds" -fork="$jobs" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 -close_fd_mask=3 -artifact_prefix="$artifacts/" \
        "$corpus" "tests/fuzz/seeds/$name"; then
        echo "fuzz: $name failed; the inputs that made it fail are in $artifacts" >&2
        exit 1
    fi
done
echo "fuzz: all $count targets ran ${seconds}s without a fault"
