# One-command set-up: every target first installs what is missing (scripts/setup.sh).
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

FUZZ_RUNS ?= 10000000

.PHONY: all setup build run test check check-sanitize check-portal tidy fuzz bench install package clean

all: build

setup:
	scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/tintrex

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 600

# The whole suite built with AddressSanitizer (leaks included) and UBSan; any report fails it.
check-sanitize: setup
	cmake -S . -B $(BUILD_DIR)-sanitize -DCMAKE_BUILD_TYPE=Debug -DTINTREX_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(BUILD_DIR)-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	ctest --test-dir $(BUILD_DIR)-sanitize --output-on-failure -j $(JOBS) --timeout 900

tidy: build
	run-clang-tidy -quiet -j $(JOBS) -p $(BUILD_DIR) '$(CURDIR)/(src|tests)/.*\.cpp$$'

# A bounded libFuzzer run over the reading of typed codes and colour forms, from the seeds in
# tests/fuzz/corpus; FUZZ_RUNS executions in all, shared by one worker process per core.
fuzz: setup
	cmake -S . -B $(BUILD_DIR)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUILD_TESTING=OFF -DTINTREX_FUZZ=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target fuzz_code
	mkdir -p $(BUILD_DIR)-fuzz/corpus
	cd $(BUILD_DIR)-fuzz && tests/fuzz/fuzz_code -fork=$(JOBS) -runs=$(FUZZ_RUNS) -max_len=256 -print_final_stats=1 \
	  corpus $(CURDIR)/tests/fuzz/corpus

# Start-up and memory against the colour tools a user would pick instead, and the
# refresh; writes bench/RESULTS.md (RUNS=15 runs per candidate).
bench: setup
	scripts/setup.sh bench
	cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTINTREX_BENCH=ON \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	scripts/with-xvfb.sh dbus-run-session -- bench/run.sh $(BUILD_DIR)-bench

# Colour picking through the real desktop portal, on a private headless sway.
check-portal: build
	scripts/setup.sh portal
	scripts/check-portal.sh $(BUILD_DIR)/src/tintrex $(BUILD_DIR)/tests/virtual-pointer

# Everything CI runs beyond make test.
check: check-sanitize tidy fuzz check-portal

# DESTDIR, when set, is honoured as a staging root.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: build
	cd $(BUILD_DIR) && cpack

clean:
	rm -rf $(BUILD_DIR)
