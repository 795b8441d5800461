# Quorlex: `make run` plays the game, `make test` builds and runs every test.
# Both first install the Debian packages the build needs when they are missing.

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

# Build tools, test libraries and the libraries the game links.
PACKAGES := cmake ninja-build g++ pkg-config clang libclang-rt-14-dev \
	libgtest-dev libgmock-dev libbenchmark-dev \
	libtomlplusplus-dev libfribidi-dev \
	libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri \
	libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-noto-core fonts-noto-cjk \
	libopenal-dev libpng-dev xvfb xauth xdotool

.PHONY: all deps configure build test run bench clean sanitize-build sanitize fuzz soak

all: build

deps:
	@./tools/install-deps.sh $(PACKAGES)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The suite in the normal build, then again under the sanitizers with the fuzz targets.
test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize

run: build
	@$(BUILD)/app/quorlex $(ARGS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD)

# ---- Sanitizers, fuzzing and the soak ---------------------------------------------------
# `make sanitize` builds everything with clang's address and undefined-behaviour
# sanitizers (every report stops the program) and the fuzz targets in $(SANITIZE_BUILD),
# and runs the whole suite there: every test, every level's solution, the fuzz targets for
# a bounded number of inputs and a short soak. `make fuzz` runs each fuzz target for
# FUZZ_SECONDS, growing its corpus in $(SANITIZE_BUILD)/fuzz/corpus; `make soak` plays
# random moves on every level for SOAK_SECONDS under the sanitizers, drawn from SOAK_SEED.
SANITIZE_BUILD ?= build-sanitize
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 300
SOAK_SEED ?= 1
FUZZ_TARGETS := nrbf_reader level_file script
SANITIZER_ENV := UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp:print_suppressions=0

sanitize-build: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORLEX_SANITIZE=ON \
		-DQUORLEX_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

sanitize: sanitize-build
	@$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

fuzz: sanitize-build
	@for t in $(FUZZ_TARGETS); do \
		echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
		$(SANITIZER_ENV) $(SANITIZE_BUILD)/fuzz/fuzz_$$t.sh seconds=$(FUZZ_SECONDS) \
			$(SANITIZE_BUILD)/fuzz/corpus/$$t || exit 1; \
	done

soak: sanitize-build
	@$(SANITIZER_ENV) $(SANITIZE_BUILD)/tools/soak --seconds $(SOAK_SECONDS) --seed $(SOAK_SEED)
