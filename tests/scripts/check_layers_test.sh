#!/usr/bin/env bash
# scripts/check-layers passes on the tree, and fails, naming file and line, on each planted fault in a small tree that
# keeps the tree's own tables, with one listed crossing: camera/zoe_camera.h on its base class.
set -euo pipefail
repo=$1
check=$repo/scripts/check-layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" "$repo"

plant() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/docs" "$work/tree/src"
    awk '!/^\| `[a-z_]+\// || /^\| `camera\/zoe_camera\.h` \| `engine\/core\/objects\/component_object\.h`/' \
        "$repo/docs/architecture.md" >"$work/tree/docs/architecture.md"
    for file in runtime/scene/scene.h engine/core/base.h render/actor/effect_handle.h camera/zoe_camera.h \
        engine/core/objects/component_object.h engine/core/use.cpp; do
        mkdir -p "$work/tree/src/$(dirname "$file")"
        echo '#pragma once' >"$work/tree/src/$file"
    done
    printf '#pragma once\n#include "engine/core/objects/component_object.h"\n' >"$work/tree/src/camera/zoe_camera.h"
}

expect() {
    local wanted=$1
    if errors=$("$check" "$work/tree" 2>&1); then
        echo "passed, though it should fail with: $wanted"
        exit 1
    fi
    grep -qF "$wanted" <<<"$errors" || {
        echo "expected '$wanted' in: $errors"
        exit 1
    }
}

# A clean small tree passes; a listed crossing and a .cpp crossing are allowed.
plant
printf '#include "render/actor/effect_handle.h"\n' >"$work/tree/src/engine/core/use.cpp"
"$check" "$work/tree"

# An upward include, from the runtime into a subsystem.
plant
printf '#pragma once\n\n#include "engine/core/base.h"\n' >"$work/tree/src/runtime/scene/scene.h"
expect "src/runtime/scene/scene.h:3: includes engine/core/base.h"

# A subsystem's header that includes another's without a listed reason.
plant
printf '#pragma once\n#include "render/actor/effect_handle.h"\n' >"$work/tree/src/engine/core/base.h"
expect "src/engine/core/base.h:2: includes render/actor/effect_handle.h of another subsystem"

# A top folder that no layer holds.
plant
mkdir -p "$work/tree/src/gadgets" && echo '#pragma once' >"$work/tree/src/gadgets/gadget.h"
expect "src/gadgets/gadget.h: its folder is in no layer"
# A listed crossing that its header no longer makes.
plant
echo '#pragma once' >"$work/tree/src/camera/zoe_camera.h"
expect "lists camera/zoe_camera.h as including engine/core/objects/component_object.h"
grep -qE '^docs/architecture.md:[0-9]+: lists' <<<"$errors" || {
    echo "expected the row's line in: $errors"
    exit 1
}

echo "check-layers: all planted faults found"
