#!/usr/bin/env bash
# Installs libtarnix as its users do and builds programs against the installed
# tree both ways they do, find_package(tarnix) and pkg-config: the consumer of
# this directory and every C and C++ example of the README (its fenced c and
# cpp blocks), each run and its text compared with that of the installed
# tarnix-convert. Two installs:
#  1. BUILD into a fresh prefix (cmake --install --prefix), found through
#     CMAKE_PREFIX_PATH and PKG_CONFIG_PATH, the programs run through their
#     run paths; the manual page is checked here.
#  2. The source configured for /usr with a multiarch library directory (in
#     BUILD/install-usr, kept for the next run), installed under DESTDIR and
#     found there through PKG_CONFIG_SYSROOT_DIR with PKG_CONFIG_LIBDIR, and
#     through CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH.
# usage: consumer.sh BUILD SOURCE [CMAKE_ARGUMENT...]
#        (the arguments configure the /usr tree: compilers, launchers, build type)
set -euo pipefail
build=$1
source=$2
shift 2
usr_args=("$@")
here=$source/tests/install
work=$(mktemp -d)
cmake_runs=0
trap 'rm -rf "$work"' EXIT

fail() {
  echo "$*" >&2
  exit 1
}

# Runs a command quietly; its output is shown when it fails.
quiet() {
  local log=$work/quiet.log
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    fail "failed: $*"
  fi
}

# The README's programs, in order: example1.c, example2.cpp, ...
examples=$work/examples
mkdir -p "$examples"
awk -v dir="$examples" '
  /^```(c|cpp)$/ { n++; file = sprintf("%s/example%d.%s", dir, n, substr($0, 4)); inside = 1; next }
  /^```/ && inside { inside = 0; close(file); next }
  inside { print > file }' "$source/README.md"

# What example N is run with, then "--", then the arguments of tarnix-convert
# that print the same text. Every example of the README has its line here.
example_case() {
  case $1 in
    1) run=(examples/router.json -- --header examples/router.json) ;;
    2) run=(-- --category 72 examples/router.json) ;;
    3) run=(examples/router.json 'gigabitethernet 1/0/1' --
            --category 1 --filter 'gigabitethernet 1/0/1' examples/router.json) ;;
    *) return 1 ;;
  esac
}
example_sources=()
for file in "$examples"/example*; do
  example_sources+=("$file")
done
[ ${#example_sources[@]} -ge 3 ] || fail "the README holds ${#example_sources[@]} C and C++ examples, not the 3 known"
for file in "${example_sources[@]}"; do
  name=$(basename "$file")
  n=${name#example}
  n=${n%%.*}
  example_case "$n" || fail "README example $n ($name) has no line in example_case of $0"
done

# The programs run under the command "${run_env[@]}", set for each install.
run_env=()

# check LABEL PROGRAM CONVERT: PROGRAM prints what it should. The consumer
# prints a fixed text; example N what tarnix-convert prints.
check() {
  local label=$1 program=$2 convert=$3
  local name n
  name=$(basename "$program")
  if [ "$name" = consumer ] || [ "$name" = pc-consumer ]; then
    printf 'vlan 5\n  name "lan"\nexit\n\n' >"$work/expected"
    args=()
  else
    n=${name#*example}
    example_case "$n"
    local i
    for i in "${!run[@]}"; do
      [ "${run[$i]}" = -- ] && break
    done
    args=("${run[@]:0:$i}")
    (cd "$source" && env -u LD_LIBRARY_PATH "$convert" "${run[@]:$((i + 1))}") >"$work/expected" ||
      fail "$label: tarnix-convert ${run[*]:$((i + 1))} failed"
  fi
  if ! (cd "$source" && "${run_env[@]}" "$program" "${args[@]}") >"$work/printed"; then
    fail "$label: $name ${args[*]} failed"
  fi
  [ -s "$work/expected" ] || fail "$label: $name: nothing to compare with"
  if ! cmp -s "$work/expected" "$work/printed"; then
    diff -u "$work/expected" "$work/printed" | head -n 40 >&2 || true
    fail "$label: $name printed other text than expected (- expected, + printed)"
  fi
}

# cmake_consumers LABEL CONVERT CMAKE_ARGUMENT...: the consumer and the
# examples built with find_package(tarnix).
cmake_consumers() {
  local label=$1 convert=$2 file
  shift 2
  local dir=$work/cmake-$((++cmake_runs))
  quiet cmake -S "$here" -B "$dir" -DTARNIX_EXAMPLES="$examples" "$@"
  local found
  found=$(sed -n 's/^tarnix_DIR:PATH=//p' "$dir/CMakeCache.txt")
  [ "$found" = "$expected_cmake_dir" ] || fail "$label: find_package found $found, not $expected_cmake_dir"
  quiet cmake --build "$dir"
  check "$label" "$dir/consumer" "$convert"
  for file in "${example_sources[@]}"; do
    check "$label" "$dir/$(basename "${file%.*}")" "$convert"
  done
}

# pc_consumers LABEL CONVERT LINK_FLAG...: the same built with the flags of
# pkg-config as the environment sets it up, and LINK_FLAGs.
pc_consumers() {
  local label=$1 convert=$2 file name modules compiler
  shift 2
  # shellcheck disable=SC2046
  quiet cc -o "$work/pc-consumer" "$here/consumer.c" $(pkg-config --cflags --libs tarnix) "$@"
  check "$label" "$work/pc-consumer" "$convert"
  for file in "${example_sources[@]}"; do
    name=$(basename "${file%.*}")
    modules=tarnix
    grep -q '#include <KVTconfig.h>' "$file" && modules="tarnix tarnix-kvtconfig"
    compiler=cc
    [ "${file##*.}" = cpp ] && compiler=c++
    # shellcheck disable=SC2046,SC2086
    quiet "$compiler" -Wall -Wextra -Werror -o "$work/pc-$name" "$file" $(pkg-config --cflags --libs $modules) \
      "$@"
    check "$label" "$work/pc-$name" "$convert"
  done
}

# The manual page: installed, and well-formed where man can tell.
check_manual() {
  local page=$1 convert=$2
  [ -f "$page" ] || fail "no manual page $page"
  # Every category of --help, with its name, in the page's table.
  env -u LD_LIBRARY_PATH "$convert" --help | sed -n 's/^ *\([0-9][0-9]*\)  \([A-Z0-9_]*\).*/\1\t\2/p' >"$work/help-categories"
  [ -s "$work/help-categories" ] || fail "tarnix-convert --help lists no category"
  local id name
  while IFS=$'\t' read -r id name; do
    grep -qxF "$id	$name" "$page" || fail "the manual page lacks category $id $name"
  done <"$work/help-categories"
  if command -v man >/dev/null; then
    if ! MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/man.txt" 2>"$work/man.err" || [ -s "$work/man.err" ]; then
      cat "$work/man.err" >&2
      fail "man finds fault with $page"
    fi
    local section
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS CATEGORIES FILTERS 'EXIT STATUS' ENVIRONMENT EXAMPLES; do
      grep -q "^$section\$" "$work/man.txt" || fail "the manual page has no section $section"
    done
  fi
}

# --- 1. A fresh prefix
prefix=$work/prefix
quiet cmake --install "$build" --prefix "$prefix"
libdir=$(dirname "$(find "$prefix" -name 'libtarnix.so.1' | head -n1)")
# The library directory holds libtarnix and the platform configuration
# library; the other stand-ins, with their generic names, the private one.
unexpected=$(find "$libdir" -maxdepth 1 -name '*.so*' ! -name 'libtarnix.so*' ! -name 'libKVTconfig.so')
[ -z "$unexpected" ] || fail "libraries outside the private directory: $unexpected"
[ -f "$libdir/tarnix/libnetwork.so" ] || fail "no private platform directory"
[ -f "$prefix/include/tarnix/KVTconfig.h" ] || fail "no KVTconfig.h in include/tarnix"
check_manual "$prefix/share/man/man1/tarnix-convert.1" "$prefix/bin/tarnix-convert"

expected_cmake_dir=$libdir/cmake/tarnix
run_env=(env -u LD_LIBRARY_PATH)
cmake_consumers "prefix, find_package" "$prefix/bin/tarnix-convert" -DCMAKE_PREFIX_PATH="$prefix"
# With the run path that the package's users set for a prefix outside ld.so's search.
PKG_CONFIG_PATH=$libdir/pkgconfig pc_consumers "prefix, pkg-config" "$prefix/bin/tarnix-convert" \
  -Wl,-rpath,"$libdir"

# --- 2. /usr with a multiarch library directory, under DESTDIR
multiarch=$(cc -print-multiarch 2>/dev/null || true)
multiarch=${multiarch:-x86_64-linux-gnu}
usr_build=$build/install-usr
quiet cmake -S "$source" -B "$usr_build" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR="lib/$multiarch" \
  -DTARNIX_TESTS=OFF -DTARNIX_BENCH=OFF "${usr_args[@]}"
quiet cmake --build "$usr_build" -j"$(nproc)"
root=$work/root
DESTDIR=$root quiet cmake --install "$usr_build"
libdir=$root/usr/lib/$multiarch
for file in "$libdir/libtarnix.so.1" "$libdir/libKVTconfig.so" "$libdir/tarnix/libnetwork.so" \
            "$libdir/pkgconfig/tarnix.pc" "$libdir/pkgconfig/tarnix-kvtconfig.pc" \
            "$libdir/cmake/tarnix/tarnixConfig.cmake" "$root/usr/include/tarnix.h" \
            "$root/usr/include/tarnix/KVTconfig.h" "$root/usr/bin/tarnix-convert" \
            "$root/usr/share/man/man1/tarnix-convert.1"; do
  [ -f "$file" ] || fail "/usr install: no $file"
done

# The directories the files name, as the installed system sees them... cJSON
# comes from this machine, as the system would hold it.
cjson_pc=$(pkg-config --variable=pcfiledir libcjson)
variable() {
  PKG_CONFIG_LIBDIR=$libdir/pkgconfig:$cjson_pc pkg-config --variable="$2" "$1"
}
[ "$(variable tarnix includedir)" = /usr/include ] || fail "tarnix.pc: includedir $(variable tarnix includedir)"
[ "$(variable tarnix libdir)" = "/usr/lib/$multiarch" ] || fail "tarnix.pc: libdir $(variable tarnix libdir)"
[ "$(variable tarnix-kvtconfig libdir)" = "/usr/lib/$multiarch" ] ||
  fail "tarnix-kvtconfig.pc: libdir $(variable tarnix-kvtconfig libdir)"
# ... and as a build sees them under the system root.
export PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_LIBDIR=$libdir/pkgconfig:$cjson_pc
cflags=" $(pkg-config --cflags tarnix tarnix-kvtconfig) "
libs=" $(pkg-config --libs tarnix tarnix-kvtconfig) "
[[ $cflags == *" -I$root/usr/include "* && $cflags == *" -I$root/usr/include/tarnix "* ]] ||
  fail "pkg-config under the system root: cflags$cflags"
[[ $libs == *" -L$libdir "* ]] || fail "pkg-config under the system root: libs$libs"

run_env=(env LD_LIBRARY_PATH="$libdir")
pc_consumers "/usr under DESTDIR, pkg-config" "$root/usr/bin/tarnix-convert"
unset PKG_CONFIG_SYSROOT_DIR PKG_CONFIG_LIBDIR

expected_cmake_dir=$libdir/cmake/tarnix
cmake_consumers "/usr under DESTDIR, CMAKE_PREFIX_PATH" "$root/usr/bin/tarnix-convert" \
  -DCMAKE_PREFIX_PATH="$root/usr"
cmake_consumers "/usr under DESTDIR, CMAKE_FIND_ROOT_PATH" "$root/usr/bin/tarnix-convert" \
  -DCMAKE_FIND_ROOT_PATH="$root" -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY
echo "installed trees (a prefix; /usr with lib/$multiarch under DESTDIR): the consumer and ${#example_sources[@]} README examples built both ways and ran"
