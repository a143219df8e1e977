# make run  : install what is missing, build, start the program through the launcher
# make test : install what is missing, build, run every test (and the fuzz replays, and the
#             unit tests under the sanitizers); warnings stop the build
# make package : the Debian package of the programs of $(BUILD), in $(BUILD)/package
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_SECONDS ?= 30
# Paths relative to the checkout, so ccache hits across clones of the tree.
export CCACHE_BASEDIR ?= $(CURDIR)
CMAKE_FLAGS = -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache

.PHONY: all bootstrap configure build run test unit-tests fuzz asan tsan bench package clean

all: build

bootstrap:
	@./bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j2

# Starting needs the program only, not the tests and benchmarks.
run: configure
	@cmake --build $(BUILD) -j2 --target cinaro-program
	@CINARO_PROGRAM=$(CURDIR)/$(BUILD)/ui/cinaro-program ./packaging/cinaro $(ARGS)

unit-tests: build
	@./tools/run-tests.sh $(BUILD)

fuzz: bootstrap
	@cmake -S . -B $(FUZZ_BUILD) $(CMAKE_FLAGS) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCINARO_FUZZ=ON -DCINARO_BUILD_GUI=OFF -DCINARO_BUILD_TESTS=OFF -DCINARO_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j2
	@./tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The sanitizer builds leave out the windows and the benchmarks, which keeps them quick.
SANITIZED_FLAGS = $(CMAKE_FLAGS) -DCINARO_BUILD_GUI=OFF -DCINARO_BUILD_BENCH=OFF

# The unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: bootstrap
	@cmake -S . -B $(ASAN_BUILD) $(SANITIZED_FLAGS) -DCINARO_SANITIZE=address,undefined >/dev/null
	@cmake --build $(ASAN_BUILD) -j2
	@./tools/run-tests.sh $(ASAN_BUILD)

# The tests of the threaded parts (backup compression pool, background sync,
# import worker, serial reader) under ThreadSanitizer: only their programs are built.
TSAN_TESTS = platform_tests exchange_tests scanner_tests
space := $(subst ,, )
tsan: bootstrap
	@cmake -S . -B $(TSAN_BUILD) $(SANITIZED_FLAGS) -DCINARO_SANITIZE=thread >/dev/null
	@cmake --build $(TSAN_BUILD) -j2 --target $(TSAN_TESTS)
	@./tools/run-tests.sh $(TSAN_BUILD) -L '^($(subst $(space),|,$(TSAN_TESTS)))$$'

# CI: warnings are errors in every build.
test: CMAKE_FLAGS += -DCINARO_WERROR=ON
# Fuzz and the sanitizers first, so the test runner's summary is the last thing printed.
test: fuzz asan tsan unit-tests

# Only what the package holds is built; cpack installs without building the rest.
package: configure
	@cmake --build $(BUILD) -j2 --target cinaro-program cinaro-cli cinaro-sample-server cinaro-cli-manpage
	@cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/package

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
