#!/bin/sh
# Runs one fuzz target from its seeds.
# Usage: run_fuzz.sh FUZZER LIMIT WORK MAX_LEN DICT OPTION [SEED_FOLDER...]
#   LIMIT   runs=N: N inputs from a fresh corpus (the tests); seconds=S: S seconds that
#           grow the corpus kept in WORK (make fuzz)
#   DICT    a libFuzzer dictionary, or - for none
#   OPTION  one more libFuzzer option, or - for none
# Exits non-zero on a finding, whose input is kept in WORK as crash-*, leak-*, timeout-*
# or oom-*.
set -e
fuzzer=$1; limit=$2; work=$3; max_len=$4; dict=$5; option=$6
shift 6
case "$limit" in
    runs=*) rm -rf "$work"; set -- -runs="${limit#runs=}" "$@" ;;
    seconds=*) set -- -max_total_time="${limit#seconds=}" "$@" ;;
    *) echo "run_fuzz.sh: LIMIT is runs=N or seconds=S, not '$limit'" >&2; exit 2 ;;
esac
mkdir -p "$work/corpus"
dict_option=""
[ "$dict" != "-" ] && dict_option="-dict=$dict"
[ "$option" = "-" ] && option=""
# The first folder is the one libFuzzer adds new inputs to; the seeds are only read.
limit_option=$1; shift
exec "$fuzzer" -seed=1 "$limit_option" -max_len="$max_len" $dict_option $option -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$@"
