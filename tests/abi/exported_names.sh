#!/bin/sh
# Compares the library's dynamic symbols with the names the public header declares.
set -eu
lib=$1 header=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The absolute symbols are the version script's nodes, not names of the API.
nm -D --defined-only "$lib" | awk '$2 != "A" {print $3}' | sed 's/@.*//' | sort -u > "$tmp/exported"
grep -v '^#' "$header" | tr '\n' ' ' | grep -o 'TARNIX_API[^;(]*[(;]' |
  sed -E 's/[(;]$//; s/ +$//; s/.*[ *]([A-Za-z_][A-Za-z0-9_]*)$/\1/' | sort -u > "$tmp/declared"
if ! diff -u "$tmp/declared" "$tmp/exported"; then
  echo "the lines with - are declared but not exported, those with + exported but not declared"
  exit 1
fi
echo "$(wc -l < "$tmp/exported") names exported"
