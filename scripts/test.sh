#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test with CTest (what CI runs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Most tests wait on the gateway's timers rather than work, the suite's runs each in a network
# namespace of its own: twice as many at once as there are cores.
ctest --test-dir build --output-on-failure -j"$(( $(nproc) * 2 ))"
