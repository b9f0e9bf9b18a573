#!/bin/bash
# Reproduces a fresh Debian 12 machine and runs CI there: debootstrap builds a
# minimal bookworm root (only the toolchain, CMake, Ninja, git, make, python3
# and sudo), with "::1 localhost" first in its /etc/hosts as Debian writes
# it; a clean clone of the given revision goes inside and `bash .ci/run` runs
# there as root, so the install script must bring everything else.
#
#   sudo scripts/fresh-machine-test.sh [REVISION]     (HEAD by default)
#
# Needs root and the Debian archive. The root shares this machine's network,
# so a Firebird service running here on 3050 is seen from inside, as on a
# machine where the package started its own. Services the packages would
# start inside the root are not started (policy-rc.d). NORVALE_FRESH_KEEP=1
# keeps the root for a look afterwards; it is removed otherwise, also on
# failure.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
revision="${1:-HEAD}"
mirror="${NORVALE_FRESH_MIRROR:-http://deb.debian.org/debian}"

if [ "$(id -u)" -ne 0 ]; then
  echo "Hace falta root (debootstrap, chroot y montajes)." >&2
  exit 1
fi
commit="$(git -C "$repo" rev-parse --verify "$revision^{commit}")"

if ! command -v debootstrap >/dev/null; then
  echo "Instalando debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

work="$(mktemp -d "${NORVALE_FRESH_DIR:-/var/tmp}/norvale-fresh-XXXXXX")"
target="$work/root"
mounted=()

cleanup() {
  local status=$? i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
  done
  mounted=()
  if [ "${NORVALE_FRESH_KEEP:-0}" = 1 ]; then
    echo "La raíz queda en $target"
  elif grep -q " $work" /proc/mounts; then
    echo "Quedan montajes bajo $work; no se borra." >&2
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mount_in() {
  local what="$1" where="$target/$2"
  shift 2
  mkdir -p "$where"
  mount "$@" "$what" "$where"
  mounted+=("$where")
}

echo "== debootstrap bookworm (minbase) en $target"
debootstrap --variant=minbase --include=g++,make,cmake,ninja-build,git,python3,sudo \
  bookworm "$target" "$mirror" >"$work/debootstrap.log" 2>&1 || {
  tail -20 "$work/debootstrap.log" >&2
  exit 1
}

cat >"$target/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian}/debian-security bookworm-security main
EOF
printf '::1\tlocalhost ip6-localhost ip6-loopback\n127.0.0.1\tlocalhost\n' >"$target/etc/hosts"
cp /etc/resolv.conf "$target/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$target/usr/sbin/policy-rc.d"
chmod +x "$target/usr/sbin/policy-rc.d"

mount_in proc proc -t proc
mount_in sysfs sys -t sysfs
mount_in /dev dev --bind
mount_in /dev/pts dev/pts --bind

echo "== clon limpio de ${commit:0:12} en /work/compras"
mkdir -p "$target/work"
git clone -q --no-local "$repo" "$target/work/compras"
git -C "$target/work/compras" checkout -q --detach "$commit"

echo "== bash .ci/run dentro de la raíz"
start=$SECONDS
chroot "$target" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 TERM=dumb CI=true \
  bash -c 'cd /work/compras && bash .ci/run' </dev/null
echo "== .ci/run terminó bien en la raíz nueva ($((SECONDS - start)) s)"
