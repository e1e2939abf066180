#!/usr/bin/env python3
"""Checks the demo game folder against what Glutwacht shows for each scenario, and prints the table
of expected outcomes that resources/demo/README.md carries.

    python3 resources/demo/tools/check_demo.py              # check, print the table
    python3 resources/demo/tools/check_demo.py --png DIR    # also write each map as the preview shows it
    python3 resources/demo/tools/check_demo.py --regenerate # also compare every file with a fresh build

Exits with 1 when a scenario does not behave as EXPECTED says.
"""

import argparse
import os
import sys

import dds
import make_maps
import make_scripts
import script_rules
import terrain

SCENARIOS = make_scripts.SCENARIOS
EXCLUDED = ["Arretium.cs", "Brundisium.cs", "Capua.cs", "Verona.cs", "Genoa.cs", "Tools.cs",
            "AssemblyInfo.cs"]
KINDS = [
    ("Original Szenario", "Amida Djedu Corduba Roma Cyrene"),
    ("Königreich Kampagne", "Brundisium Arretium Genoa Capua Verona"),
    ("Republik Kampagne", "Syracusae Narbo Caralis Corinth Narona Condate_Riedonum Carthago "
                          "Mediolanum Thessalonica Burdigala Tarraco Emerita_Augusta Hippo_Regius "
                          "Londinium"),
    ("Imperium Kampagne", "Viminacium Alexandria Lugdunum Caesarea Ephesus Tingis Nicomedia Argos "
                          "Virunum Ulpia_Traiana Antiochia Moguntiacum Tarsus Colonia_Agrippina"),
]
MAP_MISSING = "Es konnte keine Kartengrafik ({}_Color.dds) gefunden werden. Ohne diese Grafik ist " \
              "das Szenario nicht lauffähig!"
SCN_MISSING = "Es konnte keine Szenariodatei ({}.scn) gefunden werden. Ohne diese Datei ist das " \
              "Szeanrio nicht lauffähig!"
MAP_FAULTY = "Die Grafikdatei <ScenarioFolder>{}_Color.dds ist fehlerhaft! Dies kann im Spiel zu " \
             "Problemen führen."

# What the window shows right after selecting each listed script, in the order a Windows folder
# lists them. Toggles name those on "deaktiviert"; boxes are the "Dateifehler" boxes in order.
EXPECTED = [
    dict(script="Alexandria.cs", kind="Imperium Kampagne", info="  editierbar", toggles=""),
    dict(script="Caesarea.cs", kind="Imperium Kampagne", info="  editierbar", toggles="",
         boxes=["scn"]),
    dict(script="Carthago.cs", kind="Republik Kampagne", info="  editierbar", toggles=""),
    dict(script="Corduba.cs", kind="Original Szenario", info="ist editiert", toggles="NoGod"),
    dict(script="Gallische Küste.cs", kind="Userszenario", info="  editierbar", toggles=""),
    dict(script="Londinium.cs", kind="Republik Kampagne", info="  editierbar", toggles=""),
    dict(script="Mediolanum.cs", kind="Republik Kampagne", info="  editierbar", toggles="",
         boxes=["faulty"]),
    dict(script="Narona.cs", kind="Republik Kampagne", info="  nicht editierbar", toggles=""),
    dict(script="Roma.cs", kind="Original Szenario", info="ist editiert",
         toggles="NoFire NoWeather"),
    dict(script="Syracusae.cs", kind="Republik Kampagne", info="  nicht editierbar",
         toggles="NoPain", incomplete=True),
    dict(script="Tarraco.cs", kind="Republik Kampagne", info="  nicht editierbar", toggles=""),
    dict(script="Tingis.cs", kind="Imperium Kampagne", info="  editierbar", toggles="",
         boxes=["map"]),
]

MARKER_NEEDLES = ["private Toolset Tools;", "Tools.Init(game)", "Tools = new Toolset()",
                  "SetFireCollapse", "SetGodEvents", "SetPlagueEvents", "SetWeatherActive"]


def scenario_kind(scn_name):
    for text, names in KINDS:
        if scn_name in [name.replace("_", " ") + ".scn" for name in names.split()]:
            return text
    return "Userszenario"


def listed_scripts():
    names = [n for n in os.listdir(SCENARIOS) if n.endswith(".cs") and n not in EXCLUDED]
    return sorted(names, key=str.casefold)


def load_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    text, encoding = script_rules.decode(data)
    breaks = "LF" if "\r" not in text else "CR LF"
    return script_rules.split_lines(text), encoding, breaks, text.endswith(("\n", "\r"))


def select(name):
    """The selection of one script: companion checks, preview, analysis."""
    base = name[:-3]
    path = os.path.join(SCENARIOS, base)
    boxes, panel = [], True
    if not os.path.isfile(path + "_Color.dds"):
        boxes.append("map")
        panel = False
    if not os.path.isfile(path + ".scn"):
        boxes.append("scn")
        panel = False
    preview = None
    if os.path.isfile(path + "_Color.dds"):
        with open(path + "_Color.dds", "rb") as f:
            preview, faulty = dds.decode_like_preview(f.read())
        if faulty:
            boxes.append("faulty")
    lines, encoding, breaks, final_break = load_lines(os.path.join(SCENARIOS, name))
    return dict(base=base, kind=scenario_kind(base + ".scn"), boxes=boxes, panel=panel,
                preview=preview, lines=lines, encoding=encoding, breaks=breaks,
                final_break=final_break, analysis=script_rules.analyse(lines))


def problems_of(name, seen, expected):
    analysis = seen["analysis"]
    problems = []
    if seen["kind"] != expected["kind"]:
        problems.append(f"kind {seen['kind']!r}")
    if analysis["ChangeInfo"] != expected["info"]:
        problems.append(f"ChangeInfo {analysis['ChangeInfo']!r}")
    if " ".join(sorted(analysis["toggles"])) != " ".join(sorted(expected["toggles"].split())):
        problems.append(f"toggles {sorted(analysis['toggles'])}")
    if seen["boxes"] != expected.get("boxes", []):
        problems.append(f"boxes {seen['boxes']}")
    incomplete = analysis["ScriptAlreadyEdited"] and analysis["EditState"] == "NotEditable"
    if incomplete != bool(expected.get("incomplete")):
        problems.append("incomplete edit" if incomplete else "not an incomplete edit")
    text = "\n".join(seen["lines"])
    if analysis["EditState"] != "Edited" and not expected.get("incomplete"):
        problems += [f"needle {n!r} in an unedited script" for n in MARKER_NEEDLES if n in text]
    for needle in [script_rules.RUN_NEEDLE] + [n for _, n in script_rules.BRACE_NEEDLES]:
        if text.count(needle) > 1:
            problems.append(f"{needle!r} more than once")
    problems += after_apply_problems(seen)
    return problems


def after_apply_problems(seen):
    """Applying settings must leave an editable or edited script edited, with the toggles as set."""
    analysis = seen["analysis"]
    if analysis["EditState"] == "NotEditable":
        return []
    wanted = {"NoGod", "NoPain"}
    if analysis["EditState"] == "Editable":
        edited = script_rules.first_edit(seen["lines"], analysis["registers"], wanted)
        if len(edited) != len(seen["lines"]) + 16:
            return ["first edit did not insert sixteen lines"]
    else:
        edited = script_rules.rewrite(seen["lines"], analysis["registers"], wanted)
    again = script_rules.analyse(edited)
    if again["EditState"] != "Edited" or again["toggles"] != wanted:
        return [f"after applying: {again['EditState']} {sorted(again['toggles'])}"]
    return []


def markdown_table(results):
    rows = ["| # | Script | Encoding, line breaks | `SCNStatus` | `Dateifehler` boxes | `Panel` | "
            "`ChangeInfo` | `Einstellen` | Toggles on \"deaktiviert\" | Anchors d, g, v, L |",
            "|---|---|---|---|---|---|---|---|---|---|"]
    box_text = {"map": "map missing", "scn": "scenario file missing", "faulty": "map faulty"}
    for i, (name, seen) in enumerate(results):
        a = seen["analysis"]
        anchors = ", ".join(str(a["registers"][r]) for r in
                            ("PosPrivateVariable", "PosToolsInit1", "PosToolsInit2", "PosToolsNewSet"))
        button = ("enabled" if a["Einstellen"] else "disabled") + \
            (f", \"{a['Caption']}\"" if a["Caption"] else ", caption unchanged")
        encoding = {"utf-8": "UTF-8 BOM", "utf-16-le": "UTF-16 LE BOM", "utf-16-be": "UTF-16 BE BOM",
                    "cp1252": "ANSI (1252)"}[seen["encoding"]]
        breaks = seen["breaks"] + ("" if seen["final_break"] else ", no final break")
        rows.append(f"| {i} | {name} | {encoding}, {breaks} | \"{seen['kind']}\" | "
                    f"{', '.join(box_text[b] for b in seen['boxes']) or 'none'} | "
                    f"{'visible' if seen['panel'] else 'hidden'} | \"{a['ChangeInfo']}\" | {button} | "
                    f"{', '.join(sorted(a['toggles'])) or 'none'} | {anchors} |")
    return "\n".join(rows)


def marker_table(results):
    rows = ["| Script | Tools lines (Variable, Init1, Init2, NewTool) | Fire | God | Pain | Weather |",
            "|---|---|---|---|---|---|"]
    for name, seen in results:
        r = seen["analysis"]["registers"]
        if not seen["analysis"]["ScriptAlreadyEdited"]:
            continue
        tools = ", ".join(str(r[n]) for n in
                          ("ToolsVariableLine", "ToolsInitLine1", "ToolsInitLine2", "ToolsNewToolLine"))
        setters = [", ".join(str(r[f"{stem}{n}"]) for n in (1, 2, 3)) for stem, _, _ in
                   script_rules.SETTERS]
        rows.append(f"| {name} | {tools} | " + " | ".join(setters) + " |")
    return "\n".join(rows)


def regeneration_problems():
    problems = []
    for entry in make_scripts.SCRIPTS:
        with open(os.path.join(SCENARIOS, entry["name"] + ".cs"), "rb") as f:
            if f.read() != make_scripts.script_bytes(entry):
                problems.append(entry["name"] + ".cs differs from a fresh build")
    for map_entry in make_maps.MAPS:
        width, height = map_entry["size"]
        fresh = dds.dds_file(terrain.paint_map(map_entry), width, height, map_entry.get("four_cc", b"DXT1"))
        with open(os.path.join(SCENARIOS, map_entry["name"] + "_Color.dds"), "rb") as f:
            if f.read() != fresh:
                problems.append(map_entry["name"] + "_Color.dds differs from a fresh build")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--png", help="folder for the previews as Glutwacht shows them")
    parser.add_argument("--regenerate", action="store_true")
    args = parser.parse_args()

    names = listed_scripts()
    results = [(name, select(name)) for name in names]
    failed = []
    if names != [e["script"] for e in EXPECTED]:
        failed.append(f"listed scripts {names}")
    for (name, seen), expected in zip(results, EXPECTED):
        failed += [f"{name}: {p}" for p in problems_of(name, seen, expected)]
        if args.png and seen["preview"]:
            os.makedirs(args.png, exist_ok=True)
            with open(os.path.join(args.png, seen["base"] + ".png"), "wb") as out:
                out.write(dds.png_file(seen["preview"]))
    if args.regenerate:
        failed += regeneration_problems()

    print(markdown_table(results))
    print()
    print(marker_table(results))
    for problem in failed:
        print("FAILED:", problem, file=sys.stderr)
    print(f"{len(results) - len({p.split(':')[0] for p in failed})} passed, "
          f"{len({p.split(':')[0] for p in failed})} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
