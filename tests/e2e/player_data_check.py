"""Checks what a game left in its data folder: the player's data as exported (JSON) and
the analytics events (the events table of analytics.db).

Usage: python3 player_data_check.py EXPORT.json ANALYTICS.db < CHECKS

CHECKS is Python run with these names:
  exported        the export as a dict
  record(key)     one stored record, decoded when it is kept as JSON text
  stats(a, b)     the answer history item of a x b
  events          every event in order, as (name, properties)
  names           the names of the events, in order
  named(name)     the properties of each event of that name, in order
  expect(condition, message)
Exits 1, naming each failed expectation and what was stored, when one fails.
"""
import json
import sqlite3
import sys


def load_events(path):
    # Read-only: a missing database is a failure, not a new empty file in the folder.
    with sqlite3.connect("file:%s?mode=ro" % path, uri=True) as db:
        rows = db.execute("select name, properties from events order by rowid").fetchall()
    return [(name, json.loads(properties)) for name, properties in rows]


def main():
    export_path, events_path = sys.argv[1], sys.argv[2]
    with open(export_path, encoding="utf-8") as file:
        exported = json.load(file)
    events = load_events(events_path)
    problems = []

    def record(key):
        value = exported.get(key)
        return json.loads(value) if isinstance(value, str) else value

    def expect(condition, message):
        if not condition:
            problems.append(message)

    checks = {
        "exported": exported,
        "record": record,
        "stats": lambda a, b: record("Statistics")["answersHistory"][a * 13 + b],
        "events": events,
        "names": [name for name, _ in events],
        "named": lambda wanted: [properties for name, properties in events if name == wanted],
        "expect": expect,
    }
    exec(compile(sys.stdin.read(), "<checks>", "exec"), checks)
    if not problems:
        return 0
    for problem in problems:
        print("   ", problem)
    print("    stored:", {key: value for key, value in exported.items() if not key.startswith("Statistics")})
    print("    events:", checks["names"])
    return 1


if __name__ == "__main__":
    sys.exit(main())
