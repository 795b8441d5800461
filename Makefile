# Quorlex: `make run` builds the game alone and plays it; `make test` builds everything
# (the game, every test, benchmark, fuzz target and tool) and runs every test. Both first
# install the Debian packages the build needs when they are missing.
# `make web` builds the web page into build-web/site/; `make serve-web` serves it.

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
	libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-unifont fonts-noto-core fonts-noto-cjk \
	libopenal-dev libpng-dev xvfb xauth xdotool \
	desktop-file-utils appstream groff-base

# The web page: Debian's emscripten, and for its browser test Chromium and Node.js.
WEB_BUILD ?= build-web
WEB_PACKAGES := emscripten chromium nodejs
WEB_PORT ?= 8080
# emcc's JavaScript tools find Debian's node modules (acorn) only when told where.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: all deps configure build game test run bench clean web web-deps web-node web-test web-screenshots serve-web bench-web install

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

test: build web
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory web-test

run: game
	@$(BUILD)/app/quorlex $(ARGS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# The web page's download, first frame and frame work, in headless Chromium.
bench-web: web
	@QUORLEX_SITE=$(abspath $(WEB_BUILD))/site NODE_PATH=$(abspath web/node_modules) node bench/web_page.js

web-deps:
	@./tools/install-deps.sh $(WEB_PACKAGES)
	@command -v npm >/dev/null || ./tools/install-deps.sh npm

# The native tools bake the page's fonts, draw its icons and find every level's winning
# lines for its hint first; what they make is copied over only when it changed, so an
# unchanged bake rebuilds nothing.
web: configure web-deps
	@cmake --build $(BUILD) -j $(JOBS) --target bake_text web_icons web_content winning_lines
	@mkdir -p $(WEB_BUILD)/bake $(WEB_BUILD)/baked
	@$(BUILD)/tools/bake_text $(WEB_BUILD)/bake >/dev/null
	@$(BUILD)/tools/web_icons $(WEB_BUILD)/bake
	@cmake -E copy $(BUILD)/web/winning_lines.txt $(WEB_BUILD)/bake/
	@for f in $(WEB_BUILD)/bake/*; do cmake -E copy_if_different $$f $(WEB_BUILD)/baked/; done
	@$(BUILD)/tools/web_content content $(WEB_BUILD)/baked/content
	@$(MAKE) --no-print-directory web-node
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
		-DQUORLEX_BAKED_DIR=$(abspath $(WEB_BUILD))/baked >/dev/null
	@$(WEB_ENV) EM_CLOSURE_COMPILER=$(abspath web/node_modules/.bin/google-closure-compiler) \
		cmake --build $(WEB_BUILD) -j $(JOBS)

# The page's npm packages, pinned in web/package-lock.json: the closure compiler that
# shrinks its script, and Playwright for its browser test.
web-node:
	@cd web && { [ -d node_modules/playwright-core ] && [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund; }

# The browser test: Playwright driving Debian's Chromium. Its screenshots go to
# $(WEB_BUILD)/screenshots/; web-screenshots runs it to refresh those in docs/screenshots/.
web-test: web
	@cd web && QUORLEX_SITE=$(abspath $(WEB_BUILD))/site QUORLEX_SHOTS=$(abspath $(WEB_BUILD))/screenshots node --test tests/

web-screenshots: web
	@cd web && QUORLEX_SITE=$(abspath $(WEB_BUILD))/site QUORLEX_SHOTS=$(abspath docs/screenshots) node --test tests/

serve-web: web
	@node web/serve.js $(WEB_BUILD)/site $(WEB_PORT)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	@rm -rf $(BUILD) $(WEB_BUILD)
