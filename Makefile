# make run  : install what is missing, build, start the program through the launcher
# make test : install what is missing, build, run every test (and the fuzz replays)
# make package : the Debian package of the programs of $(BUILD), in $(BUILD)/package
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
# Paths relative to the checkout, so ccache hits across clones of the tree.
export CCACHE_BASEDIR ?= $(CURDIR)
CMAKE_FLAGS = -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache

.PHONY: all bootstrap configure build run test unit-tests fuzz bench package clean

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

# Fuzz first, so the test runner's summary is the last thing printed.
test: fuzz unit-tests

# Only what the package holds is built; cpack installs without building the rest.
package: configure
	@cmake --build $(BUILD) -j2 --target cinaro-program cinaro-cli cinaro-sample-server cinaro-cli-manpage
	@cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/package

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
