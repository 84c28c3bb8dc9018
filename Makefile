# The two commands of the README: `make run` and `make test`.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
# Up to four test shards to a core (see test), as far as the memory allows some 400 MB to each,
# and fewer on a machine already busy when the run starts: four to each core its load leaves
# free (at least four, as the memory allows). (ctest's own --test-load is off by default, TEST_LOAD=0: it waits while
# the machine's load is above its figure even with no shard of its own running, so a run beside
# other work that keeps the load up never ends.)
TEST_JOBS ?= $(shell awk -v jobs=$(JOBS) 'FILENAME == "/proc/loadavg" { load = $$1; next } \
                 /^MemAvailable:/ { memory = $$2 } \
                 END { free = jobs - load; if (free < 1) free = 1; n = int(memory / 409600); \
                       if (n > 4 * free) n = 4 * free; if (n < 1) n = 1; print int(n) }' \
                 /proc/loadavg /proc/meminfo)
TEST_LOAD ?= 0
# A shard's time limit: the longest shard takes under two and a half minutes on a quiet core.
TEST_TIMEOUT ?= 900
PACKAGES := build-essential cmake pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev \
            qt6-base-dev libssl-dev libcurl4-openssl-dev fonts-liberation2 cups-client cups cups-bsd \
            ccache locales
RUN_DIR ?= $(CURDIR)/build/run
# The compiler cache, once installed, keeps what a build compiled in the user's cache folder, so
# that a later build on this machine, also of another clone, compiles only what changed.
export CCACHE_DIR ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/ccache
export CCACHE_BASEDIR ?= $(CURDIR)
# The builds carry debug information, which names the folder compiled in; left in the cache's key,
# it would make every other clone compile everything anew. A debugger may then show a file of the
# clone that filled the cache, the same source by its path inside the checkout.
export CCACHE_NOHASHDIR ?= true
# Asked when the recipe runs, after the install step: empty (no launcher) without ccache.
LAUNCHER = -DCMAKE_CXX_COMPILER_LAUNCHER=$$(command -v ccache)

.PHONY: run test bench install build build-test clean

install:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Asennetaan: $$missing"; \
	  SUDO=$$( [ $$(id -u) -eq 0 ] || echo sudo ); \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q $$missing; \
	fi

build: install
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER) >/dev/null
	cmake --build build/release -j $(JOBS) --target noxwin messages shipped_card_tables report_catalogue \
	    dal00 dal01 dal02 dal03

run: build
	mkdir -p $(RUN_DIR)
	cp -u build/release/resources/DALMO.MSG build/release/resources/dalmo.vro \
	      build/release/resources/dalmo.ltu build/release/resources/dalmo.kty \
	      build/release/resources/DALMO.rpt build/release/companions/DAL00.EXE \
	      build/release/companions/DAL01.EXE build/release/companions/DAL02.EXE \
	      build/release/companions/DALPR.BAT build/release/companions/DAL03.EXE \
	      build/release/companions/DAL13.EXE $(RUN_DIR)/
	cd $(RUN_DIR) && $(CURDIR)/build/release/app/noxwin

# Ends with the wall time of the build and of the tests, so that every log shows both. The tests'
# debug information is lines and functions only (-g1): enough for the sanitizers' reports, and it
# halves the objects the links read. The test shards run up to four to a core: run whole, they spend
# half their time waiting (for the programs they start, the time limits they try, the disk), and no
# test depends on having a core to itself. A machine busy with other work when the run starts gets
# fewer shards at once (TEST_JOBS above) instead of pushing each past its limit; the limit per shard
# (TEST_TIMEOUT) is six times the longest shard's time on a quiet core.
test: install
	@start=$$(date +%s); \
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DNOXWIN_SANITIZE=ON \
	    $(LAUNCHER) >/dev/null && \
	cmake --build build/test -j $(JOBS) || exit 1; \
	built=$$(date +%s); \
	rm -rf build/test/*/test-state; \
	(cd build/test && ctest --output-on-failure -j $(TEST_JOBS) --test-load $(TEST_LOAD) \
	    --timeout $(TEST_TIMEOUT)); status=$$?; \
	tested=$$(date +%s); \
	echo "Aika: käännös $$((built - start)) s, testit $$((tested - built)) s ($(JOBS) rinnakkain)"; \
	exit $$status

bench: install
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release $(LAUNCHER) >/dev/null
	cmake --build build/bench -j $(JOBS) --target bench
	build/bench/bench/bench

clean:
	rm -rf build
