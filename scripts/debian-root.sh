#!/bin/bash
# The Linux program on another Debian release from a Debian 12 machine: a root
# of that release made from Debian's archive (the address this machine's own
# apt sources use), kept between runs and made anew when its package list
# changes. RELEASE is trixie (Debian 13) or forky (Debian's testing suite,
# today's desktops).
#
#   debian-root.sh RELEASE make          make the root, or refresh it (as root)
#   debian-root.sh RELEASE run -- CMD…   CMD in a throwaway copy of the root,
#                             with this tree at /src and its build folder at
#                             /src/build (this tree's build/RELEASE, apart
#                             from the host's builds, or build/$VANTREL_ROOT_BUILD);
#                             no network
#   debian-root.sh RELEASE build         build the `linux` preset there with
#                             warnings as errors
#   debian-root.sh RELEASE test [DEB]    build it, run its tests and make its
#                             Debian package; then install DEB (a package
#                             built on this machine), or else that package,
#                             into a clean copy and click it
#
# Each command runs in namespaces of its own (mounts, processes, network), so
# whatever it mounts or starts there ends with it, also on failure; the copies
# are overlays whose changes are dropped.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
suite=${1:-}
apt_options=()
case "$suite" in
  trixie) name="Debian 13" ;;
  # The testing suite's Release files carry a Valid-Until that this machine's
  # clock has passed; only this root is told to accept them.
  forky)
    name="Debian forky"
    apt_options=(--aptopt='Acquire::Check-Valid-Until "false"')
    ;;
  *) sed -n '2,22p' "$0" >&2; exit 2 ;;
esac
shift
cache=${VANTREL_ROOT_CACHE:-/var/cache/vantrel}/$suite
root=$cache/root
# The build folder under build/ (VANTREL_ROOT_BUILD: another, for work beside it).
build_dir=${VANTREL_ROOT_BUILD:-$suite}

# The Debian archive this machine installs from, so mirrors and proxies keep
# working: the first source that serves the release's main suite.
archive() {
  local codename uri
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' 2>/dev/null |
    awk -v s="$codename" '$2 == s { print $1; exit }')
  [ -n "$uri" ] || { echo "no apt source serves $codename" >&2; return 1; }
  echo "${uri%/}"
}

# Mounts what programs inside need onto the root at $1, in the caller's mount
# namespace, which dies with it.
mount_system() {
  local r=$1
  mount -t proc proc "$r/proc"
  mount --rbind /sys "$r/sys"
  mount --rbind /dev "$r/dev"
  # sway, run as an unprivileged user, allocates its buffers here.
  mount -t tmpfs -o mode=1777 tmpfs "$r/dev/shm"
  mount -t tmpfs -o mode=1777 tmpfs "$r/tmp"
  mount -t tmpfs tmpfs "$r/run"
  cp /etc/resolv.conf "$r/etc/resolv.conf" 2>/dev/null || true
}

# The package list the root's own install script asks for.
wanted_packages() {
  VANTREL_RELEASE=$suite bash scripts/install-deps.sh --list linux
}

make_root() {
  local uri new
  apt_get_missing mmdebstrap
  uri=$(archive)
  new=$cache/root.new
  rm -rf "$new"
  mkdir -p "$cache"
  echo "== making a $name root from $uri (once; kept in $cache)"
  mmdebstrap --variant=minbase --include=ca-certificates "${apt_options[@]}" "$suite" "$new" "deb $uri $suite main"
  mkdir -p "$new/src"
  cp scripts/install-deps.sh "$new/root/install-deps.sh"
  unshare --mount --pid --fork --kill-child bash -c "
    set -e
    $(declare -f mount_system)
    mount_system '$new'
    chroot '$new' bash /root/install-deps.sh linux
    rm '$new/root/install-deps.sh'
    chroot '$new' apt-get clean"
  # dbus-daemon wants a machine id.
  chroot "$new" dbus-uuidgen --ensure=/etc/machine-id 2>/dev/null || true
  wanted_packages >"$new/var/lib/vantrel-packages"
  # Copies in use stand on the old root: wait for them.
  flock -x "$cache/in-use" bash -c 'rm -rf "$1" && mv "$2" "$1"' bash "$root" "$new"
}

apt_get_missing() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed' && return 0
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$1"
}

ensure_root() {
  mkdir -p "$cache"
  # One maker at a time.
  exec {making}>"$cache/making"
  flock -x "$making"
  if ! [ -f "$root/var/lib/vantrel-packages" ] || ! cmp -s <(wanted_packages) "$root/var/lib/vantrel-packages"; then
    make_root
  fi
  exec {making}>&-
}

# Runs "$@" in an overlay of the root: a fresh, throwaway upper layer, this
# tree at /src and its build folder for the release at /src/build.
in_copy() {
  local work
  work=$(mktemp -d "/var/tmp/vantrel-$suite.XXXXXX")
  mkdir -p "$tree/build/$build_dir"
  # The root stays in place while a copy stands on it.
  exec {in_use}>"$cache/in-use"
  flock -s "$in_use"
  # The namespaces end every process started inside when the command ends.
  local status=0
  unshare --mount --net --pid --fork --kill-child bash -c '
    set -e
    work=$1 root=$2 tree=$3 build_dir=$4; shift 4
    '"$(declare -f mount_system)"'
    mount --make-rprivate /
    mount -t tmpfs tmpfs "$work"
    mkdir "$work/upper" "$work/work" "$work/merged"
    mount -t overlay overlay -o "lowerdir=$root,upperdir=$work/upper,workdir=$work/work" "$work/merged"
    r=$work/merged
    mount_system "$r"
    ip link set lo up 2>/dev/null || true
    mount --bind "$tree" "$r/src"
    mount --bind "$tree/build/$build_dir" "$r/src/build"
    exec chroot "$r" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      LANG=C.UTF-8 TERM="${TERM:-dumb}" bash -c "cd /src && \"\$@\"" bash "$@"
  ' bash "$work" "$root" "$tree" "$build_dir" "$@" || status=$?
  rmdir "$work" 2>/dev/null || rm -rf "$work"
  return $status
}

build() {
  in_copy env RELEASE="$name" bash -c '
    set -e
    echo "== $RELEASE: build linux"
    cmake --preset linux -DBUILD_TESTING=ON -DVANTREL_BENCHMARKS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
    cmake --build --preset linux'
}

prove() {
  local deb=${1:-} from="the package built on Debian 12"
  build
  in_copy env RELEASE="$name" bash -c '
    set -e
    echo "== $RELEASE: test linux"
    ctest --preset linux
    # KWin takes custom modes only from 6.7 on: its figures come from here.
    echo "== $RELEASE: benchmark: mode switch on KWin"
    build/linux/bench/kwin_mode_switch_bench 2
    echo "== $RELEASE: package"
    (cd build/linux && cpack -G DEB >/dev/null && ls vantrel_*.deb)'
  if [ -z "$deb" ]; then
    deb=$(ls "$tree/build/$build_dir/linux"/vantrel_*_amd64.deb)
    from="its package"
  fi
  echo "== $name: $from, installed and clicked in a clean copy"
  mkdir -p "$tree/build/$build_dir/installed"
  cp "$deb" "$tree/build/$build_dir/installed/"
  in_copy env VANTREL_DEB="/src/build/installed/$(basename "$deb")" build/linux/tests/package/package_deb_tests
}

[ "$(id -u)" -eq 0 ] || { echo "debian-root.sh runs as root (it mounts and chroots)" >&2; exit 1; }
case "${1:-}" in
  make) ensure_root ;;
  run)
    shift
    [ "${1:-}" != -- ] || shift
    ensure_root
    in_copy "$@"
    ;;
  build)
    ensure_root
    build
    ;;
  test)
    ensure_root
    prove "${2:-}"
    ;;
  *) sed -n '2,22p' "$0" >&2; exit 2 ;;
esac
