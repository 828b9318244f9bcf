#!/usr/bin/env bash
# Starts the fixture gateway with its default configuration (gateway/fixture-gateway.conf), built
# first when it is not yet; "key=value" arguments override lines of the file, and the program's
# other options (--log FILE) pass through. It prints "ready ..." once it serves; SIGTERM ends it.
#   gateway/run.sh [key=value ...]        BUILD_DIR: the build tree (default build/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
exe=$build/gateway/fixture-gateway
[ -x "$exe" ] || cmake --build "$build" --target fixture-gateway >&2
exec "$exe" --config "$here/fixture-gateway.conf" "$@"
