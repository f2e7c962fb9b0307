# Velmora: `make play` and `make test` install what is missing, build and run.
.PHONY: play test bench fuzz soak deps build-release assets-preview atlas clean format install readme-picture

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

# Each fuzz target for FUZZ_SECONDS under AddressSanitizer and UndefinedBehaviorSanitizer, from
# the corpus kept in tests/fuzz/corpus/<target>/. New inputs that reach new code collect in
# build/fuzz/corpus/<target>/; an input that crashes, hangs or runs out of memory is written into
# the kept corpus (crash-..., timeout-..., oom-...) so that `make test` replays it from then on.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := map_game map_editor saved_game picture sound scenario
fuzz: deps
	@cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz --target fuzz_targets
	@failed=""; for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  build/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=tests/fuzz/corpus/$$t/ \
	    build/fuzz/corpus/$$t tests/fuzz/corpus/$$t 2>build/fuzz/fuzz_$$t.log; \
	  rc=$$?; grep -E "^stat::|^#[0-9]+.*DONE|SUMMARY" build/fuzz/fuzz_$$t.log; \
	  [ $$rc -eq 0 ] || failed="$$failed $$t"; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: findings in:$$failed (see build/fuzz/fuzz_<target>.log)"; exit 1; fi

# One million ticks of seeded random play in the release build, every invariant checked after
# each tick (SOAK_TICKS, SOAK_SEED to change them).
SOAK_TICKS ?= 1000000
SOAK_SEED ?= 1
soak: build-release
	./build/release/velmora-sim roam $(SOAK_TICKS) $(SOAK_SEED)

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
