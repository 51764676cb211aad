# The two commands of the README: `make run` and `make test`. Both install what is missing first.
JOBS   ?= $(shell nproc)
ARGS   ?=
BUILD  ?= build
ASAN   ?= build-asan
RELEASE ?= build-release

.PHONY: run serve test deps build build-asan unit-tests asan-tests bench clean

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

run: build
	./$(BUILD)/tunnelworks $(ARGS)

# The development server on 127.0.0.1:8047 (see the README); options through ARGS.
serve: build
	./$(BUILD)/tunnelworks-devserver $(ARGS)

unit-tests: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

asan-tests: build-asan
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

test: unit-tests asan-tests

bench: deps $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j$(JOBS)
	@for b in $(RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(ASAN) $(RELEASE)
