#!/usr/bin/env bash
# Installs everything the project needs from Debian's packages, then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config python3  # python3 runs kit/typegen, which writes the modules' C++
  eclipse-titan            # the TTCN-3 runtime the modules plug into
  libgtest-dev libgmock-dev libbenchmark-dev
  libtalloc-dev            # the TLV library's memory contexts
  clang libclang-rt-14-dev # fuzzing and sanitizer builds of the TLV library and of the decoders
  llvm                     # llvm-symbolizer: sanitizer reports name functions of the runtime
  tshark erlang-asn1 erlang-base  # independent peers the wire tests compare against
  libusrsctp-dev
  valgrind                 # every test executable runs once more under memcheck
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  # tshark asks whether non-root users may capture; answer before it asks.
  echo "wireshark-common wireshark-common/install-setuid boolean false" | debconf-set-selections 2>/dev/null || true
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# As many jobs as cores: each compile waits until the memory its unit needs is free of other
# compiles (cmake/memory_budget.sh), whichever build they belong to.
jobs=$(nproc)
cmake --build build -j"$jobs"
