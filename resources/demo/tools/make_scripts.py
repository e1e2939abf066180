#!/usr/bin/env python3
"""Writes the demo scenarios' scripts (.cs) and scenario files (.scn) into the demo game folder.

Run from anywhere: python3 resources/demo/tools/make_scripts.py
The scripts come from sources/*.cs.in (UTF-8, LF); each is written in its own encoding and line
breaks, and the ones shipped already edited get the sixteen lines of a first edit on the way.
Reproduces the committed files byte for byte.
"""

import os
import random

import script_rules

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "sources")
SCENARIOS = os.path.join(HERE, "..", "game", "Data", "Scenarios")

UTF8, ANSI, UTF16LE, UTF16BE = "UTF-8", "Windows-1252", "UTF-16 LE", "UTF-16 BE"
CODECS = {UTF8: (b"\xef\xbb\xbf", "utf-8"), ANSI: (b"", "cp1252"),
          UTF16LE: (b"\xff\xfe", "utf-16-le"), UTF16BE: (b"\xfe\xff", "utf-16-be")}

# name: encoding, line break, final line break, settings of an earlier edit (None: unedited),
# whether its .scn is shipped, and the earlier edit's lines a player has since deleted.
SCRIPTS = [
    dict(name="Alexandria", encoding=UTF8),
    dict(name="Caesarea", encoding=UTF8, scn=False),
    dict(name="Carthago", encoding=UTF16LE),
    dict(name="Corduba", encoding=UTF16BE, edit={"NoGod"}),
    dict(name="Gallische Küste", encoding=UTF8, newline="\n", final_break=False),
    dict(name="Londinium", encoding=ANSI),
    dict(name="Mediolanum", encoding=UTF8),
    dict(name="Narona", encoding=UTF8),
    dict(name="Roma", encoding=UTF8, edit={"NoFire", "NoWeather"}),
    dict(name="Syracusae", encoding=UTF8, edit={"NoPain"}, deleted=["second Tools.Init"]),
    dict(name="Tarraco", encoding=UTF8),
    dict(name="Tingis", encoding=UTF8),
    # The tutorial and the two support files are never listed; the game has them all the same.
    dict(name="Capua", encoding=UTF8),
    dict(name="Tools", encoding=UTF8, scn=False),
    dict(name="AssemblyInfo", encoding=UTF8, scn=False),
]


def edited_lines(lines, settings, deleted):
    analysis = script_rules.analyse(lines)
    assert analysis["EditState"] == "Editable", "an edited script must start from an editable one"
    edited = script_rules.first_edit(lines, analysis["registers"], settings)
    # Shipped edited scripts have their methods in the usual order, where both ways agree.
    assert edited == script_rules.first_edit_by_table(lines, analysis["registers"], settings)
    for what in deleted:
        assert what == "second Tools.Init"
        first = edited.index(script_rules.INIT)
        del edited[edited.index(script_rules.INIT, first + 1)]
    return edited


def script_bytes(entry):
    with open(os.path.join(SOURCES, entry["name"] + ".cs.in"), encoding="utf-8") as source:
        lines = script_rules.split_lines(source.read())
    if entry.get("edit") is not None:
        lines = edited_lines(lines, entry["edit"], entry.get("deleted", []))
    newline = entry.get("newline", "\r\n")
    text = newline.join(lines) + (newline if entry.get("final_break", True) else "")
    bom, codec = CODECS[entry["encoding"]]
    return bom + text.encode(codec)


def scenario_file_bytes(name, seed):
    """Only the name of a scenario file counts for Glutwacht; the content just looks the part."""
    rng = random.Random(seed)
    encoded = name.encode("utf-8")
    body = bytes(int(rng.random() * 256) for _ in range(480 + int(rng.random() * 256)))
    return b"C4SCN" + bytes([1, 0, len(encoded)]) + encoded + body


def main():
    os.makedirs(SCENARIOS, exist_ok=True)
    for seed, entry in enumerate(SCRIPTS, start=1):
        data = script_bytes(entry)
        with open(os.path.join(SCENARIOS, entry["name"] + ".cs"), "wb") as out:
            out.write(data)
        print(f"{entry['name']}.cs: {entry['encoding']}, {len(data)} bytes")
        if entry.get("scn", True):
            with open(os.path.join(SCENARIOS, entry["name"] + ".scn"), "wb") as out:
                out.write(scenario_file_bytes(entry["name"], seed))


if __name__ == "__main__":
    main()
