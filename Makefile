# make run   - install what is missing, build, start the app
# make test  - install what is missing, build, run every test suite
# make lint  - the static checks (ESLint, tsc --checkJs, clang-tidy)
# make bench - install what is missing, build, run the benchmarks (figures, not tests)
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test lint bench clean

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tornwel-folvaren $(ARGS)

test: build
	./scripts/test-all $(BUILD)

lint: build
	./scripts/lint $(BUILD)

bench: build
	node bench/compare-minifiers.mjs $(BUILD)
	node bench/model/editAndPublish.bench.mjs
	node bench/model/scaling.bench.mjs
	node bench/preview/editToPreview.bench.mjs
	xvfb-run -a -s "-screen 0 1600x1000x24" node bench/preview/appPreview.bench.mjs
	xvfb-run -a -s "-screen 0 1600x1000x24" node bench/hostile/hostileSizes.bench.mjs
	xvfb-run -a -s "-screen 0 1600x1000x24" node bench/maps/mapList.bench.mjs
	xvfb-run -a -s "-screen 0 1600x1000x24" node bench/media/mediaPreview.bench.mjs
	node bench/startup/startup.bench.mjs $(BUILD)

clean:
	rm -rf $(BUILD) web/dist
