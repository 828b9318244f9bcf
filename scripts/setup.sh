#!/usr/bin/env bash
# Installs everything the project needs from Debian's packages, then configures and builds into build/.
#   scripts/setup.sh [target ...]   only those targets (and what they need); without any, everything
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config python3  # python3 runs kit/typegen, which writes the modules' C++
  eclipse-titan            # the TTCN-3 runtime the modules plug into
  libgtest-dev libgmock-dev libbenchmark-dev
  libtalloc-dev            # the TLV library's memory contexts
  clang libclang-rt-14-dev # fuzzing and sanitizer builds of the TLV library and of the decoders
  llvm                     # llvm-symbolizer: sanitizer reports name functions of the runtime
  tshark erlang-asn1 erlang-base  # independent peers the wire tests compare against
  libusrsctp-dev
  valgrind                 # every test executable runs once more under memcheck
  iproute2                 # ip: the loopback of the tests that run in network namespaces of their own
  time                     # /usr/bin/time: the compile launcher records each unit's peak memory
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

# Ninja: a unit compiles as soon as the headers it includes are generated, not after every library
# its target links has been built, so the long chains of modules (RANAP, HNBAP, the emulations,
# the handler, the test module) compile side by side. A tree configured before keeps its generator.
generator=(-G Ninja)
[ -f build/CMakeCache.txt ] && generator=()
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# As many jobs as cores: each compile waits until the memory its unit needs is free of other
# compiles (cmake/memory_budget.sh), whichever build they belong to.
jobs=$(nproc)
if [ $# -gt 0 ]; then
  cmake --build build -j"$jobs" --target "$@"
else
  cmake --build build -j"$jobs"
fi
