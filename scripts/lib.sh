# Sourced by the other scripts.
set -euo pipefail

SCRIPT=$(realpath "$0")
ROOT=$(dirname "$(dirname "$SCRIPT")")
JOBS=${JOBS:-$(nproc)}

# A script's help is the comment at its top.
if [[ ${1:-} == --help || ${1:-} == -h ]]; then
    sed -n '2,/^[^#]/s/^# \?//p' "$SCRIPT"
    exit 0
fi

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    "$ROOT/scripts/setup"
    (
        cd "$ROOT"
        [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
        cmake --build --preset "$preset" --parallel "$JOBS" ${1:+--target "$@"}
    )
}
