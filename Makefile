# Thin wrapper over the CMake presets; every target installs what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench bench-web fuzz soak tsan deps release asan clean format check web serve-web test-web contact-sheets screens-tour menus-tour

deps:
	@scripts/install-deps

# Configure and build one preset: $(call build,PRESET)
build = cmake --preset $(1) >/dev/null && cmake --build --preset $(1) -j $(JOBS)

release: deps
	@$(call build,release)

asan: deps
	@$(call build,asan)

# Review sheets of the wardrobe, one per category, in build/release/contact-sheets (not committed).
contact-sheets: release
	@cmake --build --preset release -j $(JOBS) --target contact-sheets

# Screenshots of every screen and popup per language and screen shape, with contact sheets, in
# build/release/screens-tour (not committed); LANGS and SIZES pick fewer.
screens-tour: release
	@cmake --build --preset release -j $(JOBS) --target screen_sheet
	@scripts/screens-tour

# The dress-up screen with every category open, per language and screen shape, with contact
# sheets, in build/release/menus-tour (not committed).
menus-tour: release
	@cmake --build --preset release -j $(JOBS) --target screen_sheet
	@scripts/menus-tour

play: release
	build/release/lumidoll $(ARGS)

# Layering and formatting: every #include goes down the layer order; sources are clang-formatted.
check: deps
	@scripts/check-layers
	@scripts/format --check

format: deps
	@scripts/format

# Every suite runs, the browser test too (its libraries are built once into the cache outside
# the clone); a failing one fails the target without keeping the others from running.
test: check release asan
	@status=0; \
	ctest --preset release -j $(JOBS) || status=1; \
	ctest --preset asan -j $(JOBS) || status=1; \
	$(MAKE) --no-print-directory test-web || status=1; \
	exit $$status

# The browser build: libraries from Debian's source packages (built once into a cache outside the
# clone by scripts/web-libs), the game with emscripten, and a desktop build's art and sounds.
web: deps
	@scripts/install-deps web
	@cmake --preset release >/dev/null && cmake --build --preset release -j $(JOBS) --target lumidoll art sprite-sheets sounds
	@prefix=$$(JOBS=$(JOBS) scripts/web-libs) && LUMIDOLL_WEB_PREFIX=$$prefix cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

# Serves the site, build/web/site, on http://127.0.0.1:$(PORT)/ as a plain static host would.
PORT ?= 8080
serve-web: web
	/usr/bin/python3 scripts/web-serve build/web/site $(PORT)

# Plays the page in headless Chromium as phones would (tests/web/web_test.py): any static host,
# offline, a new build, the first load's size, four screen sizes.
test-web: web
	/usr/bin/python3 tests/web/web_test.py build/web/site

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done
	@echo "== bench/measure-memory"; bench/measure-memory build/release/lumidoll

# Frame times of the browser build in headless Chromium at 390 x 844, pixel ratio 3, five bodies
# and the menus; it prints them next to their goals and never fails on a figure.
bench-web: web
	/usr/bin/python3 bench/bench-web build/web/site

# Each fuzz program runs FUZZ_SECONDS (default 600).
fuzz:
	@scripts/install-deps fuzz
	@$(call build,fuzz)
	@scripts/fuzz

# Every kill test of the saves, long form.
soak: release
	LUMIDOLL_KILLS=1000 build/release/tests/reliability_tests --gtest_filter='*KillTest.*'

# Suites whose code crosses threads, as program:filter pairs, run under ThreadSanitizer.
TSAN_SUITES = reliability_tests:CrossThread.* platform_core_tests:*TimerTest.* economy_tests:AdCrossThread.* platform_services_tests:*DesktopAdProviderTest.*
tsan: deps
	@cmake --preset tsan >/dev/null
	@for suite in $(TSAN_SUITES); do \
		program=$${suite%%:*}; \
		cmake --build --preset tsan --target $$program -j $(JOBS) && \
		TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/$$program --gtest_filter="$${suite#*:}" || exit 1; \
	done

clean:
	rm -rf build
