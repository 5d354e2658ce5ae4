#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the full build and
# its Debian package, then the engine tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the steps that run on several threads under
# ThreadSanitizer, and the Windows side under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test

jobs=$(nproc)
# Every test has a time-out of its own; this one is for any test that lacks it.
fallback_timeout=600
# The run command shares the build folder and leaves the tests out of it.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLOX_BUILD_UI=ON -DTALLOX_ENGINE_ONLY=OFF \
  -DBUILD_TESTING=ON -DTALLOX_BUILD_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout "$fallback_timeout"
bash scripts/test_package.sh build

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLOX_ENGINE_ONLY=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout "$fallback_timeout"

# The steps that share their work between threads, once more under ThreadSanitizer.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLOX_ENGINE_ONLY=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1"
tsan_tests="engine_parallel_conversion_test engine_sie_export_test engine_voucher_groups_test engine_worker_pool_test text_tstringlist_test"
cmake --build build-tsan -j "$jobs" --target $tsan_tests
for test in $tsan_tests; do
  TSAN_OPTIONS=halt_on_error=1 timeout "$fallback_timeout" "./build-tsan/tests/$test"
done

# The Windows side, cross-built and run under Wine, its converter checked against the Linux one.
bash scripts/test_windows.sh build-windows build/cli/tallox-convert
