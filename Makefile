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

ci:
	$(MAKE) test PRESET=ci

clean:
	rm -rf build
