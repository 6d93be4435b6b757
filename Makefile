# Every target sets up what it needs: a fresh Debian machine only needs `make run` or `make test`.
.PHONY: run test test-sanitize bench fuzz fuzz-ci soak soak-ci bootstrap build clean

PRESET ?= release
JOBS ?= $(shell nproc)

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Plays the game headless: type actions (one JSON object a line) and read the reactor's state back.
run: build
	build/$(PRESET)/brumewick-cli script -

test: build
	ctest --preset $(PRESET)

test-sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

bench: build
	build/$(PRESET)/brumewick_bench

clean:
	rm -rf build
