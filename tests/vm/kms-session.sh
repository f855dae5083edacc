# What the display servers' sessions in the emulated machine share (sourced
# by mutter-kms.sh and sway-kms.sh, each with `log` set to its folder):
# failing with the logs shown, waiting for a condition, and udev, which
# describes the kernel's display device to the server.
mkdir -p "$log"

fail() {
  echo "$(basename "$0" .sh): $*" >&2
  for f in "$log"/*.log; do echo "== $f"; tail -n 40 "$f"; done >&2
  exit 1
}
wait_for() {  # seconds, command…
  local until=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.2
  done
}
start_udev() {
  /usr/lib/systemd/systemd-udevd --daemon >"$log/udevd.log" 2>&1 || fail "systemd-udevd did not start"
  udevadm trigger --action=add && udevadm settle --timeout=60 || fail "udev did not settle"
  echo "$(basename "$0" .sh): udev settled after ${SECONDS} s"
}
