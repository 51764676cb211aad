# The two commands of the README: `make run` and `make test`. Both install what is missing first.
JOBS   ?= $(shell nproc)
ARGS   ?=
BUILD  ?= build
ASAN   ?= build-asan
RELEASE ?= build-release
FUZZ   ?= build-fuzz
TSAN   ?= build-tsan
# make fuzz: seconds per target (the targets run side by side); make test: executions per target.
FUZZ_SECONDS ?= 300
FUZZ_RUNS    ?= 3000
# make balance: where it writes, the game seconds each policy plays (a game week), the seed, the policies.
BALANCE_OUT      ?= $(RELEASE)/balance
BALANCE_SECONDS  ?= 604800
BALANCE_SEED     ?= 1
BALANCE_POLICIES ?= idle casual engaged

.PHONY: run serve test deps build build-asan build-fuzz build-tsan unit-tests asan-tests tsan-tests fuzz-check fuzz bench bench-report balance clean

deps:
	@./tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug

$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON

# Benchmarks measure optimised code only.
$(RELEASE)/CMakeCache.txt:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

build-asan: deps $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j$(JOBS)

# Only the threaded tests (the dispatcher, the HTTP worker, the log, the services' worker): see CMakeLists.txt.
$(TSAN)/CMakeCache.txt:
	cmake -S . -B $(TSAN) -DCMAKE_BUILD_TYPE=Debug -DTW_TSAN=ON

build-tsan: deps $(TSAN)/CMakeCache.txt
	cmake --build $(TSAN) -j$(JOBS)

$(FUZZ)/CMakeCache.txt:
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DTW_FUZZ=ON

build-fuzz: deps $(FUZZ)/CMakeCache.txt
	cmake --build $(FUZZ) -j$(JOBS)

run: build
	./$(BUILD)/tunnelworks $(ARGS)

# The development server on 127.0.0.1:8047 (see the README); options through ARGS.
serve: build
	./$(BUILD)/tunnelworks-devserver $(ARGS)

unit-tests: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

asan-tests: build-asan
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

tsan-tests: build-tsan
	cd $(TSAN) && ctest --output-on-failure -j$(JOBS)

# Each fuzz target for a short fixed number of executions, so that a regression fails the suite.
fuzz-check: build-fuzz
	./tools/fuzz.sh check $(FUZZ) $(FUZZ_RUNS)

# The fuzz targets for FUZZ_SECONDS each, side by side, growing their corpora in $(FUZZ)/corpus.
fuzz: build-fuzz
	./tools/fuzz.sh run $(FUZZ) $(FUZZ_SECONDS)

test: unit-tests asan-tests tsan-tests fuzz-check

# The balance report (see the README): the policies play side by side, then the plots and the table.
balance: deps $(RELEASE)/CMakeCache.txt
	@./tools/install-deps.sh balance
	cmake --build $(RELEASE) -j$(JOBS) --target tunnelworks
	./tools/balance.sh $(RELEASE)/tunnelworks $(BALANCE_OUT) $(BALANCE_SECONDS) $(BALANCE_SEED) $(BALANCE_POLICIES)

bench: deps $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j$(JOBS)
	@for b in $(RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The speed and memory figures against their goals, in one run of a few minutes (bench/report.py).
bench-report: deps $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j$(JOBS)
	./bench/report.py $(RELEASE)

clean:
	rm -rf $(BUILD) $(ASAN) $(RELEASE) $(FUZZ) $(TSAN)
