# Thin layer over the CMake presets for the README commands.
JOBS ?= $(shell nproc)
PRESET ?= dev
GAME := obstacle-rush

.PHONY: deps configure game build play test ci clean web web-serve web-test

deps:
	./scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET) >/dev/null

# Only the game and what it needs (its sounds): the tests and benchmarks are built by `make ci`.
game: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target $(GAME)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

play: game
	./build/$(PRESET)/$(GAME) $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The normal suite (warnings as errors), the same suite under ASan + UBSan, every fuzz target for
# 60 s, then the browser build and its checks (on the ci preset's game, already built).
ci:
	$(MAKE) test PRESET=ci
	$(MAKE) test PRESET=asan
	JOBS=$(JOBS) ./scripts/fuzz.sh 60
	$(MAKE) web-test PRESET=ci

# The browser build (build/web/site), served on 127.0.0.1 and tested in Chromium; see README.
web:
	JOBS=$(JOBS) ./scripts/build-web.sh

web-serve: web
	node scripts/web-serve.js build/web/site $(or $(PORT),8080)

# Also builds the desktop game: the browser build must repeat its traces.
web-test: game
	JOBS=$(JOBS) ./scripts/build-web.sh -DOR_NATIVE_GAME=$(CURDIR)/build/$(PRESET)/$(GAME)
	ctest --preset web -L web

clean:
	rm -rf build
