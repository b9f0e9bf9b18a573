.PHONY: test demo bench build clean check-includes

# make test SANITIZE=1 also runs the unit tests under the sanitizers.
SANITIZE ?= $(NORVALE_SANITIZE)

test:
	NORVALE_SANITIZE=$(SANITIZE) bash scripts/run-tests.sh

demo:
	bash scripts/demo.sh

bench:
	bash scripts/run-bench.sh

build:
	bash scripts/build.sh

check-includes:
	bash scripts/check-includes.sh

clean:
	rm -rf build build-asan build-bench
