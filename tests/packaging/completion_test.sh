#!/bin/bash
# The shell completions of novu-gmousectl against the tool itself: every command its help
# lists is offered for a partial command line, an option's file argument completes file
# names, and the manual page documents every command and option of the tool's table. bash is
# tested through its completion builtins; zsh and fish where they are installed.
#
#   completion_test.sh COMPLETIONS_DIR NOVU_GMOUSECTL MANUAL_SOURCE
set -euo pipefail
dir=$(realpath "$1")
ctl=$(realpath "$2")
manual=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The commands a command line offers, as the tool's own help lists them.
subcommands() {
    "$ctl" "$@" --help | awk '/^Subcommands:/ { on = 1; next } on && NF == 0 { on = 0 } on { print $1 }'
}
top=$(subcommands)
[ -n "$top" ] || fail "the tool's help lists no commands"

# A folder with one file, for the file arguments.
mkdir "$work/files"
touch "$work/files/alpha.ini"
cd "$work/files"

# Prints, one a line, what `words` (the last one being the partial word) completes to.
bash_complete() {
    bash --norc --noprofile -c '
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()
        _novu_gmousectl
        printf "%s\n" "${COMPREPLY[@]}"' bash "$dir/bash/novu-gmousectl" "$@"
}
zsh_complete() {
    # compadd and _files stand in for the completion system: they print what they are given.
    zsh -f -c '
        compadd() { [[ $1 == -a ]] && print -l -- ${(P)2}; }
        _files() { print -l -- *(N); }
        script=$1; shift
        words=("$@"); CURRENT=$#
        source $script
        true' zsh "$dir/zsh/_novu-gmousectl" "$@"
}
fish_complete() {
    fish --no-config -c "source '$dir/fish/novu-gmousectl.fish'; complete -C\"$*\"" | cut -f1
}

# expect SHELL WANTED_WORDS -- WORDS...: each wanted word is offered.
expect_offered() {
    local shell=$1 wanted=$2
    shift 3
    local got
    got=$("${shell}_complete" "$@")
    for word in $wanted; do
        grep -qxF -- "$word" <<<"$got" || fail "$shell: '$*' does not offer '$word' (got: $(echo $got))"
    done
}
expect_nothing() {
    local shell=$1
    shift
    local got
    got=$("${shell}_complete" "$@")
    [ -z "$got" ] || fail "$shell: '$*' offers '$(echo $got)' where a number is wanted"
}

check_shell() {
    local shell=$1
    expect_offered "$shell" "$top" -- novu-gmousectl ""
    expect_offered "$shell" "config" -- novu-gmousectl co
    for command in $top; do
        local subs
        subs=$(subcommands "$command")
        if [ -n "$subs" ]; then
            expect_offered "$shell" "$subs" -- novu-gmousectl "$command" ""
        fi
    done
    expect_offered "$shell" "--data-dir --json --layout --emulate" -- novu-gmousectl --
    expect_offered "$shell" "alpha.ini" -- novu-gmousectl --data-dir ""
    expect_offered "$shell" "show save" -- novu-gmousectl --data-dir x config ""
    expect_offered "$shell" "alpha.ini" -- novu-gmousectl image decode ""
    expect_offered "$shell" "--trace --image --no-desktop" -- novu-gmousectl --emulate upload --
    expect_nothing "$shell" novu-gmousectl --layout ""
    echo "$shell completion passed"
}

check_shell bash
if command -v zsh >/dev/null; then check_shell zsh; else echo "SKIP: zsh is not installed"; fi
if command -v fish >/dev/null; then check_shell fish; else echo "SKIP: fish is not installed"; fi

# The manual page documents every command and long option of the tool's table.
while read -r kind rest; do
    case $kind in
        command) grep -qF -- "*$rest" "$manual" || fail "the manual page lacks the command '$rest'" ;;
        option) grep -qF -- "*${rest%% *}*" "$manual" || fail "the manual page lacks the option '${rest%% *}'" ;;
    esac
done <"$dir/commands.txt"
echo "completion test passed"
