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
	libopenal-dev libpng-dev xvfb xauth xdotool libxdamage-dev

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@./tools/install-deps.sh $(PACKAGES)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	@$(BUILD)/app/quorlex $(ARGS)

# One table of every figure (bench/README.md), on a virtual display of its own.
bench: build
	@xvfb-run -a -s "-screen 0 1920x1080x24" $(BUILD)/bench/quorlex_bench $(ARGS)

clean:
	@rm -rf $(BUILD)
