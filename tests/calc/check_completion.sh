#!/usr/bin/env bash
# The bash completion of torvik-calc: valid syntax, registered for the
# command, and completing commands, options, formats and town names.
# Usage: check_completion.sh COMPLETION_FILE
set -u
file=$1
status=0

bash -n "$file" || { echo "bash -n failed on $file"; exit 1; }
# The completion stands on bash-completion's helpers, as where it is installed.
# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion
# shellcheck source=/dev/null
source "$file"
complete -p torvik-calc | grep -q -- "-F _torvik_calc" || { echo "torvik-calc is not registered"; exit 1; }

# expect "WORD WORD ... CURRENT" "CANDIDATES"; expect_split does the same with
# "=" breaking words, as in bash's default COMP_WORDBREAKS.
expect_split()
{
    expect "${1//=/ = }" "$2" "$1"
}

# expect WORDS CANDIDATES [LINE]: LINE as typed, when the words are not.
expect()
{
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " || $1 == *"= " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=${3:-$1}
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
# Where "=" does not break words, --format=FORMAT is completed whole.
wordbreaks=$COMP_WORDBREAKS
COMP_WORDBREAKS=${COMP_WORDBREAKS//=/}
expect "torvik-calc year 2002 --format=" "--format=tsv --format=csv --format=json --format=ics --format=svg"
expect "torvik-calc year 2002 --format=s" "--format=svg"
COMP_WORDBREAKS=$wordbreaks
expect "torvik-calc sun d" "dnes"
expect "torvik-calc sun z" "zajtra Žilina"
expect "torvik-calc sun TO" "today tomorrow"
expect "torvik-calc sun dnes s" "Sliač Štúrovo"
expect "torvik-calc easter 2000 2030 --f" "--format"
expect "torvik-calc sun --" "--help --format --presne --sumrak"
expect "torvik-calc year 2002 Sliač --p" "--presne"
expect "torvik-calc easter --" "--help --format --pravoslavna"
expect "torvik-calc sun 2002-06-21 Sliač --format " "tsv csv json ics"
expect "torvik-calc easter Sl" ""
# A place only where one is due: not where the longitude or nothing is.
expect "torvik-calc sun 2002-06-21 48.66 " ""
expect "torvik-calc sun 48.66 " ""
expect "torvik-calc sun dnes Sliač " ""
expect "torvik-calc year 48.66 " ""
expect "torvik-calc year 2027 " "Bratislava Košice Michalovce Piešťany Poprad Prešov Rožňava Sliač Štúrovo Žilina"
expect "torvik-calc year --format csv 2027 ko" "Košice"
expect "torvik-calc sun --presne dnes -33.87 " ""
# After "--" a word with a minus is an argument: no options.
expect "torvik-calc sun -- -" ""
exit $status
