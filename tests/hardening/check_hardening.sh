#!/bin/bash
# Checks that a Linux binary is hardened: a position-independent executable,
# with full RELRO (read-only relocations bound at start), the stack
# protector and fortified libc calls.
# Usage: check_hardening.sh <binary>
set -uo pipefail
binary=$1
passed=0
failed=0
check() {  # description, command...
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then
    passed=$((passed + 1)); echo "ok: $what"
  else
    failed=$((failed + 1)); echo "FAIL: $what"
  fi
}
header=$(readelf -h "$binary")
segments=$(readelf -lW "$binary")
dynamic=$(readelf -dW "$binary")
symbols=$(nm -D "$binary")
check "position-independent executable" grep -q 'DYN (Position-Independent Executable' <<<"$header"
check "RELRO segment" grep -q 'GNU_RELRO' <<<"$segments"
check "bound now (full RELRO)" grep -Eq 'FLAGS.*(BIND_NOW|NOW)' <<<"$dynamic"
check "stack protector" grep -q '__stack_chk_fail' <<<"$symbols"
check "fortified libc calls" grep -Eq ' U __[a-z_]+_chk@' <<<"$symbols"
check "no executable stack" bash -c "readelf -lW '$binary' | grep GNU_STACK | grep -vq 'RWE'"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
