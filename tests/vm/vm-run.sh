#!/bin/bash
# Runs a command in an emulated machine with a kernel display device: QEMU
# (software emulation, no KVM), Debian's own kernel, and a root file system
# shared read-only over 9p under a throwaway overlay, so what the command
# writes is gone when the machine stops. The machine has a virtio GPU with two
# heads whose EDID lists real modes (Virtual-1 and Virtual-2, both connected).
#
#   vm-run.sh [--root DIR] [--out DIR] [--timeout SECONDS] [-e NAME=VALUE]... -- COMMAND...
#
# --root     the machine's root (default /); COMMAND is a path in it
# --out      a writable folder, /vm-out inside, kept after the run (default:
#            a temporary one, removed)
# --timeout  how long the whole machine may run (default 600)
# -e         environment for COMMAND (it starts with PATH, HOME and LANG only)
#
# The kernel is the newest ROOT/usr/lib/modules/*/vmlinuz with its modules
# (Debian: linux-image-amd64), busybox that of ROOT (busybox-static), QEMU
# qemu-system-x86_64 on PATH (qemu-system-x86); VANTREL_VM_KERNEL,
# VANTREL_VM_MODULES, VANTREL_VM_BUSYBOX and VANTREL_QEMU name others.
#
# Prints COMMAND's output (standard output and errors together) and exits
# with its status; 77 when a piece is missing, saying which (a test skips);
# 124 when the machine did not finish in time. The machine's console is in
# OUT/console.log.
set -euo pipefail

root=/ out= timeout=600 env=()
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    -e) env+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) sed -n '2,27p' "$0" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { sed -n '2,27p' "$0" >&2; exit 2; }
root=${root%/}  # "" for /, so that paths in it read /usr/…

missing() { echo "vm-run: $*" >&2; exit 77; }

kernel=${VANTREL_VM_KERNEL:-}
if [ -z "$kernel" ]; then
  kernel=$(ls -1 "$root"/usr/lib/modules/*/vmlinuz 2>/dev/null | sort -V | tail -n 1 || true)
fi
[ -n "$kernel" ] && [ -r "$kernel" ] || missing "no kernel in $root/usr/lib/modules (Debian: linux-image-amd64)"
modules=${VANTREL_VM_MODULES:-$(dirname "$kernel")}
[ -f "$modules/modules.dep" ] || missing "no modules.dep in $modules (depmod)"
busybox=${VANTREL_VM_BUSYBOX:-$root/usr/bin/busybox}
[ -x "$busybox" ] || missing "no static busybox at $busybox (Debian: busybox-static)"
qemu=${VANTREL_QEMU:-$(command -v qemu-system-x86_64 || true)}
[ -n "$qemu" ] || missing "no qemu-system-x86_64 (Debian: qemu-system-x86)"
unxz() { if command -v xz >/dev/null; then xz -dc "$1"; else "$busybox" xz -dc "$1"; fi; }

work=$(mktemp -d /tmp/vantrel-vm.XXXXXX)
trap 'rm -rf "$work"; [ -n "$keep_out" ] || rm -rf "$out"' EXIT
keep_out=$out
if [ -z "$out" ]; then
  out=$work/out
fi
mkdir -p "$out"
rm -f "$out/status" "$out/output" "$out/console.log"

# The initial file system: busybox, the modules that reach the root and the
# display device (each after the ones it needs, as modules.dep lists them),
# and a first stage that mounts the root and hands over to the second.
initrd=$work/initrd
mkdir -p "$initrd/bin" "$initrd/modules"
cp "$busybox" "$initrd/bin/busybox"
order=()
add_module() {  # name as in modules.dep, e.g. kernel/fs/9p/9p.ko.xz
  local m=$1 dep
  for seen in "${order[@]}"; do [ "$seen" != "$m" ] || return 0; done
  for dep in $(awk -v m="$m:" '$1 == m { $1 = ""; print }' "$modules/modules.dep"); do add_module "$dep"; done
  order+=("$m")
}
for name in 9pnet_virtio 9p overlay virtio-gpu; do
  path=$(awk -F: -v n="/$name.ko" 'index($1, n) { print $1; exit }' "$modules/modules.dep")
  [ -n "$path" ] || missing "no module $name in $modules"
  add_module "$path"
done
for m in "${order[@]}"; do
  file=$(basename "$m")
  case "$m" in
    *.xz) unxz "$modules/$m" >"$initrd/modules/${file%.xz}" ;;
    *) cp "$modules/$m" "$initrd/modules/$file" ;;
  esac
  echo "${file%.xz}" >>"$initrd/modules/order"
done
cat >"$initrd/init" <<'EOF'
#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/bin
mkdir -p /proc /sys /dev /lower /rw /newroot
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
for m in $(cat /modules/order); do insmod "/modules/$m" || echo "init: insmod $m failed"; done
opts=trans=virtio,version=9p2000.L,msize=512000
mount -t 9p -o "$opts,ro" root /lower
mount -t tmpfs tmpfs /rw
mkdir -p /rw/upper /rw/work
mount -t overlay overlay -o lowerdir=/lower,upperdir=/rw/upper,workdir=/rw/work /newroot
mkdir -p /newroot/vm-out
mount -t 9p -o "$opts" out /newroot/vm-out
umount /proc /sys
mount --move /dev /newroot/dev
exec switch_root /newroot /bin/sh /vm-out/.stage2
EOF
chmod +x "$initrd/init"
(cd "$initrd" && find . | "$busybox" cpio -o -H newc 2>/dev/null | gzip -1) >"$work/initrd.gz"

# The second stage, in the root: a fresh system's mounts, the command, its
# status, and the machine off.
{
  printf '%s\n' 'mount -t proc proc /proc' 'mount -t sysfs sysfs /sys' \
    'mkdir -p /dev/pts /dev/shm' 'mount -t devpts devpts /dev/pts' 'mount -t tmpfs tmpfs /dev/shm' \
    'mount -t tmpfs tmpfs /run' 'mount -t tmpfs tmpfs /tmp' 'cd /'
  printf 'env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8'
  for e in "${env[@]}"; do printf ' %q' "$e"; done
  for a in "$@"; do printf ' %q' "$a"; done
  printf ' >/vm-out/output 2>&1 </dev/null\n'
  printf '%s\n' 'echo $? >/vm-out/status.new' 'mv /vm-out/status.new /vm-out/status' 'sync' \
    'echo o >/proc/sysrq-trigger' 'sleep 60'
} >"$out/.stage2"

status=0
timeout --kill-after=10 "$timeout" "$qemu" -nodefaults -no-user-config -accel tcg,thread=multi -smp 2 -m 2048 \
  -display none -monitor none -serial "file:$out/console.log" -no-reboot \
  -kernel "$kernel" -initrd "$work/initrd.gz" \
  -append "console=ttyS0 panic=-1 loglevel=4 video=Virtual-2:e" \
  -virtfs "local,path=${root:-/},mount_tag=root,security_model=none,readonly=on,multidevs=remap" \
  -virtfs "local,path=$out,mount_tag=out,security_model=none,multidevs=remap" \
  -device virtio-gpu-pci,max_outputs=2,xres=1920,yres=1080 >"$work/qemu.log" 2>&1 || status=$?
[ -f "$out/output" ] && cat "$out/output"
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "vm-run: the machine did not finish within ${timeout} s; its console ends:" >&2
  tail -n 20 "$out/console.log" >&2 || true
  exit 124
fi
if ! [ -f "$out/status" ]; then
  echo "vm-run: the command never finished (QEMU status $status):" >&2
  cat "$work/qemu.log" >&2
  tail -n 30 "$out/console.log" >&2 || true
  exit 1
fi
exit "$(cat "$out/status")"
