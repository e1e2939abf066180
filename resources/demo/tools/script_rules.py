"""How Glutwacht reads and edits a scenario script, in a few lines of Python, so that the demo's
scripts can be generated already edited and their expected outcomes checked against the same rules.
"""

RUN_NEEDLE = "public void Run(object gameInterface)"
BRACE_NEEDLES = [  # register name, signature needle
    ("PosToolsInit1", "void OnTick(IGameQueryInterface"),
    ("PosToolsInit2", "void OnBeginScenario(IGameQueryInterface"),
    ("PosToolsNewSet", "void OnScenarioLoad(IGameQueryInterface"),
]
TOOL_MARKERS = [
    ("ToolsVariableLine", "private Toolset Tools;", 1),
    ("ToolsInitLine1", "Tools.Init(game)", 1),
    ("ToolsInitLine2", "Tools.Init(game)", 2),
    ("ToolsNewToolLine", "Tools = new Toolset()", 1),
]
SETTERS = [  # register stem, needle, toggle
    ("FireLine", "SetFireCollapse", "NoFire"),
    ("GodLine", "SetGodEvents", "NoGod"),
    ("PainLine", "SetPlagueEvents", "NoPain"),
    ("WeatherLine", "SetWeatherActive", "NoWeather"),
]
TOGGLES = [toggle for _, _, toggle in SETTERS]

INDENT = " " * 7
DECLARATION = INDENT + "private Toolset Tools;"
INIT = INDENT + "Tools.Init(game);"
CREATION = INDENT + "Tools = new Toolset();"

BOMS = [(b"\xef\xbb\xbf", "utf-8"), (b"\xff\xfe", "utf-16-le"), (b"\xfe\xff", "utf-16-be")]


def decode(data):
    """Text and encoding name as the line buffer decides them: a byte-order mark, else ANSI."""
    for bom, encoding in BOMS:
        if data.startswith(bom):
            return data[len(bom):].decode(encoding), encoding
    return data.decode("cp1252"), "cp1252"


def split_lines(text):
    """Lines as the buffer counts them: every CR LF, LF or CR ends a line, and the empty piece
    after a final break is no line."""
    text = text.replace("\r\n", "\n").replace("\r", "\n")
    if not text:
        return []
    lines = text.split("\n")
    return lines[:-1] if text.endswith("\n") else lines


def setting_lines(off):
    """The four setter lines; `off` is the set of toggles switched to "deaktiviert"."""
    names = ["SetFireCollapse", "SetGodEvents", "SetPlagueEvents", "SetWeatherActive"]
    return [f"{INDENT}game.{name}({'false' if toggle in off else 'true'});"
            for name, toggle in zip(names, TOGGLES)]


def _find(lines, needle, start=0):
    for i in range(start, len(lines)):
        if needle in lines[i]:
            return i
    return None


def anchors(lines):
    found = {"PosPrivateVariable": _find(lines, RUN_NEEDLE) or 0}
    for register, needle in BRACE_NEEDLES:
        value = 0
        for i, line in enumerate(lines):
            if needle not in line:
                continue
            for j in range(i + 1, min(i + 11, len(lines))):
                if "{" in lines[j]:
                    value = j + 1
                    break
        found[register] = value
    return found


def analyse(lines):
    result = {"registers": anchors(lines), "ScriptAlreadyEdited": False, "toggles": set()}
    registers = result["registers"]
    if any(registers[name] == 0 for name in list(registers)):
        result.update(EditState="NotEditable", ChangeInfo="  nicht editierbar", Einstellen=False,
                      Caption=None)
        return result
    result.update(EditState="Editable", ChangeInfo="  editierbar", Einstellen=True,
                  Caption="Einstellungen festlegen")
    searches = [(name, needle, occurrence, None) for name, needle, occurrence in TOOL_MARKERS]
    for stem, needle, toggle in SETTERS:
        searches += [(f"{stem}{n}", needle, n, toggle) for n in (1, 2, 3)]
    previous_hit = None
    for name, needle, occurrence, toggle in searches:
        registers[name] = 0
        if occurrence == 1:
            start = 0
        elif previous_hit is None:
            continue
        else:
            start = previous_hit + 1
        hit = _find(lines, needle, start)
        previous_hit = hit
        if hit is None:
            continue
        registers[name] = hit
        result["ScriptAlreadyEdited"] = True
        if occurrence == 1 and toggle and "false" in lines[hit]:
            result["toggles"].add(toggle)
    if result["ScriptAlreadyEdited"]:
        markers = [name for name in registers if not name.startswith("Pos")]
        if any(registers[name] == 0 for name in markers):
            result.update(EditState="NotEditable", ChangeInfo="  nicht editierbar", Einstellen=False)
        else:
            result.update(EditState="Edited", ChangeInfo="ist editiert", Einstellen=True,
                          Caption="  Einstellungen ändern")
    return result


def first_edit(lines, registers, off):
    """Inserts the sixteen lines, each group directly at its own anchor whatever the order of the
    methods: groups go in from the bottom up, so no insertion moves an anchor still to be used."""
    settings = setting_lines(off)
    groups = [
        (registers["PosPrivateVariable"], 0, [DECLARATION]),
        (registers["PosToolsInit1"], 1, [INIT] + settings),
        (registers["PosToolsInit2"], 2, [INIT] + settings),
        (registers["PosToolsNewSet"], 3, [CREATION] + settings),
    ]
    edited = list(lines)
    for index, _, group in sorted(groups, key=lambda g: (-g[0], -g[1])):
        edited[index:index] = group
    return edited


def first_edit_by_table(lines, registers, off):
    """The sixteen insertions at the fixed indices that hold when the anchors lie in the order
    Run, OnTick, OnBeginScenario, OnScenarioLoad."""
    settings = setting_lines(off)
    d, g, v, load = (registers[name] for name in
                     ("PosPrivateVariable", "PosToolsInit1", "PosToolsInit2", "PosToolsNewSet"))
    inserts = [(d, DECLARATION), (g + 1, INIT)] + [(g + 2 + i, s) for i, s in enumerate(settings)]
    inserts += [(v + 6, INIT)] + [(v + 7 + i, s) for i, s in enumerate(settings)]
    inserts += [(load + 11, CREATION)] + [(load + 12 + i, s) for i, s in enumerate(settings)]
    edited = list(lines)
    for index, line in inserts:
        if index <= len(edited):
            edited.insert(index, line)
    return edited


def rewrite(lines, registers, off):
    settings = setting_lines(off)
    edited = list(lines)
    for (stem, _, _), setting in zip(SETTERS, settings):
        for n in (1, 2, 3):
            edited[registers[f"{stem}{n}"]] = setting
    return edited
