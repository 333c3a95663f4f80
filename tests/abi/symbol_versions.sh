#!/bin/sh
# Every name the library exports carries the version node NODE (the default
# version, "name@@NODE"), and the library defines that node.
# usage: symbol_versions.sh LIBRARY NODE
set -eu
lib=$1 node=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! readelf -W -V "$lib" | sed -n '/^Version definition section/,/^$/p' | grep -q "Name: $node\$"; then
  echo "$lib defines no version node $node"
  exit 1
fi
# objdump -T: address, flags, section, size, version, name. The node's own
# absolute symbol is no export.
objdump -T "$lib" | awk -v node="$node" '
  NF >= 6 && $0 ~ /^[0-9a-f]+ / && $(NF - 3) != "*UND*" && !($(NF - 3) == "*ABS*" && $NF == node) {
    print $(NF - 1), $NF
  }' > "$tmp/defined"
if [ ! -s "$tmp/defined" ]; then
  echo "$lib exports nothing"
  exit 1
fi
if awk -v node="$node" '$1 != node' "$tmp/defined" | grep .; then
  echo "these names of $lib do not carry the version $node (version, name)"
  exit 1
fi
echo "$(wc -l < "$tmp/defined") names exported, each as $node"
