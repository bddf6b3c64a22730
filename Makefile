# Thin wrapper over the CMake presets; every target installs what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench fuzz deps release asan clean

deps:
	@scripts/install-deps

# Configure and build one preset: $(call build,PRESET)
build = cmake --preset $(1) >/dev/null && cmake --build --preset $(1) -j $(JOBS)

release: deps
	@$(call build,release)

asan: deps
	@$(call build,asan)

play: release
	build/release/lumidoll $(ARGS)

test: release asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# Each fuzz program runs FUZZ_SECONDS (default 600).
fuzz:
	@scripts/install-deps fuzz
	@$(call build,fuzz)
	@scripts/fuzz

clean:
	rm -rf build
