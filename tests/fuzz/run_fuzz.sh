#!/bin/sh
# Runs a libFuzzer target for a bounded time from a scratch copy of its seed
# corpus, so that the repository's corpus stays as committed.
# Usage: run_fuzz.sh <fuzzer> <seed corpus> <seconds>
set -eu
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$2/." "$scratch/"
exec "$1" -max_total_time="$3" -timeout=5 -rss_limit_mb=2048 "$scratch"
