"""What the check scripts here share: a check that fails is noted with
what it was about, and the report at the end prints the first forty and
their count."""

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def report(about=""):
    """Prints the failures (the first forty) and their count, `about` after
    it; the exit status: 1 when any check failed."""
    for failure in failures[:40]:
        print(failure)
    print(f"{len(failures)} failures{about}")
    return 1 if failures else 0
