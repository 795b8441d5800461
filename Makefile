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
	libopenal-dev libpng-dev xvfb xauth xdotool libxdamage-dev \
	desktop-file-utils appstream groff-base

# The web page: Debian's emscripten, and for its browser test Chromium and Node.js.
WEB_BUILD ?= build-web
WEB_PACKAGES := emscripten chromium nodejs
WEB_PORT ?= 8080
# emcc's JavaScript tools find Debian's node modules (acorn) only when told where.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: all deps configure build game test run bench clean web web-deps web-node web-test web-screenshots serve-web bench-web \
	install sanitize-build sanitize fuzz soak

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

# The suite in the normal build, the web page's browser test, then the suite again under
# the sanitizers with the fuzz targets.
test: build web
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory web-test
	@$(MAKE) --no-print-directory sanitize SANITIZE_SKIP=HintCheck

run: game
	@$(BUILD)/app/quorlex $(ARGS)

# One table of every figure (bench/README.md), on a virtual display of its own.
bench: build
	@xvfb-run -a -s "-screen 0 1920x1080x24" $(BUILD)/bench/quorlex_bench $(ARGS)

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
	@rm -rf $(BUILD) $(WEB_BUILD) $(SANITIZE_BUILD)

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
# Tests left out of the sanitized run, as a ctest pattern (make test leaves out the hint
# check over every level: see the README).
SANITIZE_SKIP ?=
FUZZ_TARGETS := nrbf_reader level_file script
SANITIZER_ENV := UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp:print_suppressions=0

sanitize-build: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORLEX_SANITIZE=ON \
		-DQUORLEX_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

sanitize: sanitize-build
	@$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) \
		$(if $(SANITIZE_SKIP),-E '$(SANITIZE_SKIP)')

fuzz: sanitize-build
	@for t in $(FUZZ_TARGETS); do \
		echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
		$(SANITIZER_ENV) $(SANITIZE_BUILD)/fuzz/fuzz_$$t.sh seconds=$(FUZZ_SECONDS) \
			$(SANITIZE_BUILD)/fuzz/corpus/$$t || exit 1; \
	done

soak: sanitize-build
	@$(SANITIZER_ENV) $(SANITIZE_BUILD)/tools/soak --seconds $(SOAK_SECONDS) --seed $(SOAK_SEED)
