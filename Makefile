# Quorlex: `make run` plays the game, `make test` builds and runs every test.
# Both first install the Debian packages the build needs when they are missing.

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# make install: where the game goes (PREFIX), under an optional staging root (DESTDIR).
PREFIX ?= /usr/local
DESTDIR ?=
CMAKE_FLAGS ?=

# Build tools, test libraries and the libraries the game links.
PACKAGES := cmake ninja-build g++ pkg-config clang libclang-rt-14-dev \
	libgtest-dev libgmock-dev libbenchmark-dev \
	libtomlplusplus-dev libfribidi-dev \
	libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri \
	libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-noto-core fonts-noto-cjk \
	libopenal-dev libpng-dev xvfb xauth xdotool \
	desktop-file-utils appstream groff-base

.PHONY: all deps configure build test run bench install clean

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

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	@rm -rf $(BUILD)
