# Thin layer over the CMake presets for the README commands.
JOBS ?= $(shell nproc)
PRESET ?= dev

.PHONY: deps build play test ci clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	./build/$(PRESET)/obstacle-rush $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

ci:
	$(MAKE) test PRESET=ci

clean:
	rm -rf build
