#!/usr/bin/env python3
"""Writes the demo scenarios' map pictures (<name>_Color.dds) into the demo game folder.

Run from anywhere: python3 resources/demo/tools/make_maps.py [name ...]
Reproduces the committed files byte for byte.
"""

import os
import sys

import dds
import terrain

SCENARIOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game", "Data", "Scenarios")

# Tingis has no map on purpose: it shows the warning about a missing map picture.
MAPS = [
    dict(name="Alexandria", size=(512, 512), seed=101, biome="desert", sea="N", coast=0.3,
         river=("S", "N"), city=(0.45, 0.2), roads="SWE", farm_radius=0.12),
    dict(name="Caesarea", size=(512, 512), seed=102, biome="desert", sea="W", coast=0.18,
         city=(0.15, 0.5), roads="NES", farm_radius=0.2, relief=1.2),
    dict(name="Capua", size=(512, 512), seed=103, biome="mediterranean", river=("N", "S"),
         city=(0.5, 0.5), roads="NSWE", relief=0.8),
    dict(name="Carthago", size=(512, 512), seed=104, biome="mediterranean", sea="NE", coast=0.22,
         river=("S", "N"), city=(0.6, 0.3), roads="SW"),
    dict(name="Corduba", size=(512, 512), seed=105, biome="mediterranean", river=("W", "E"),
         city=(0.5, 0.45), roads="NSW"),
    dict(name="Gallische Küste", size=(512, 255), seed=106, biome="green", sea="W", coast=0.22,
         river=("E", "W"), city=(0.3, 0.5), roads="E"),
    dict(name="Londinium", size=(512, 512), seed=107, biome="green", river=("W", "E"),
         city=(0.55, 0.4), roads="NSWE", relief=0.8),
    dict(name="Mediolanum", size=(512, 512), seed=108, biome="green", river=("N", "S"),
         city=(0.5, 0.5), roads="NSWE", four_cc=b"DXT5"),
    dict(name="Narona", size=(512, 512), seed=109, biome="mediterranean", sea="SW", coast=0.25,
         river=("N", "S"), city=(0.5, 0.65), roads="NE", relief=1.2),
    dict(name="Roma", size=(1024, 1024), seed=110, biome="mediterranean", sea="W", coast=0.15,
         river=("E", "W"), city=(0.45, 0.5), roads="NSE", city_radius=40),
    dict(name="Syracusae", size=(512, 512), seed=111, biome="mediterranean", sea="ES", coast=0.2,
         city=(0.75, 0.7), roads="NW"),
    dict(name="Tarraco", size=(512, 512), seed=112, biome="mediterranean", sea="E", coast=0.2,
         river=("W", "E"), city=(0.8, 0.45), roads="NSW"),
]


def main(names):
    for map_entry in MAPS:
        if names and map_entry["name"] not in names:
            continue
        width, height = map_entry["size"]
        image = terrain.paint_map(map_entry)
        data = dds.dds_file(image, width, height, map_entry.get("four_cc", b"DXT1"))
        path = os.path.join(SCENARIOS, map_entry["name"] + "_Color.dds")
        with open(path, "wb") as out:
            out.write(data)
        print(f"{map_entry['name']}_Color.dds: {width} x {height}, {len(data)} bytes")


if __name__ == "__main__":
    main(sys.argv[1:])
