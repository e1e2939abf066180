"""Paints a top-down scenario map (sea, coast, land, hills, fields, a river, roads, a city) as rows
of (r, g, b) tuples, reproducibly from a seed.

Floats only go through +, -, *, / and sqrt, and randomness only through Random.random(), so a seed
gives the same picture with any Python 3 on any machine.
"""

import math
import random

BIOMES = {
    # ground dry, ground lush, hills, rock, beach, vegetation, farm crops
    "desert": dict(dry=(218, 190, 136), lush=(200, 166, 110), hills=(180, 144, 98), rock=(152, 122, 92),
                   beach=(236, 218, 170), green=(92, 128, 54),
                   crops=[(120, 150, 62), (96, 134, 52), (170, 160, 88), (142, 118, 72)],
                   road=(164, 140, 104), trees=0.0),
    "mediterranean": dict(dry=(164, 158, 92), lush=(122, 138, 70), hills=(146, 130, 92), rock=(168, 158, 140),
                          beach=(228, 210, 162), green=(70, 96, 48),
                          crops=[(206, 184, 96), (124, 150, 62), (152, 112, 72), (178, 166, 94)],
                          road=(196, 178, 140), trees=0.04),
    "green": dict(dry=(104, 142, 66), lush=(74, 118, 50), hills=(108, 122, 76), rock=(136, 134, 124),
                  beach=(212, 202, 162), green=(40, 82, 40),
                  crops=[(200, 180, 94), (122, 156, 66), (146, 108, 70), (96, 140, 60)],
                  road=(176, 160, 126), trees=1.0),
}

DEEP_WATER = (22, 52, 104)
SHALLOW_WATER = (48, 100, 150)
RIVER_WATER = (52, 104, 156)
BRIDGE = (118, 88, 60)
SEA_LEVEL = 0.42


def _smooth(t):
    return t * t * (3.0 - 2.0 * t)


def _clamp(value, low, high):
    return low if value < low else high if value > high else value


def _mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def _noise_layer(rng, width, height, period):
    """Smoothly interpolated random lattice values in 0..1."""
    grid = [[rng.random() for _ in range(width // period + 2)] for _ in range(height // period + 2)]
    columns = [(x // period, _smooth((x % period) / period)) for x in range(width)]
    layer = []
    for y in range(height):
        row0, row1 = grid[y // period], grid[y // period + 1]
        ty = _smooth((y % period) / period)
        out = []
        for gx, tx in columns:
            a = row0[gx] + (row0[gx + 1] - row0[gx]) * tx
            b = row1[gx] + (row1[gx + 1] - row1[gx]) * tx
            out.append(a + (b - a) * ty)
        layer.append(out)
    return layer


def fractal_noise(rng, width, height, largest_period, octaves):
    total = [[0.0] * width for _ in range(height)]
    amplitude, weight, period = 1.0, 0.0, largest_period
    for _ in range(octaves):
        layer = _noise_layer(rng, width, height, max(2, period))
        for y in range(height):
            row, source = total[y], layer[y]
            for x in range(width):
                row[x] += source[x] * amplitude
        weight += amplitude
        amplitude *= 0.5
        period //= 2
    return [[value / weight for value in row] for row in total]


def _edge_point(rng, side, width, height, low=0.25, high=0.75):
    t = low + (high - low) * rng.random()
    return {"N": (t * width, -4.0), "S": (t * width, height + 4.0),
            "W": (-4.0, t * height), "E": (width + 4.0, t * height)}[side]


def meandering_path(rng, start, end, roughness, depth=7):
    """Midpoint displacement: each split moves the middle sideways by a share of the span."""
    points = [start, end]
    spread = roughness
    for _ in range(depth):
        refined = [points[0]]
        for a, b in zip(points, points[1:]):
            dx, dy = b[0] - a[0], b[1] - a[1]
            shift = (rng.random() * 2.0 - 1.0) * spread
            refined.append(((a[0] + b[0]) / 2.0 - dy * shift, (a[1] + b[1]) / 2.0 + dx * shift))
            refined.append(b)
        points = refined
        spread /= 1.6
    return points


def _disc(radius):
    r2 = radius * radius + radius
    return [(dx, dy) for dy in range(-radius, radius + 1) for dx in range(-radius, radius + 1)
            if dx * dx + dy * dy <= r2]


def stamp_path(mask, points, radius, value, step=1.0):
    """Marks every pixel within `radius` of the polyline."""
    height, width = len(mask), len(mask[0])
    offsets = _disc(radius)
    for a, b in zip(points, points[1:]):
        length = math.sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]))
        steps = max(1, int(length / step) + 1)
        for i in range(steps + 1):
            cx = int(a[0] + (b[0] - a[0]) * i / steps + 0.5)
            cy = int(a[1] + (b[1] - a[1]) * i / steps + 0.5)
            if cx < -radius or cy < -radius or cx > width + radius or cy > height + radius:
                continue
            for dx, dy in offsets:
                x, y = cx + dx, cy + dy
                if 0 <= x < width and 0 <= y < height:
                    mask[y][x] = value


def _grain(x, y, seed, spread):
    h = (x * 73856093 ^ y * 19349663 ^ seed * 83492791) & 0xFFFF
    h = (h * 2654435761 >> 8) & 0xFF
    return (h % (2 * spread + 1)) - spread


def _sea_ramp(sides, fx, fy):
    """0 at a sea edge rising to 1 across the map; sides like "N" or "SE"."""
    ramp = 1.0
    for side in sides:
        ramp = min(ramp, {"N": fy, "S": 1.0 - fy, "W": fx, "E": 1.0 - fx}[side])
    return ramp


def paint_map(map_entry):
    width, height = map_entry["size"]
    seed = map_entry["seed"]
    rng = random.Random(seed)
    biome = BIOMES[map_entry["biome"]]
    scale = min(width, height) / 512.0

    elevation_noise = fractal_noise(rng, width, height, 128, 6)
    moisture = fractal_noise(rng, width, height, 64, 4)
    farm_noise = fractal_noise(rng, width, height, 32, 3)

    sea = map_entry.get("sea", "")
    coast = map_entry.get("coast", 0.2)
    relief = map_entry.get("relief", 1.0)
    elevation = []
    for y in range(height):
        row = []
        for x in range(width):
            n = 0.5 + (elevation_noise[y][x] - 0.5) * 1.8 * relief
            if sea:
                ramp = _sea_ramp(sea, x / width, y / height)
                shape = _smooth(_clamp((ramp - coast) * 2.5 + 0.5, 0.0, 1.0))
            else:
                shape = 0.78
            row.append(0.45 * n + 0.55 * shape)
        elevation.append(row)

    def is_land(x, y):
        return 0 <= x < width and 0 <= y < height and elevation[y][x] >= SEA_LEVEL + 0.02

    # The city lies on dry land; a coastal one is moved inland from the water until it is.
    cx, cy = int(map_entry["city"][0] * width), int(map_entry["city"][1] * height)
    inland = {"N": (0, 1), "S": (0, -1), "W": (1, 0), "E": (-1, 0)}
    step = inland[sea[0]] if sea else (0, 1)
    city_radius = int(map_entry.get("city_radius", 26) * scale)
    while not all(is_land(cx + dx, cy + dy) for dx, dy in
                  [(0, 0), (city_radius, 0), (-city_radius, 0), (0, city_radius), (0, -city_radius)]):
        cx, cy = cx + step[0], cy + step[1]
        if not (0 <= cx < width and 0 <= cy < height):
            cx, cy = width // 2, height // 2
            break

    river = [[0] * width for _ in range(height)]
    river_band = [[0] * width for _ in range(height)]
    if "river" in map_entry:
        source, mouth = map_entry["river"]
        start = _edge_point(rng, source, width, height)
        # The river passes the city: from its source to the city's edge, then on to its mouth.
        via = (cx + city_radius * 1.3, cy + city_radius * 0.4) if source in "NS" else \
            (cx + city_radius * 0.2, cy + city_radius * 1.3)
        end = _edge_point(rng, mouth, width, height)
        path = meandering_path(rng, start, via, 0.35, 6) + meandering_path(rng, via, end, 0.35, 6)[1:]
        band = int(map_entry.get("farm_band", 18) * scale)
        stamp_path(river_band, path, band, 1, step=3.0)
        stamp_path(river, path, max(2, int(map_entry.get("river_width", 3) * scale)), 1)

    roads = [[0] * width for _ in range(height)]
    for side in map_entry.get("roads", "WE"):
        target = _edge_point(rng, side, width, height, 0.2, 0.8)
        stamp_path(roads, meandering_path(rng, (cx, cy), target, 0.18, 6), max(1, int(1 * scale)), 1)

    farm_radius = map_entry.get("farm_radius", 0.3) * min(width, height)
    crops = biome["crops"]
    cell = map_entry.get("field_cell", 14)
    farm_threshold = map_entry.get("farm_threshold", 0.42)
    image = []
    for y in range(height):
        row = []
        for x in range(width):
            e = elevation[y][x]
            m = moisture[y][x]
            if e < SEA_LEVEL:
                colour = _mix(SHALLOW_WATER, DEEP_WATER, _clamp((SEA_LEVEL - e) / 0.12, 0.0, 1.0))
            elif e < SEA_LEVEL + 0.02:
                colour = biome["beach"]
            else:
                colour = _mix(biome["dry"], biome["lush"], _clamp((m - 0.35) * 3.0, 0.0, 1.0))
                if river_band[y][x] and map_entry["biome"] == "desert":
                    colour = _mix(colour, biome["green"], 0.7)
                if e > 0.70:
                    colour = _mix(colour, biome["hills"], _clamp((e - 0.70) * 12.0, 0.0, 1.0))
                if e > 0.80:
                    colour = _mix(colour, biome["rock"], _clamp((e - 0.80) * 10.0, 0.0, 1.0))
                forest = biome["trees"] >= 1.0 and m > 0.6 and e < 0.8
                if forest:
                    colour = _mix(colour, biome["green"], _clamp((m - 0.6) * 8.0, 0.0, 0.9))
                dx, dy = x - cx, y - cy
                near_city = dx * dx + dy * dy < farm_radius * farm_radius * (0.6 + farm_noise[y][x])
                farmland = near_city or river_band[y][x]
                if farmland and e < 0.68 and not forest and farm_noise[y][x] > farm_threshold:
                    gx, gy = (x + seed) // cell, (y + 2 * seed) // (cell - 4)
                    if (x + seed) % cell == 0 or (y + 2 * seed) % (cell - 4) == 0:
                        colour = _mix(colour, (90, 80, 60), 0.35)
                    else:
                        colour = crops[(gx * 7 + gy * 13 + (gx * gy) % 5) % len(crops)]
                elif 0.0 < biome["trees"] < 1.0 and m > 0.55 and _grain(x, y, seed, 50) > 46:
                    colour = biome["green"]
            if e >= SEA_LEVEL and 0 < x and 0 < y:
                # Light from the north-west: slopes facing it are lighter, the others darker.
                slope = (elevation[y - 1][x - 1] - e) * 40.0 * scale
                colour = _mix(colour, (0, 0, 0), _clamp(slope, 0.0, 0.35)) if slope > 0 else \
                    _mix(colour, (255, 250, 235), _clamp(-slope, 0.0, 0.25))
            if river[y][x] and e >= SEA_LEVEL:
                colour = RIVER_WATER
            if roads[y][x] and e >= SEA_LEVEL:
                colour = BRIDGE if river[y][x] else biome["road"]
            g = _grain(x, y, seed, 5)
            row.append((int(colour[0]) + g, int(colour[1]) + g, int(colour[2]) + g))
        image.append(row)

    _paint_city(image, rng, cx, cy, city_radius, biome)
    return [[tuple(_clamp(c, 0, 255) for c in pixel) for pixel in row] for row in image]


def _paint_city(image, rng, cx, cy, radius, biome):
    """Walls, a street grid, roofs and a forum, roughly round."""
    height, width = len(image), len(image[0])
    roofs = [(172, 82, 52), (152, 70, 46), (226, 220, 204), (188, 104, 66), (164, 158, 150),
             (200, 190, 170)]
    picks = {}
    for y in range(cy - radius - 2, cy + radius + 3):
        for x in range(cx - radius - 2, cx + radius + 3):
            if not (0 <= x < width and 0 <= y < height):
                continue
            dx, dy = x - cx, y - cy
            d2 = dx * dx + dy * dy
            if d2 > (radius + 2) * (radius + 2):
                continue
            if d2 > radius * radius:
                image[y][x] = (118, 108, 98)
            elif abs(dx) <= 5 and abs(dy) <= 4:
                image[y][x] = (232, 228, 214) if abs(dx) < 5 and abs(dy) < 4 else (196, 190, 176)
            elif dx % 5 == 0 or dy % 5 == 0:
                image[y][x] = (210, 200, 182) if dx % 15 and dy % 15 else (224, 214, 194)
            else:
                block = (dx // 5, dy // 5)
                if block not in picks:
                    picks[block] = roofs[int(rng.random() * len(roofs))]
                image[y][x] = picks[block]
