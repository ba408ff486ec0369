"""A strict check of iCalendar files as RFC 5545 writes them, for the parts
torvik-calc uses. Lenient readers (python3-icalendar among them) take
unescaped commas, lines folded one octet too late or in the middle of a
character without a word; this check does not.

    faults(raw) -> list of what is wrong, empty for a sound file
    uids(raw)   -> the UIDs of the file's events, in order

Run as a program it checks the files named on the command line.
"""
import collections
import datetime as dt
import re
import sys

# 3.1: a name is an IANA token or an X-name; parameter values are text
# without control characters, double quotes, ";", ":" and ",", or quoted.
NAME = r"[A-Za-z0-9-]+"
PARAM_TEXT = r'[^\x00-\x08\x0a-\x1f\x7f";:,]*'
QUOTED = r'"[^\x00-\x08\x0a-\x1f\x7f"]*"'
PARAM_VALUE = f"(?:{QUOTED}|{PARAM_TEXT})"
PARAM = f"{NAME}={PARAM_VALUE}(?:,{PARAM_VALUE})*"
CONTENT_LINE = re.compile(f"({NAME})((?:;{PARAM})*):(.*)", re.S)
CONTROL = re.compile(r"[\x00-\x08\x0a-\x1f\x7f]")

# 3.3.11: in TEXT a backslash escapes only itself, ";", "," and a newline
# ("\n" or "\N"); ";" and "," never stand alone in a single value.
TEXT = re.compile(r'(?:[^\\;,]|\\[\\;,nN])*', re.S)
TEXT_PROPERTIES = {"SUMMARY", "DESCRIPTION", "LOCATION", "UID", "COMMENT", "PRODID", "X-WR-CALNAME"}
# 3.3.6 and 3.8.2.6
FLOAT = r"[+-]?[0-9]+(?:\.[0-9]+)?"
GEO = re.compile(f"({FLOAT});({FLOAT})")
DURATION = re.compile(r"[+-]?P(?:[0-9]+W|[0-9]+D(?:T(?:[0-9]+H(?:[0-9]+M(?:[0-9]+S)?)?|[0-9]+M(?:[0-9]+S)?|[0-9]+S))?"
                      r"|T(?:[0-9]+H(?:[0-9]+M(?:[0-9]+S)?)?|[0-9]+M(?:[0-9]+S)?|[0-9]+S))")
DATE = re.compile(r"([0-9]{4})([0-9]{2})([0-9]{2})")
DATE_TIME = re.compile(r"([0-9]{4})([0-9]{2})([0-9]{2})T([0-9]{2})([0-9]{2})([0-9]{2})(Z?)")

ONCE_IN_CALENDAR = {"PRODID", "VERSION", "CALSCALE", "METHOD"}
ONCE_IN_EVENT = {"UID", "DTSTAMP", "DTSTART", "DTEND", "DURATION", "SUMMARY", "DESCRIPTION", "LOCATION", "GEO",
                 "TRANSP", "CLASS", "CREATED", "LAST-MODIFIED", "STATUS", "SEQUENCE"}


def content_lines(raw, faults):
    """The unfolded content lines of raw (bytes), with faults of the folding."""
    if not raw.endswith(b"\r\n"):
        faults.append("the file does not end with CRLF")
    physical = raw.split(b"\r\n")
    if physical and physical[-1] == b"":
        physical.pop()
    logical = []
    for number, line in enumerate(physical, 1):
        if b"\r" in line or b"\n" in line:
            faults.append(f"line {number}: a CR or LF that does not end a line")
        if len(line) > 75:
            faults.append(f"line {number}: {len(line)} octets, more than 75")
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            faults.append(f"line {number}: not UTF-8 on its own (a fold inside a character?)")
        if line[:1] in (b" ", b"\t"):
            if not logical:
                faults.append(f"line {number}: the file begins with a continuation")
                continue
            logical[-1] = (logical[-1][0], logical[-1][1] + line[1:])
        elif line == b"":
            faults.append(f"line {number}: empty")
        else:
            logical.append((number, line))
    lines = []
    for number, line in logical:
        try:
            lines.append((number, line.decode("utf-8")))
        except UnicodeDecodeError:
            faults.append(f"line {number}: not UTF-8 when unfolded")
    return lines


def valid_date(match):
    try:
        return dt.date(int(match[1]), int(match[2]), int(match[3]))
    except ValueError:
        return None


def valid_date_time(match):
    date = valid_date(match)
    hour, minute, second = int(match[4]), int(match[5]), int(match[6])
    if date is None or hour > 23 or minute > 59 or second > 60:
        return None
    return dt.datetime(date.year, date.month, date.day, hour, minute, min(second, 59))


def parameters(text):
    params = {}
    for part in re.findall(f";({NAME})=({PARAM_VALUE}(?:,{PARAM_VALUE})*)", text):
        params[part[0].upper()] = part[1]
    return params


def check_value(where, name, params, value, faults):
    """Faults of one property's value; returns the parsed date or date-time."""
    if CONTROL.search(value.replace("\t", "")):
        faults.append(f"{where}: a control character in the value")
    if name in TEXT_PROPERTIES and not TEXT.fullmatch(value):
        faults.append(f"{where}: TEXT with an unescaped ';' or ',' or a bad escape: {value!r}")
    if name == "GEO":
        match = GEO.fullmatch(value)
        if not match:
            faults.append(f"{where}: GEO is not latitude;longitude: {value!r}")
        elif not (-90 <= float(match[1]) <= 90 and -180 <= float(match[2]) <= 180):
            faults.append(f"{where}: GEO out of range: {value!r}")
    if name == "DURATION" and not DURATION.fullmatch(value):
        faults.append(f"{where}: not a duration: {value!r}")
    if name == "TRANSP" and value not in ("OPAQUE", "TRANSPARENT"):
        faults.append(f"{where}: TRANSP {value!r}")
    if name == "VERSION" and value != "2.0":
        faults.append(f"{where}: VERSION {value!r}")
    if name in ("DTSTART", "DTEND", "DTSTAMP"):
        if params.get("VALUE") == "DATE":
            match = DATE.fullmatch(value)
            parsed = match and valid_date(match)
            if name == "DTSTAMP" or not parsed:
                faults.append(f"{where}: not a date: {value!r}")
            return parsed
        match = DATE_TIME.fullmatch(value)
        parsed = match and valid_date_time(match)
        if not parsed:
            faults.append(f"{where}: not a date-time: {value!r}")
        elif name == "DTSTAMP" and not match[7]:
            faults.append(f"{where}: DTSTAMP not in UTC: {value!r}")
        return parsed
    return None


def faults(raw):
    found = []
    stack = []
    calendar_props, event = {}, None
    all_uids = []
    for number, line in content_lines(raw, found):
        where = f"line {number}"
        match = CONTENT_LINE.fullmatch(line)
        if not match:
            found.append(f"{where}: not name[;param=value]:value: {line[:60]!r}")
            continue
        name, params, value = match[1].upper(), parameters(match[2]), match[3]
        if name == "BEGIN":
            if not stack and value != "VCALENDAR" or stack and value == "VCALENDAR":
                found.append(f"{where}: BEGIN:{value} out of place")
            stack.append(value)
            if value == "VEVENT":
                event = {"where": where}
            continue
        if name == "END":
            if not stack or stack[-1] != value:
                found.append(f"{where}: END:{value} does not close {stack[-1] if stack else 'anything'}")
            else:
                stack.pop()
            if value == "VEVENT" and event is not None:
                check_event(event, found, all_uids)
                event = None
            if value == "VCALENDAR":
                for required in ("PRODID", "VERSION"):
                    if required not in calendar_props:
                        found.append(f"{where}: the calendar has no {required}")
            continue
        if not stack:
            found.append(f"{where}: a property outside the calendar")
            continue
        parsed = check_value(f"{where} {name}", name, params, value, found)
        props = event if stack[-1] == "VEVENT" else calendar_props if stack == ["VCALENDAR"] else None
        if props is None:
            continue
        once = ONCE_IN_EVENT if props is event else ONCE_IN_CALENDAR
        if name in once and name in props:
            found.append(f"{where}: {name} twice")
        props[name] = (value, parsed, params)
    if stack:
        found.append(f"the file ends inside {stack[-1]}")
    duplicates = sorted(uid for uid, count in collections.Counter(all_uids).items() if count > 1)
    for uid in duplicates[:5]:
        found.append(f"UID {uid} on more than one event")
    return found


def check_event(event, found, all_uids):
    where = event["where"]
    for required in ("UID", "DTSTAMP", "DTSTART"):
        if required not in event:
            found.append(f"event at {where}: no {required}")
    if "DTEND" in event and "DURATION" in event:
        found.append(f"event at {where}: both DTEND and DURATION")
    if "UID" in event:
        all_uids.append(event["UID"][0])
    start, end = event.get("DTSTART"), event.get("DTEND")
    if start and end and start[1] and end[1]:
        if type(start[1]) is not type(end[1]):
            found.append(f"event at {where}: DTSTART and DTEND of different types")
        elif end[1] <= start[1]:
            found.append(f"event at {where}: DTEND not after DTSTART")
    if start and start[2].get("VALUE") == "DATE" and "DURATION" in event and "T" in event["DURATION"][0]:
        found.append(f"event at {where}: a day with a duration in hours")


def uids(raw):
    lines = content_lines(raw, [])
    return [line[4:] for _, line in lines if line.startswith("UID:")]


if __name__ == "__main__":
    status = 0
    for path in sys.argv[1:]:
        with open(path, "rb") as file:
            for fault in faults(file.read())[:20]:
                print(f"{path}: {fault}")
                status = 1
    sys.exit(status)
