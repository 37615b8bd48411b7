# Thin layer over the CMake presets for the README commands.
JOBS ?= $(shell nproc)
PRESET ?= dev
GAME := obstacle-rush

.PHONY: deps configure game build play test ci clean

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

# The normal suite (warnings as errors), the same suite under ASan + UBSan, then every fuzz target
# for 60 s.
ci:
	$(MAKE) test PRESET=ci
	$(MAKE) test PRESET=asan
	JOBS=$(JOBS) ./scripts/fuzz.sh 60

clean:
	rm -rf build
