#!/usr/bin/env python3
"""Writes the game folders that bench/run-cli-bench times glutwacht-cli on.

    make-bench-game.py big DIR     one scenario: a 50 MB UTF-8 script, a 2048 x 2048 map
    make-bench-game.py many DIR    500 scenarios: 56 MB of scripts, 419 MB of maps
    make-bench-game.py small DIR   two scenarios: scripts of 10 kB and 100 kB, as players have

Each folder is a game folder (DIR/Data/Scenarios/...). The scripts have the four
anchors the analysis looks for, German comments with umlauts and CR LF breaks;
the many scenarios come in UTF-8, the ANSI code page and UTF-16, as the game's
own do. The maps are tiled from the sample game's, so they look like maps.
"""

import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.join(HERE, "..", "resources", "demo", "game", "Data", "Scenarios")

HEAD = """using System;
using ScriptServer;

namespace Scripts
{{
    // {name}: Ziele für Bevölkerung, Vorräte und Wohlstand; Gefährliche Ereignisse möglich.
    public class {name} : ScriptServer.IScript
    {{
        IGameInterface game;
        private bool[] goals = new bool[8];
        private int total;

        public void Run(object gameInterface)
        {{
            game = (IGameInterface)gameInterface;
        }}

        public void OnTick(IGameQueryInterface query, int tick)
        {{
            if (tick % 100 == 0) CheckGoals(query);
        }}

        public void OnBeginScenario(IGameQueryInterface query)
        {{
            game.ShowMessage("Willkommen in {name}");
        }}

"""

GOAL = """        private void CheckGoal{k}(IGameQueryInterface query)
        {{
            // Ziel {k}: Bevölkerung und Vorräte prüfen, Größe der Märkte schätzen
            int wanted = {k} * 25 + query.GetDifficulty();
            if (query.GetPopulation() > wanted && !goals[{g}])
            {{
                game.ShowMessage("Ziel {k} erreicht");
                goals[{g}] = true;
            }}
            for (int i = 0; i < 12; ++i) {{ total += query.GetStock(i); }}
        }}

"""

TAIL = """        public void OnScenarioLoad(IGameQueryInterface query)
        {
            goals = new bool[8];
        }
    }
}
"""


def script_text(name, size):
    """The script's text with LF breaks, about `size` characters long."""
    parts = [HEAD.format(name=name)]
    length = len(parts[0]) + len(TAIL)
    k = 0
    while length < size:
        goal = GOAL.format(k=k, g=k % 8)
        parts.append(goal)
        length += len(goal)
        k += 1
    parts.append(TAIL)
    return "".join(parts)


def encoded(text, encoding):
    text = text.replace("\n", "\r\n")
    if encoding == "utf-8":
        return b"\xef\xbb\xbf" + text.encode("utf-8")
    if encoding == "utf-16-le":
        return b"\xff\xfe" + text.encode("utf-16-le")
    return text.encode("cp1252")


def demo_map(name):
    with open(os.path.join(DEMO, name + "_Color.dds"), "rb") as f:
        data = f.read()
    height, width = struct.unpack_from("<II", data, 12)
    return width, height, data[:128], data[128:128 + width * height // 2]


def tiled_map(name, times):
    """The demo map repeated `times` x `times`, block row by block row."""
    width, height, header, blocks = demo_map(name)
    row = width // 4 * 8
    out = bytearray()
    for _ in range(times):
        for r in range(height // 4):
            out += blocks[r * row:(r + 1) * row] * times
    header = bytearray(header)
    struct.pack_into("<II", header, 12, height * times, width * times)
    return bytes(header) + bytes(out)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def scenario_folder(game):
    folder = os.path.join(game, "Data", "Scenarios")
    os.makedirs(folder, exist_ok=True)
    return folder


def make_big(game):
    folder = scenario_folder(game)
    write(os.path.join(folder, "Gross.cs"), encoded(script_text("Gross", 48_100_000), "utf-8"))
    write(os.path.join(folder, "Gross.scn"), b"\0" * 532)
    write(os.path.join(folder, "Gross_Color.dds"), tiled_map("Roma", 2))


def make_many(game):
    folder = scenario_folder(game)
    rng = random.Random(11)
    maps = [tiled_map("Roma", 2), tiled_map("Roma", 1), tiled_map("Narona", 1)]
    # 130 maps of 2048², 250 of 1024², 120 of 512²: 419 MB, as a large install holds.
    sizes = [0] * 130 + [1] * 250 + [2] * 120
    rng.shuffle(sizes)
    for i in range(500):
        name = "Provinz%03d" % i
        encoding = rng.choice(["utf-8"] * 14 + ["cp1252"] * 3 + ["utf-16-le"] * 3)
        # 112 kB on average (umlauts take two bytes in UTF-8), UTF-16 files as many bytes.
        characters = rng.randint(38_000, 175_000)
        if encoding == "utf-16-le":
            characters //= 2
        write(os.path.join(folder, name + ".cs"), encoded(script_text(name, characters), encoding))
        write(os.path.join(folder, name + ".scn"), b"\0" * 532)
        write(os.path.join(folder, name + "_Color.dds"), maps[sizes[i]])


def make_small(game):
    folder = scenario_folder(game)
    for name, size in (("Klein", 10_000), ("Mittel", 100_000)):
        write(os.path.join(folder, name + ".cs"), encoded(script_text(name, size), "utf-8"))
        write(os.path.join(folder, name + ".scn"), b"\0" * 532)
        write(os.path.join(folder, name + "_Color.dds"), tiled_map("Narona", 1))


def main(argv):
    makers = {"big": make_big, "many": make_many, "small": make_small}
    if len(argv) != 3 or argv[1] not in makers:
        sys.exit(__doc__)
    makers[argv[1]](argv[2])


if __name__ == "__main__":
    main(sys.argv)
