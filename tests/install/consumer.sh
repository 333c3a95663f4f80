#!/usr/bin/env bash
# Installs the build in BUILD into a fresh prefix and builds a small consumer
# against it both ways a user would: find_package(tarnix) and pkg-config.
# Checks that the library directory holds libtarnix alone (the platform
# stand-ins live in its private directory) and that both programs run.
# usage: consumer.sh BUILD SOURCE_OF_THE_CONSUMER
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
expected="text: vlan 5|  name \"lan\"|exit||"

cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$prefix/lib
[ -d "$libdir" ] || libdir=$(dirname "$(find "$prefix" -name 'libtarnix.so.1' | head -n1)")

# Nothing with a generic name in the library directory itself.
unexpected=$(find "$libdir" -maxdepth 1 -name '*.so*' ! -name 'libtarnix.so*')
if [ -n "$unexpected" ]; then
  echo "libraries outside the private directory: $unexpected" >&2
  exit 1
fi
[ -f "$libdir/tarnix/libnetwork.so" ] || { echo "no private platform directory" >&2; exit 1; }

check() {
  local what=$1 program=$2
  local text
  text=$(env -u LD_LIBRARY_PATH "$program" | tr '\n' '|')
  if [ "text: $text" != "$expected" ]; then
    echo "$what: the consumer printed '$text'" >&2
    exit 1
  fi
}

# CMake package.
cmake -S "$source" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
check "find_package" "$work/cmake-build/consumer"

# pkg-config, with the run path the package's users set for a prefix outside ld.so's search.
export PKG_CONFIG_PATH=$libdir/pkgconfig
# shellcheck disable=SC2046
cc -o "$work/pc-consumer" "$source/consumer.c" $(pkg-config --cflags --libs tarnix) -Wl,-rpath,"$libdir"
check "pkg-config" "$work/pc-consumer"
echo "installed tree: both consumers built and ran"
