# Quorlex: `make run` builds the game alone and plays it; `make test` builds everything
# (the game, every test, benchmark, fuzz target and tool) and runs every test. Both first
# install the Debian packages the build needs when they are missing.

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

# Build tools, test libraries and the libraries the game links.
PACKAGES := cmake ninja-build g++ pkg-config clang libclang-rt-14-dev \
	libgtest-dev libgmock-dev libbenchmark-dev \
	libtomlplusplus-dev libfribidi-dev \
	libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri \
	libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-unifont fonts-noto-core fonts-noto-cjk \
	libopenal-dev libpng-dev xvfb xauth xdotool

.PHONY: all deps configure build game test run bench clean

all: build

deps:
	@./tools/install-deps.sh $(PACKAGES)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game's executable and what it is built from; its data is read from content/.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorlex

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: game
	@$(BUILD)/app/quorlex $(ARGS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	@rm -rf $(BUILD)
