# The two commands of the README: `make run` and `make test`. Both install what
# is missing (Debian packages only), configure and build into build/.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-sanitize fuzz bench screenshot clean package

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

run: build
	bash scripts/run.sh $(BUILD)

# Everything CI runs, stage by stage: the normal suite, the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, the engine's tests
# under ThreadSanitizer, then a short run of every fuzz target.
test: build
	@echo "==> 1/4 the whole suite in $(BUILD)/"
	ctest --test-dir $(BUILD) --output-on-failure -j2 --timeout 600
	@echo "==> 2/4 the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer in $(BUILD)-asan/"
	bash scripts/sanitize.sh $(BUILD)-asan
	@echo "==> 3/4 the engine's tests with ThreadSanitizer in $(BUILD)-tsan/"
	bash scripts/tsan.sh $(BUILD)-tsan
	@echo "==> 4/4 every fuzz target for 5 seconds in $(BUILD)-fuzz/"
	bash scripts/fuzz.sh $(BUILD)-fuzz 5
	@echo "==> all four stages passed"

test-sanitize: deps
	bash scripts/sanitize.sh $(BUILD)-asan

# Every fuzz target for a minute.
fuzz: deps
	bash scripts/fuzz.sh $(BUILD)-fuzz 60

bench: build
	bash bench/run.sh $(BUILD)

# The Debian package build/tamberlin_<version>_<arch>.deb. Its prefix is /usr,
# which is also where the program built for it looks for its help file.
package: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr $(CMAKE_FLAGS)
	cmake --build $(BUILD) --target package

screenshot: build
	bash scripts/screenshot.sh $(BUILD)

clean:
	rm -rf $(BUILD)
