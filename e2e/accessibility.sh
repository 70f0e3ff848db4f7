#!/usr/bin/env bash
# What a screen reader (through AT-SPI) makes of the program: every window,
# control and text that it shows is named, nothing empty hangs off the
# program; a generator's inputs are named after their captions, and its
# picture is an image named after its style whose description reads the
# texts on the avatar as they now stand, in stacking order, following the
# typing.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# The accessibility bus lives on a session bus of the test's own, whose
# services (the accessibility registry) need the display too.
if [[ -z "${E2E_SESSION_BUS:-}" ]]; then
    use_display "${E2E_STATE:-}"
    E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
e2e_init accessibility "$1"

MAIN="溪岚头像大全- by霁川"
GEN="头像生成器- by霁川"
TREE=("/usr/bin/python3" "$E2E_DIR/atspi_tree.py")

tree() {
    "${TREE[@]}" "$APP_PID" "$@" || {
        "${TREE[@]}" "$APP_PID" dump >"$ARTIFACTS/tree.txt" 2>&1 || true
        fail "accessibility: $* (the tree is in $ARTIFACTS/tree.txt)"
    }
}

expect_description() {
    local role="$1" name="$2" want="$3" got i
    for ((i = 0; i < 50; i++)); do
        got="$("${TREE[@]}" "$APP_PID" find "$role" "$name" 2>/dev/null || true)"
        [[ "$got" == "$want" ]] && break
        sleep 0.1
    done
    [[ "$got" == "$want" ]] || fail "the $role '$name' is described as '$got', expected '$want'"
    note "the $role '$name' reads '$got'"
}

# The bus exists before the program starts, so that it attaches at once.
"${TREE[@]}" 0 start >/dev/null 2>&1 || true
start_app QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
main=$(wait_window "$MAIN")
tree wait-window "$MAIN"
tree check-tree
tree find "push button" "三角形头像生成" >/dev/null
[[ "$(tree focused)" == "push button|三角形头像生成" ]] || fail "the focus is not announced on 三角形头像生成"

# 开花: three inputs, two of them beside one caption.
press "$main" Tab space
gen=$(wait_window "$GEN")
tree wait-window "$GEN"
tree check-tree
for name in "名字 1" "名字 2" QQ; do
    tree find text "$name" >/dev/null
done
for name in 名字 QQ; do
    tree find label "$name" >/dev/null
done
[[ "$(tree focused)" == "text|名字 1" ]] || fail "the focus is not announced on the input 名字 1"
expect_description image "开花头像" "川、QQ517284963、霁"
paste_text "$gen" "李四"
expect_description image "开花头像" "川、QQ517284963、李四"
press "$gen" Tab
[[ "$(tree focused)" == "text|名字 2" ]] || fail "Tab did not announce the input 名字 2"

press "$gen" Escape
wait_window_gone "$gen" "the generator"
main=$(wait_window "$MAIN" 2)
press "$main" Escape
expect_exit_status 0
