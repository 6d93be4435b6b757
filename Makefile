# Every target sets up what it needs: a fresh Debian machine only needs `make run` or `make test`.
.PHONY: run run-cli test test-sanitize bench fuzz fuzz-ci soak soak-ci bootstrap build clean web serve-web test-web

PRESET ?= release
JOBS ?= $(shell nproc)
# WERROR=ON makes every compiler warning an error (as the CI builds); given on every configure,
# so that a later build without it goes back to warnings.
WERROR ?= OFF
CONFIGURE_OPTIONS = -DBRUMEWICK_WERROR=$(WERROR)

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset $(PRESET) $(CONFIGURE_OPTIONS) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Plays the game in its window. Without a display the program says so (and names the headless
# runner): that ends the target without an error.
run: build
	@build/$(PRESET)/brumewick $(ARGS); status=$$?; [ $$status -eq 0 ] || [ $$status -eq 1 ] || exit $$status

# Plays the game headless: type actions (one JSON object a line) and read the reactor's state back.
run-cli: build
	build/$(PRESET)/brumewick-cli script -

test: build
	ctest --preset $(PRESET)
	@if [ "$(PRESET)" != release ]; then :; \
	elif command -v emcc >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory test-web; \
	else echo "test-web: skipped, no web toolchain here (scripts/bootstrap web installs it)"; fi

test-sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

bench: build
	build/$(PRESET)/brumewick_bench

# The libFuzzer targets (fuzz/*Fuzz.cpp, clang with ASan and UBSan), all at once, each for the
# given seconds on its seeds in fuzz/corpus/NAME. The seeds are only read: what a run finds goes
# to build/fuzz/corpus/NAME. A crash, a leak, undefined behaviour or an input taking more than
# 10 s fails the target; its reproducer is kept as build/fuzz/artifacts/NAME-*.
FUZZ_TARGETS = $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/*Fuzz.cpp))
define RUN_FUZZERS
	@$(MAKE) --no-print-directory build PRESET=fuzz
	@mkdir -p build/fuzz/artifacts build/fuzz/logs
	@pids=""; \
	for t in $(FUZZ_TARGETS); do \
	  name=$${t%Fuzz}; mkdir -p build/fuzz/corpus/$$name; \
	  build/fuzz/$$t -max_total_time=$(1) -timeout=10 -detect_leaks=1 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/artifacts/$$name- build/fuzz/corpus/$$name fuzz/corpus/$$name \
	    >build/fuzz/logs/$$name.log 2>&1 & pids="$$pids $$!:$$name"; \
	done; \
	passed=0; failed=0; \
	for p in $$pids; do \
	  name=$${p#*:}; \
	  if wait $${p%%:*}; then \
	    passed=$$((passed + 1)); \
	    echo "fuzz: $$name passed, $$(sed -n 's/^stat::number_of_executed_units: *//p' build/fuzz/logs/$$name.log) inputs in $(1) s"; \
	  else \
	    failed=$$((failed + 1)); \
	    echo "fuzz: $$name FAILED (build/fuzz/logs/$$name.log):"; tail -n 40 build/fuzz/logs/$$name.log; \
	  fi; \
	done; \
	echo "fuzz: $$passed passed, $$failed failed"; \
	test $$failed -eq 0
endef

fuzz:
	$(call RUN_FUZZERS,60)

fuzz-ci:
	$(call RUN_FUZZERS,20)

# A million ticks of random play in the sanitizer build, checking the reactor's invariants after
# every pass. SOAK_SEED picks the play (default: from the clock; the run prints the seed it used).
SOAK_SANITIZERS = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
soak:
	@$(MAKE) --no-print-directory build PRESET=sanitize
	$(SOAK_SANITIZERS) build/sanitize/brumewick_soak --ticks 1000000 $(if $(SOAK_SEED),--seed $(SOAK_SEED))

# The short run the CI also gets from `make test-sanitize` (ctest test soak_short).
soak-ci:
	@$(MAKE) --no-print-directory build PRESET=sanitize
	$(SOAK_SANITIZERS) build/sanitize/brumewick_soak --ticks 20000 $(if $(SOAK_SEED),--seed $(SOAK_SEED))

# The game, the platform's POSIX side, the runner and the tests, built for 64-bit ARM with Debian's
# cross compiler and all run under qemu's user-mode emulator (the benchmarks and fuzz targets are
# not). GoogleTest for ARM is built once into ARM64_CACHE, which `make clean` leaves alone.
ARM64_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/brumewick/arm64
.PHONY: test-arm64
test-arm64:
	@scripts/bootstrap arm64
	@JOBS=$(JOBS) scripts/arm64-deps "$(ARM64_CACHE)"
	@cmake --preset arm64 -DBRUMEWICK_ARM64_PREFIX="$(ARM64_CACHE)/prefix" $(CONFIGURE_OPTIONS) >/dev/null
	@cmake --build --preset arm64 -j $(JOBS)
	ctest --preset arm64 -j $(JOBS)

clean:
	rm -rf build

# The game in a browser page (emscripten): writes build/web/dist, a folder any static server can
# serve. The SDL libraries for it are built once from Debian's sources (scripts/web-deps) into
# ~/.cache/brumewick/web. Debian's emscripten runs its JavaScript tools with the Debian node
# modules on NODE_PATH.
WEB_ENV = NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}
web:
	@scripts/bootstrap web
	@mkdir -p build && deps=$$(JOBS=$(JOBS) scripts/web-deps) && \
	  { $(WEB_ENV) emcmake cmake --preset web -DBRUMEWICK_WEB_DEPS="$$deps" $(CONFIGURE_OPTIONS) >build/web-configure.log 2>&1 || \
	    { cat build/web-configure.log; exit 1; }; }
	@$(WEB_ENV) cmake --build --preset web -j $(JOBS)

# Serves build/web/dist on 127.0.0.1 (WEB_PORT, default 8080) and prints the address.
WEB_PORT ?= 8080
serve-web: web
	node frontends/web/serve.mjs build/web/dist $(WEB_PORT)

# The page in Debian's Chromium with a phone's viewport and touch: every tests/web/*.test.mjs, one
# file at a time.
test-web: web
	@cd tests/web && { [ -d node_modules/playwright-core ] || PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund; }
	cd tests/web && node --test --test-concurrency=1 *.test.mjs
