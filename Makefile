.PHONY: test demo bench build clean

test:
	bash scripts/run-tests.sh

demo:
	bash scripts/demo.sh

bench:
	bash scripts/run-bench.sh

build:
	bash scripts/build.sh

clean:
	rm -rf build build-bench
