#!/usr/bin/env bash
# The bash completion of torvik-calc: valid syntax, registered for the
# command, and completing commands, options, formats and town names.
# Usage: check_completion.sh COMPLETION_FILE
set -u
file=$1
status=0

bash -n "$file" || { echo "bash -n failed on $file"; exit 1; }
# shellcheck source=/dev/null
source "$file"
complete -p torvik-calc | grep -q -- "-F _torvik_calc" || { echo "torvik-calc is not registered"; exit 1; }

# expect "WORD WORD ... CURRENT" "CANDIDATES"; expect_split does the same with
# "=" breaking words, as in bash's default COMP_WORDBREAKS.
expect_split()
{
    expect "${1//=/ = }" "$2"
}

expect()
{
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _torvik_calc
    if [[ "${COMPREPLY[*]}" != "$2" ]]; then
        echo "completing '$1': got '${COMPREPLY[*]}', expected '$2'"
        status=1
    fi
}

expect "torvik-calc " "sun year easter --help --version"
expect "torvik-calc ye" "year"
expect "torvik-calc sun 2002-06-21 Sli" "Sliač"
expect "torvik-calc sun sliac" "Sliač"
expect "torvik-calc sun stu" "Štúrovo"
expect "torvik-calc year 2002 ŽIL" "Žilina"
expect "torvik-calc year 2002 p" "Piešťany Poprad Prešov"
expect "torvik-calc year 2002 Košice --format " "tsv csv json ics svg"
expect "torvik-calc year 2002 Košice --format j" "json"
expect "torvik-calc easter 2000 2030 --format " "tsv csv json ics"
expect_split "torvik-calc year 2002 --format=" "tsv csv json ics svg"
expect_split "torvik-calc year 2002 --format=j" "json"
expect_split "torvik-calc easter 2002 --format=" "tsv csv json ics"
expect_split "torvik-calc easter 2002 --format=c" "csv"
expect "torvik-calc year 2002 --format=" "--format=tsv --format=csv --format=json --format=ics --format=svg"
expect "torvik-calc year 2002 --format=s" "--format=svg"
expect "torvik-calc sun d" "dnes"
expect "torvik-calc sun z" "zajtra Žilina"
expect "torvik-calc sun TO" "today tomorrow"
expect "torvik-calc sun dnes s" "Sliač Štúrovo"
expect "torvik-calc easter 2000 2030 --f" "--format"
expect "torvik-calc sun --" "--help --presne --sumrak"
expect "torvik-calc year 2002 Sliač --p" "--presne"
expect "torvik-calc easter --" "--help --format"
expect "torvik-calc easter Sl" ""
exit $status
