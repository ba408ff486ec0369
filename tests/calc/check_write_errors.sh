#!/usr/bin/env bash
# torvik-calc never reports a failed write as success: every command and
# format written to a full disk (/dev/full) or to a closed standard output
# says so on standard error and exits with 1. A reader that goes away early
# (| head -1) is no error: nothing on standard error, and 141 (SIGPIPE) when
# the program was still writing, also with SIGPIPE ignored (EPIPE).
# Usage: check_write_errors.sh PATH/TO/torvik-calc
set -u
calc=$1
status=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT

fail()
{
    echo "$*"
    status=1
}

commands=(
    "sun 2002-06-21 Sliač"
    "sun 2002-06-21 69.65 18.96 --presne --sumrak"
    "year 2002 Sliač"
    "year 2002 Sliač --format csv"
    "year 2002 Sliač --format json"
    "year 2002 Sliač --format ics"
    "year 2002 Sliač --format svg"
    "year 2002 69.65 18.96 --presne --sumrak --format svg"
    "easter 2002"
    "easter 1600 2100 --format tsv"
    "easter 1600 2100 --format csv"
    "easter 1600 2100 --format json"
    "easter 1600 2100 --format ics"
    "--help"
    "year --help"
    "--version"
)
full_message="Výsledok sa nepodarilo zapísať na štandardný výstup: na disku nie je voľné miesto."
closed_message="Výsledok sa nepodarilo zapísať na štandardný výstup: štandardný výstup je zatvorený"

for command in "${commands[@]}"; do
    read -r -a args <<<"$command"
    # The command itself works.
    "$calc" "${args[@]}" >/dev/null 2>"$err" || fail "$command: status $? on /dev/null: $(cat "$err")"

    "$calc" "${args[@]}" >/dev/full 2>"$err"
    code=$?
    [[ $code -eq 1 && $(cat "$err") == "$full_message"* ]] || fail "$command >/dev/full: status $code, '$(cat "$err")'"

    "$calc" "${args[@]}" >&- 2>"$err"
    code=$?
    [[ $code -eq 1 && $(cat "$err") == "$closed_message"* ]] || fail "$command >&-: status $code, '$(cat "$err")'"

    # A reader that stops after one line.
    "$calc" "${args[@]}" 2>"$err" | head -1 >/dev/null
    code=${PIPESTATUS[0]}
    [[ ($code -eq 0 || $code -eq 141) && ! -s $err ]] || fail "$command | head -1: status $code, '$(cat "$err")'"
done

# Output far larger than a pipe holds: the reader is gone before the end.
for ignore in no yes; do
    for command in "year 2002 Sliač --format ics" "year 2002 Sliač --sumrak --format json"; do
        read -r -a args <<<"$command"
        if [[ $ignore == yes ]]; then
            (trap '' PIPE; exec "$calc" "${args[@]}" 2>"$err") | head -c 100 >/dev/null
        else
            "$calc" "${args[@]}" 2>"$err" | head -c 100 >/dev/null
        fi
        code=${PIPESTATUS[0]}
        [[ $code -eq 141 && ! -s $err ]] || fail "$command | head (SIGPIPE ignored: $ignore): status $code, '$(cat "$err")'"
    done
done
exit $status
