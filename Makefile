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

# The normal suite (warnings as errors), the same suite under ASan + UBSan, then every fuzz target
# for 60 s.
ci:
	$(MAKE) test PRESET=ci
	$(MAKE) test PRESET=asan
	JOBS=$(JOBS) ./scripts/fuzz.sh 60

clean:
	rm -rf build
