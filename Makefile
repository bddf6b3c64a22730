# Thin wrapper over the CMake presets; every target installs what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench deps build-release build-asan clean

deps:
	@scripts/install-deps

build-%: deps
	@cmake --preset $* >/dev/null
	@cmake --build --preset $* -j $(JOBS)

play: build-release
	build/release/lumidoll $(ARGS)

test: build-release build-asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
