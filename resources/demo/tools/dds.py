"""DXT1/DXT5 block encoding, DDS files and a PNG writer for the demo's map pictures.

Only integer arithmetic, +, -, *, / and sqrt are used on floats, all of which IEEE
arithmetic rounds exactly, so the same input gives the same bytes on every machine.
"""

import math
import struct
import zlib

# Header flags of a compressed surface: CAPS | HEIGHT | WIDTH | PIXELFORMAT | LINEARSIZE.
DDSD_FLAGS = 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000
DDPF_FOURCC = 0x4
DDSCAPS_TEXTURE = 0x1000


def round_half_even(numerator, divisor):
    quotient, remainder = divmod(numerator, divisor)
    if 2 * remainder > divisor or (2 * remainder == divisor and quotient & 1):
        quotient += 1
    return quotient


def pack565(r, g, b):
    """Nearest 5:6:5 colour of an 8-bit colour (channels clamped to 0..255)."""
    r = min(255, max(0, r))
    g = min(255, max(0, g))
    b = min(255, max(0, b))
    return (round_half_even(r * 31, 255) << 11) | (round_half_even(g * 63, 255) << 5) | \
        round_half_even(b * 31, 255)


def fields565(colour):
    return colour >> 11, (colour >> 5) & 63, colour & 31


def palette(colour0, colour1):
    """The four colours a block's indices select, as the map preview computes them."""
    r0, g0, b0 = fields565(colour0)
    r1, g1, b1 = fields565(colour1)

    def entry(rn, rd, gn, gd, bn, bd):
        return (round_half_even(rn * 255, rd), round_half_even(gn * 255, gd),
                round_half_even(bn * 255, bd))

    table = [entry(r0, 31, g0, 63, b0, 31), entry(r1, 31, g1, 63, b1, 31)]
    if colour0 > colour1:
        table.append(entry(2 * r0 + r1, 93, 2 * g0 + g1, 189, 2 * b0 + b1, 93))
        table.append(entry(r0 + 2 * r1, 93, g0 + 2 * g1, 189, b0 + 2 * b1, 93))
    else:
        table.append(entry(r0 + r1, 62, g0 + g1, 126, b0 + b1, 62))
        table.append((255, 0, 255))
    return table


def _distance(a, b):
    dr = a[0] - b[0]
    dg = a[1] - b[1]
    db = a[2] - b[2]
    return dr * dr + dg * dg + db * db


def _fit_indices(pixels, table, usable):
    indices = []
    error = 0
    for pixel in pixels:
        best = 0
        best_error = None
        for i in range(usable):
            e = _distance(pixel, table[i])
            if best_error is None or e < best_error:
                best, best_error = i, e
        indices.append(best)
        error += best_error
    return indices, error


def _principal_axis(pixels, mean):
    crr = crg = crb = cgg = cgb = cbb = 0.0
    for r, g, b in pixels:
        dr, dg, db = r - mean[0], g - mean[1], b - mean[2]
        crr += dr * dr
        crg += dr * dg
        crb += dr * db
        cgg += dg * dg
        cgb += dg * db
        cbb += db * db
    axis = (1.0, 1.0, 1.0)
    for _ in range(8):
        x = crr * axis[0] + crg * axis[1] + crb * axis[2]
        y = crg * axis[0] + cgg * axis[1] + cgb * axis[2]
        z = crb * axis[0] + cgb * axis[1] + cbb * axis[2]
        length = math.sqrt(x * x + y * y + z * z)
        if length == 0.0:
            break
        axis = (x / length, y / length, z / length)
    return axis


def _endpoints(pixels):
    """The block's extreme colours along its principal axis (range fit)."""
    n = len(pixels)
    mean = (sum(p[0] for p in pixels) / n, sum(p[1] for p in pixels) / n,
            sum(p[2] for p in pixels) / n)
    axis = _principal_axis(pixels, mean)
    projections = [(p[0] - mean[0]) * axis[0] + (p[1] - mean[1]) * axis[1] +
                   (p[2] - mean[2]) * axis[2] for p in pixels]
    low, high = min(projections), max(projections)

    def at(t):
        return tuple(int(mean[c] + axis[c] * t + 0.5) for c in range(3))

    return at(high), at(low)


def _index_word(indices):
    word = 0
    for i, index in enumerate(indices):
        word |= index << (2 * i)
    return word


def encode_colour_block(pixels, allow_three_colour=True):
    """8 bytes of DXT1 for 16 pixels in row order; four-colour mode unless three serves better."""
    first = pixels[0]
    if all(p == first for p in pixels):
        colour = pack565(*first)
        if colour == 0:
            return struct.pack("<HHI", 1, 0, 0x55555555)
        return struct.pack("<HHI", colour, colour - 1, 0)
    end_a, end_b = _endpoints(pixels)
    colour_a, colour_b = pack565(*end_a), pack565(*end_b)
    if colour_a == colour_b:
        if colour_a == 0:
            return struct.pack("<HHI", 1, 0, 0x55555555)
        return struct.pack("<HHI", colour_a, colour_a - 1, 0)
    high, low = max(colour_a, colour_b), min(colour_a, colour_b)
    four_indices, four_error = _fit_indices(pixels, palette(high, low), 4)
    if allow_three_colour:
        three_indices, three_error = _fit_indices(pixels, palette(low, high), 3)
        if three_error < four_error:
            return struct.pack("<HHI", low, high, _index_word(three_indices))
    return struct.pack("<HHI", high, low, _index_word(four_indices))


# A DXT5 alpha block for a fully opaque picture: both alphas 255, every index 0.
OPAQUE_ALPHA_BLOCK = bytes([255, 255, 0, 0, 0, 0, 0, 0])


def encode_blocks(image, width, height, four_cc):
    """Blocks of a whole picture in the standard layout: (width+3)//4 blocks a row, edges padded
    by repeating the last column and row. `image` is a list of rows of (r, g, b) tuples."""
    out = bytearray()
    for block_y in range(0, height, 4):
        rows = [image[min(block_y + dy, height - 1)] for dy in range(4)]
        for block_x in range(0, width, 4):
            pixels = [row[min(block_x + dx, width - 1)] for row in rows for dx in range(4)]
            if four_cc == b"DXT5":
                # The colour half of a DXT5 block is always read in four-colour mode.
                out += OPAQUE_ALPHA_BLOCK + encode_colour_block(pixels, allow_three_colour=False)
            else:
                out += encode_colour_block(pixels)
    return bytes(out)


def dds_header(width, height, four_cc, block_bytes):
    linear_size = max(1, (width + 3) // 4) * max(1, (height + 3) // 4) * block_bytes
    pixel_format = struct.pack("<II4sIIIII", 32, DDPF_FOURCC, four_cc, 0, 0, 0, 0, 0)
    header = struct.pack("<IIIIIII", 124, DDSD_FLAGS, height, width, linear_size, 0, 0)
    header += bytes(4 * 11) + pixel_format + struct.pack("<IIIII", DDSCAPS_TEXTURE, 0, 0, 0, 0)
    assert len(header) == 124
    return b"DDS " + header


def dds_file(image, width, height, four_cc=b"DXT1"):
    block_bytes = 16 if four_cc == b"DXT5" else 8
    return dds_header(width, height, four_cc, block_bytes) + \
        encode_blocks(image, width, height, four_cc)


def decode_like_preview(data):
    """The map preview's reading of a file: width x height / 2 bytes from offset 128 taken as DXT1
    blocks, floor(width / 4) a row with no gap between rows; the uncovered edge stays black."""
    height, width = struct.unpack_from("<II", data, 12)
    four_cc = data[84:88]
    needed = width * height // 2
    if len(data) < 128 + needed:
        raise ValueError("Stream-Lesefehler")
    blocks = data[128:128 + needed]
    image = [[(0, 0, 0)] * width for _ in range(height)]
    offset = 0
    for block_y in range(height // 4):
        for block_x in range(width // 4):
            colour0, colour1, word = struct.unpack_from("<HHI", blocks, offset)
            offset += 8
            table = palette(colour0, colour1)
            for y in range(4):
                row = image[4 * block_y + y]
                for x in range(4):
                    row[4 * block_x + x] = table[(word >> (2 * (4 * y + x))) & 3]
    return image, four_cc != b"DXT1"


def png_file(image):
    height, width = len(image), len(image[0])
    raw = bytearray()
    for row in image:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + \
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
