# Thin wrapper over the CMake presets; every target installs what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench fuzz soak tsan deps release asan clean format check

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

# Layering and formatting: every #include goes down the layer order; sources are clang-formatted.
check: deps
	@scripts/check-layers
	@scripts/format --check

format: deps
	@scripts/format

test: check release asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# Each fuzz program runs FUZZ_SECONDS (default 600).
fuzz:
	@scripts/install-deps fuzz
	@$(call build,fuzz)
	@scripts/fuzz

# The kill test of the saves, long form.
soak: release
	LUMIDOLL_KILLS=1000 build/release/tests/reliability_tests --gtest_filter='KillTest.*'

# Suites whose code crosses threads, as program:filter pairs, run under ThreadSanitizer.
TSAN_SUITES = reliability_tests:CrossThread.* platform_core_tests:TimerTest.* economy_tests:AdCrossThread.* platform_services_tests:DesktopAdProviderTest.*
tsan: deps
	@cmake --preset tsan >/dev/null
	@for suite in $(TSAN_SUITES); do \
		program=$${suite%%:*}; \
		cmake --build --preset tsan --target $$program -j $(JOBS) && \
		TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/$$program --gtest_filter="$${suite#*:}" || exit 1; \
	done

clean:
	rm -rf build
