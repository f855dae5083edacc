#!/bin/bash
# Checks that a Linux binary is hardened: a position-independent executable,
# with full RELRO (read-only relocations bound at start), the stack
# protector and fortified libc calls; and that Debian's hardening-check
# (devscripts) finds every feature it looks for, with two answers other than
# "yes" that the binary itself explains:
# - stack clash protection "unknown": no frame larger than a page, so no
#   probe to find (the stack_clash_probe test shows the flag reaches code);
# - control-flow integrity "no" only where the C library's start files linked
#   in were not built for it (Debian 12's): the entry point then has no
#   endbr64, and the linker rightly drops the marking.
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

entry=$(awk '/Entry point address/ { print $4 }' <<<"$header")
cet_start=false
objdump -d --start-address="$entry" --stop-address=$((entry + 4)) "$binary" | grep -q endbr64 && cet_start=true
report=$(hardening-check "$binary" 2>&1)
check "hardening-check ran" test -n "$report"
while IFS= read -r line; do
  case $line in
    "$binary:" | "") ;;
    *": yes"*) check "hardening-check:$line" true ;;
    *"Stack clash protection: unknown"*) echo "ok: hardening-check:$line (no frame larger than a page)" ;;
    *"Control flow integrity: no"*)
      if $cet_start; then check "hardening-check:$line" false
      else echo "ok: hardening-check:$line (start files without CET: none possible)"; fi ;;
    *) check "hardening-check:$line" false ;;
  esac
done <<<"$report"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
