#!/bin/sh
# Writes the dynamic list of the symbols the plugins call (everything they leave undefined), for the binary
# to export those alone. Usage: plugin-exports.sh NM OUTPUT PLUGIN...
set -e
nm=$1
out=$2
shift 2
"$nm" -D --undefined-only "$@" | awk 'NF >= 2 { sub(/@.*/, "", $NF); print $NF }' | sort -u |
    awk 'BEGIN { print "{" } { print "  \"" $0 "\";" } END { print "};" }' > "$out.tmp"
mv "$out.tmp" "$out"
