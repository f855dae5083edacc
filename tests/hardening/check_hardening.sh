#!/bin/bash
# Checks that a Linux binary is hardened: a position-independent executable,
# with full RELRO (read-only relocations bound at start), the stack
# protector, fortified libc calls and, on x86, code built for control-flow
# protection (CET); and that Debian's hardening-check
# (devscripts) finds every feature it looks for, with two answers other than
# "yes" that the binary itself explains:
# - stack clash protection "unknown": the program never grows its stack by a
#   size known only at run time, so there is no probe loop to find (the
#   stack_clash_probe test shows that the flag reaches the code);
# - control-flow integrity (x86's CET) "no" only where the C library's start
#   files linked in were not built for it (Debian 12's and 13's): the entry
#   point then has no endbr64, and the linker rightly leaves the program
#   unmarked;
# and "no" for a feature of another processor (branch protection is
# AArch64's BTI and PAC).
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

# On x86 the program's own code is built for control-flow protection (CET):
# main, whose address the start code hands to the C library, begins with
# endbr64, whatever the start files linked in are built for.
entry=$(awk '/Entry point address/ { print $4 }' <<<"$header")
first() {  # the instruction at an address
  objdump -d --start-address="$(($1))" --stop-address=$(($1 + 4)) "$binary" | tail -n 1
}
machine=$(awk -F: '/Machine:/ { sub(/^ +/, "", $2); print $2 }' <<<"$header")
x86=false
[[ $machine == *X86-64* || $machine == *80386* ]] && x86=true
cet_start=false
if $x86; then
  first "$entry" | grep -q endbr64 && cet_start=true
  main=$(objdump -d --start-address="$entry" --stop-address=$((entry + 64)) "$binary" |
    grep -m1 -oP 'lea .*,%[re]di\s+# \K[0-9a-f]+')
  main_cet=false
  [ -n "$main" ] && first "0x$main" | grep -q endbr64 && main_cet=true
  check "control-flow protection compiled in (main begins with endbr64)" "$main_cet"
fi
report=$(hardening-check "$binary" 2>&1)
check "hardening-check ran" test -n "$report"
while IFS= read -r line; do
  case $line in
    "$binary:" | "") ;;
    *": yes"*) check "hardening-check:$line" true ;;
    *"Stack clash protection: unknown"*) echo "ok: hardening-check:$line (no stack of a run-time size)" ;;
    *"Control flow integrity: no"*)
      if ! $x86; then echo "ok: hardening-check:$line (an x86 feature; this is $machine)"
      elif $cet_start; then check "hardening-check:$line" false
      else echo "ok: hardening-check:$line (start files without CET: none possible)"; fi ;;
    *"Branch Protection: no"*)
      if [[ $machine == *AArch64* ]]; then check "hardening-check:$line" false
      else echo "ok: hardening-check:$line (an AArch64 feature; this is $machine)"; fi ;;
    *) check "hardening-check:$line" false ;;
  esac
done <<<"$report"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
