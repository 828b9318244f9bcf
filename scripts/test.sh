#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test with CTest (what CI runs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
ctest --test-dir build --output-on-failure -j8
