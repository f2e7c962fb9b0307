# Velmora: `make play` and `make test` install what is missing, build and run.
.PHONY: play test bench deps build-release assets-preview atlas clean format

deps:
	@scripts/install-deps

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

play: build-release
	./build/release/velmora

test: deps
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench: build-release
	@for b in build/release/bench_*; do [ -x "$$b" ] && "$$b"; done

assets-preview: build-release
	cmake --build --preset release --target assets-preview

# One picture of the whole globe: build/release/atlas.png.
atlas: deps
	@cmake --preset release >/dev/null
	cmake --build --preset release --target atlas

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
