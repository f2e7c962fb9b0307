# Velmora: `make play` and `make test` install what is missing, build and run.
.PHONY: play test bench deps build-release assets-preview atlas clean format install readme-picture

deps:
	@scripts/install-deps

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

# Installs the release build under PREFIX (bin/, share/velmora, menus, icons, manual pages).
PREFIX ?= /usr/local
install: build-release
	cmake --install build/release --prefix "$(PREFIX)"

play: build-release
	./build/release/velmora

test: deps
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# Every benchmark program; the one that needs a window gets a virtual display when there is none.
bench: build-release
	@for b in build/release/bench_*; do \
	  [ -x "$$b" ] || continue; \
	  case "$$b" in \
	    *_window) if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	        SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" "$$b"; else "$$b"; fi ;; \
	    *) "$$b" ;; \
	  esac; \
	done

assets-preview: build-release
	cmake --build --preset release --target assets-preview

# One picture of the whole globe: build/release/atlas.png.
atlas: deps
	@cmake --preset release >/dev/null
	cmake --build --preset release --target atlas

# The picture at the top of the README, played by the scenario runner from docs/readme_picture.scn.
readme-picture: build-release
	build/release/velmora-sim docs/readme_picture.scn

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
