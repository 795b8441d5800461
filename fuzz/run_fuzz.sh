#!/bin/sh
# Runs the progress reader fuzz target for a bounded number of inputs from fresh seeds.
# Usage: run_fuzz.sh FUZZER SEED_WRITER WORK_FOLDER RUNS
set -e
fuzzer=$1; seeds=$2; work=$3; runs=$4
rm -rf "$work"
mkdir -p "$work/seeds" "$work/corpus"
"$seeds" "$work/seeds"
# No single allocation may come near a megabyte: inputs are at most 4 KiB.
exec "$fuzzer" -seed=1 -runs="$runs" -max_len=4096 -malloc_limit_mb=1 -rss_limit_mb=1024 \
    -timeout=10 -max_total_time=120 -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$work/seeds"
