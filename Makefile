# One-command set-up: every target first installs what it is missing, by purpose:
# scripts/setup.sh with no set for the program alone, then the target's own sets.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# make run builds the program alone, as users get it, in a folder of its own.
RUN_DIR ?= $(BUILD_DIR)-run

SETUP = scripts/setup.sh
# A check whose processes are marked, and must all have ended with it.
MARKED = scripts/run-marked.sh

PREFIX ?= /usr/local

FUZZ_RUNS ?= 10000000

.PHONY: all setup build program run test check check-sanitize check-portal check-gnome check-kde check-orca check-oracles tidy fuzz bench install uninstall package clean

all: build

setup:
	$(SETUP)

# The program, its tests and their tools.
build:
	$(SETUP) test
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone, as users get it: Release, no tests, in a folder of its own. Ninja
# starts a unit's compiling while the units it needs are still being built, which Make's
# targets wait for, autogen's too unless told not to. A unity build parses Qt's headers
# once for each library instead of once for each source file.
program:
	$(SETUP)
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_UNITY_BUILD=ON \
	  -DCMAKE_AUTOGEN_ORIGIN_DEPENDS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(RUN_DIR) -j $(JOBS)

run: program
	$(RUN_DIR)/src/tintrex

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 600

# The whole suite built with AddressSanitizer (leaks included) and UBSan; any report fails it.
check-sanitize:
	$(SETUP) test
	cmake -S . -B $(BUILD_DIR)-sanitize -DCMAKE_BUILD_TYPE=Debug -DTINTREX_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(BUILD_DIR)-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	ctest --test-dir $(BUILD_DIR)-sanitize --output-on-failure -j $(JOBS) --timeout 900

# The portal check's virtual pointer is linted once check-portal has built it (make check
# runs that first).
tidy: build
	$(SETUP) check
	run-clang-tidy -quiet -j $(JOBS) -p $(BUILD_DIR) '$(CURDIR)/(src|tests)/.*\.cpp$$'

# A bounded libFuzzer run over the reading of typed codes and colour forms, from the seeds in
# tests/fuzz/corpus; FUZZ_RUNS executions in all, shared by one worker process per core.
fuzz:
	$(SETUP) check
	cmake -S . -B $(BUILD_DIR)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUILD_TESTING=OFF -DTINTREX_FUZZ=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target fuzz_code
	mkdir -p $(BUILD_DIR)-fuzz/corpus
	cd $(BUILD_DIR)-fuzz && $(CURDIR)/$(MARKED) tests/fuzz/fuzz_code -fork=$(JOBS) -runs=$(FUZZ_RUNS) -max_len=256 -print_final_stats=1 \
	  corpus $(CURDIR)/tests/fuzz/corpus

# Start-up and memory against the colour tools a user would pick instead, and the
# refresh; writes bench/RESULTS.md (RUNS=15 runs per candidate).
bench:
	$(SETUP) bench
	cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTINTREX_BENCH=ON \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	$(MARKED) scripts/with-xvfb.sh dbus-run-session -- bench/run.sh $(BUILD_DIR)-bench

# Colour picking through the real desktop portal, on a private headless sway; its
# virtual pointer is built only here, since it needs the Wayland client library.
check-portal: build
	$(SETUP) test portal
	cmake -S . -B $(BUILD_DIR) -DTINTREX_PORTAL_CHECK=ON
	cmake --build $(BUILD_DIR) -j $(JOBS) --target virtual-pointer
	$(MARKED) scripts/check-portal.sh $(BUILD_DIR)/src/tintrex $(BUILD_DIR)/tests/virtual-pointer

# The written forms and the reading compared with colorjs.io, culori (pinned in
# tests/oracles/package-lock.json, installed into the build folder) and headless Chromium;
# then the contrast, names and colour-vision figures with colorjs.io and culori.
ORACLES_DIR = $(BUILD_DIR)/oracles
check-oracles: build
	$(SETUP) test oracles
	mkdir -p $(ORACLES_DIR)
	cp tests/oracles/package.json tests/oracles/package-lock.json tests/oracles/*.mjs $(ORACLES_DIR)/
	cd $(ORACLES_DIR) && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
	$(MARKED) scripts/with-session-bus.sh node $(ORACLES_DIR)/check.mjs $(BUILD_DIR)/tests/formats-bulk
	node $(ORACLES_DIR)/insight.mjs $(BUILD_DIR)/tests/insight-bulk

# Tintrex's windows on a private headless GNOME Shell, as GNOME draws and places them;
# SHOTS=DIR keeps the screenshots of the window and its dialogs there.
check-gnome: build
	$(SETUP) test gnome
	$(MARKED) scripts/check-gnome.sh $(BUILD_DIR)/src/tintrex $(BUILD_DIR)/tests/gnome-shell-driver $(SHOTS)

# Tintrex's windows under KWin, KDE's window manager, on X11, beside one of KDE's own modal
# dialogs; SHOTS=DIR keeps a screenshot of each dialog there.
check-kde: build
	$(SETUP) test kde
	$(MARKED) scripts/with-xvfb.sh scripts/with-session-bus.sh scripts/check-kde.sh $(BUILD_DIR)/src/tintrex $(SHOTS)

# What Orca, the screen reader, speaks through a walk from the keyboard.
check-orca: build
	$(SETUP) test orca
	$(MARKED) scripts/with-xvfb.sh scripts/check-orca.sh $(BUILD_DIR)/src/tintrex tests/orca/walk.py

# Everything CI runs beyond make test, the program as make run and make install build it too.
check: program check-sanitize check-portal check-gnome check-kde check-orca tidy fuzz check-oracles

# The program as make run builds it, stripped; DESTDIR, when set, is honoured as a
# staging root. make uninstall removes what make install put in place, and nothing else.
install: program
	scripts/install.sh $(RUN_DIR) $(PREFIX)

uninstall:
	scripts/uninstall.sh $(RUN_DIR)

package: program
	cd $(RUN_DIR) && cpack

clean:
	rm -rf $(BUILD_DIR) $(RUN_DIR) $(BUILD_DIR)-sanitize $(BUILD_DIR)-fuzz $(BUILD_DIR)-bench
