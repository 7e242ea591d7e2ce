#!/usr/bin/env python3
"""Writes the demo folder's sample data files and help files.

Run from anywhere: python3 demo/make_demo.py [folder]  (default: the folder of this script).

Data files are in the package's format: a 24-byte header ("QRX ", type -9876 for raw data,
cases, variables, bytes per value, number of blocks), the table of block lengths, the
blocks (sizes record, 80-character file header, 8-character names, display formats with
the width in the low byte and the decimals in the high byte, missing-data codes), and the
cases from the first 512-byte boundary on. Help files are pages of 24 lines of 80
characters and CR LF.
"""
import os
import struct
import sys

RAW_DATA = -9876
MISSING_SINGLE = b"\xff\xff\xff\xff"
MISSING_DOUBLE = b"\xff\xff\xff\xff\xff\xff\xff\xff"


def text(s, width):
    s = s.encode("cp437")
    assert len(s) <= width, s
    return s + b" " * (width - len(s))


def data_file(header, names, formats, rows, value_size=4, case_names=None, name_size=0):
    nv = len(names)
    value = "<f" if value_size == 4 else "<d"
    missing = MISSING_SINGLE if value_size == 4 else MISSING_DOUBLE
    blocks = [
        struct.pack("<iiiihh", 0, 0, 0, name_size, 0, 0),  # sizes record: case names only
        text(header, 80),
        b"".join(text(n, 8) for n in names),
        b"".join(struct.pack("<BB", w, d) for w, d in formats),
        missing * nv,
    ]
    out = b"QRX " + struct.pack("<iiiii", RAW_DATA, len(rows), nv, value_size, len(blocks))
    out += b"".join(struct.pack("<h", len(b)) for b in blocks)
    out += b"".join(blocks)
    out += b"\0" * ((-len(out)) % 512)
    for i, row in enumerate(rows):
        assert len(row) == nv
        if case_names:
            out += text(case_names[i], name_size)
        for v in row:
            out += missing if v is None else struct.pack(value, v)
    return out


def plant():
    # A 2**4 full factorial in standard order: temperature, pressure, concentration and
    # stirring rate at two levels each, and the yield of each run.
    yields = [45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96]
    rows = []
    for run in range(16):
        levels = [1.0 if (run >> k) & 1 else -1.0 for k in range(4)]
        rows.append(levels + [float(yields[run])])
    names = ["TEMP", "PRESS", "CONC", "STIR", "YIELD"]
    formats = [(2, 0)] * 4 + [(8, 2)]
    return data_file("PILOT PLANT FILTRATION RATE - 2**4 FULL FACTORIAL", names, formats, rows)


def blocked_plant():
    # The pilot plant's 2**4 run in two blocks that confound ABCD: the runs with ABCD = +1
    # came out 20 lower (another batch of raw material); block 1 holds ABCD = -1.
    yields = [45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96]
    rows = []
    for run in range(16):
        levels = [1.0 if (run >> k) & 1 else -1.0 for k in range(4)]
        even = bin(run).count("1") % 2 == 0
        rows.append(levels + [2.0 if even else 1.0, float(yields[run] - (20 if even else 0))])
    names = ["TEMP", "PRESS", "CONC", "STIR", "BATCH", "YIELD"]
    formats = [(2, 0)] * 5 + [(8, 2)]
    return data_file("PILOT PLANT IN TWO BLOCKS (ABCD CONFOUNDED)", names, formats, rows)


def cake():
    # A 2**(3-1) fraction run twice, in double precision, with one missing taste score.
    base = [(-1, -1, 1), (1, -1, -1), (-1, 1, -1), (1, 1, 1)]
    taste = [3.1, 4.6, 3.9, 6.2, 3.3, 4.4, None, 6.0]
    rows = [[float(a), float(b), float(c), taste[i]] for i, (a, b, c) in enumerate(base * 2)]
    names = ["FLOUR", "SUGAR", "OVEN", "TASTE"]
    formats = [(2, 0)] * 3 + [(8, 2)]
    return data_file("CAKE RECIPE TRIALS - HALF FRACTION, TWO REPLICATES", names, formats, rows, 8)


def process():
    # A central composite design in two factors (reaction time and temperature, coded; the
    # star points at 1.414) run on two days: day 1 the cube with three centre points, day 2
    # the star with three more. The response is the process yield (%).
    a = 1.414
    runs = [(-1, -1, 1, 80.5), (-1, 1, 1, 81.5), (1, -1, 1, 82.0), (1, 1, 1, 83.5),
            (0, 0, 1, 83.9), (0, 0, 1, 84.3), (0, 0, 1, 84.0),
            (0, 0, 2, 79.7), (0, 0, 2, 79.8), (0, 0, 2, 79.5),
            (a, 0, 2, 78.4), (-a, 0, 2, 75.6), (0, a, 2, 78.5), (0, -a, 2, 77.0)]
    rows = [[float(x1), float(x2), float(day), y] for x1, x2, day, y in runs]
    names = ["TIME", "TEMP", "DAY", "YIELD"]
    formats = [(6, 3), (6, 3), (2, 0), (8, 1)]
    return data_file("CHEMICAL PROCESS YIELD - CENTRAL COMPOSITE DESIGN IN TWO BLOCKS", names,
                     formats, rows)


# Inside diameters (mm) of machined rings: 25 samples of 5, measured in the order made.
# Sample 19 came from a shifted setting.
RING_SAMPLES = [
    [73.990, 74.005, 74.010, 73.996, 74.003], [73.992, 74.003, 73.979, 73.993, 74.008],
    [73.995, 73.999, 73.998, 73.984, 74.026], [73.996, 73.986, 74.011, 74.000, 74.000],
    [73.992, 74.008, 74.006, 73.987, 74.008], [74.004, 73.994, 74.014, 74.002, 74.023],
    [74.010, 74.014, 74.004, 73.986, 74.005], [74.003, 73.990, 74.005, 74.013, 73.974],
    [74.005, 74.008, 73.994, 74.006, 73.983], [73.992, 74.020, 73.992, 73.993, 74.007],
    [74.001, 74.002, 74.013, 74.006, 73.997], [73.992, 74.022, 73.993, 74.003, 73.999],
    [74.005, 73.995, 73.985, 73.997, 73.979], [73.997, 73.997, 74.001, 74.000, 73.992],
    [74.011, 73.995, 74.012, 73.999, 74.010], [73.997, 73.997, 74.010, 73.991, 73.996],
    [73.995, 73.990, 74.001, 73.993, 74.005], [74.002, 73.995, 73.994, 74.000, 74.017],
    [74.039, 74.009, 74.021, 74.008, 74.030], [74.009, 74.003, 73.976, 73.982, 74.003],
    [74.011, 74.003, 74.006, 74.011, 74.011], [74.005, 73.983, 74.001, 74.015, 74.012],
    [74.003, 74.010, 73.989, 73.982, 73.994], [74.009, 73.984, 74.013, 73.989, 74.010],
    [74.017, 73.999, 73.990, 73.993, 74.025],
]


def rings():
    # Raw observations with their sample codes: one case per measured ring.
    rows = []
    for sample, values in enumerate(RING_SAMPLES, start=1):
        rows += [[float(sample), v] for v in values]
    return data_file("RING DIAMETERS - 25 SAMPLES OF 5", ["SAMPLE", "DIAMETER"],
                     [(3, 0), (8, 3)], rows)


# Lots of a packaged product, one case per lot: units inspected, units found defective,
# defects counted on 400 units, and the moisture (%) of one specimen. Lot 13 had a bad
# seal run; lot 21 was dried too little.
LOTS = [
    (100, 7, 5, 11.87), (120, 9, 8, 11.76), (110, 7, 6, 12.02), (120, 6, 8, 12.42),
    (110, 12, 9, 11.66), (80, 4, 8, 11.64), (110, 8, 7, 11.54), (100, 5, 4, 12.33),
    (90, 8, 9, 11.65), (100, 7, 10, 12.37), (100, 8, 4, 11.78), (110, 12, 12, 11.09),
    (100, 20, 9, 12.06), (110, 9, 6, 11.88), (100, 9, 7, 11.78), (110, 6, 8, 11.30),
    (90, 12, 7, 12.11), (110, 10, 10, 12.00), (90, 4, 9, 12.54), (110, 4, 7, 11.97),
    (110, 7, 6, 13.59), (100, 4, 6, 11.45), (100, 3, 9, 12.32), (120, 12, 6, 11.74),
    (110, 10, 6, 12.09),
]


def packs():
    rows = [[float(lot), float(n), float(d), float(c), m]
            for lot, (n, d, c, m) in enumerate(LOTS, start=1)]
    names = ["LOT", "INSPECTD", "DEFECTIV", "DEFECTS", "MOISTURE"]
    formats = [(3, 0), (4, 0), (4, 0), (4, 0), (6, 2)]
    return data_file("PACKAGING LOTS - DEFECTIVES, DEFECTS AND MOISTURE", names, formats, rows)


def inspect():
    # Forty units of a filling line in production order, named by their lot: the fill
    # weight (the target is 500 g with a sigma of 2 g; after unit 20 the line fills some
    # 3.5 g more), whether the unit is defective (1) or good (0), and the flaws counted on
    # it (one count was not taken). For the sequential sampling plans of qrx_pro.
    weight = [499.5, 501.0, 499.5, 499.4, 498.1, 499.6, 502.2, 500.8, 502.1, 500.5,
              500.8, 500.4, 496.7, 501.7, 501.0, 501.0, 496.6, 496.5, 498.2, 499.1,
              504.1, 503.4, 504.5, 502.2, 504.1, 504.3, 502.2, 506.9, 504.6, 505.9,
              502.3, 502.0, 502.8, 503.3, 504.8, 504.0, 502.6, 501.6, 502.5, 505.9]
    defective = {4, 11, 19, 23, 26, 27, 30, 33, 35, 36, 38}
    flaws = [5, 13, 6, 15, 5, 1, 6, 9, 7, 10, 12, 10, 12, 12, 10, 13, 11, 4, 11, 20,
             6, 13, 7, 7, None, 9, 9, 8, 6, 5, 20, 10, 12, 8, 11, 21, 10, 14, 11, 14]
    rows = [[weight[i], 1.0 if i + 1 in defective else 0.0,
             None if flaws[i] is None else float(flaws[i])] for i in range(40)]
    lots = ["LOT %02d" % (i + 1) for i in range(40)]
    names = ["WEIGHT", "DEFECT", "FLAWS"]
    formats = [(8, 1), (2, 0), (4, 0)]
    return data_file("FILLING LINE INSPECTION - 40 UNITS IN PRODUCTION ORDER", names, formats,
                     rows, case_names=lots, name_size=8)


# Thirty specimens of a moulded part, in the order cured: the cure temperature (degrees C)
# and the hardness measured on it. Specimen 17 came from a contaminated batch; the hardness
# of specimen 24 was not measured. For the regression control chart of qrx_qua.
CURE_TEMPERATURES = [150, 152, 154, 156, 158, 160, 162, 164, 166, 168,
                     170, 172, 174, 176, 178, 180, 182, 184, 186, 188,
                     190, 192, 194, 196, 198, 200, 202, 204, 206, 208]
CURE_HARDNESS = [57.6, 58.1, 58.2, 59.4, 59.1, 60.3, 60.2, 61.3, 61.2, 62.4,
                 62.3, 62.8, 63.7, 63.6, 64.6, 64.8, 71.4, 65.9, 66.7, 66.6,
                 67.8, 67.7, 68.4, None, 69.2, 70.1, 70.3, 70.6, 71.6, 71.8]


def cures():
    rows = [[float(t), h] for t, h in zip(CURE_TEMPERATURES, CURE_HARDNESS)]
    names = ["SPECIMEN %02d" % (i + 1) for i in range(len(rows))]
    return data_file("CURE TEMPERATURE AND HARDNESS - 30 SPECIMENS", ["TEMP", "HARDNESS"],
                     [(4, 0), (6, 1)], rows, case_names=names, name_size=20)


# A gage study of 3 operators, 10 parts and 2 trials in the order of its run list (operator,
# trial, part fastest), as qrx_pro saves a design and the measurements are then typed in:
# ten parts of a machined shaft measured in millimetres above 10 (operator B reads some
# 0.02 higher, operator C repeats less well).
GAGE_PARTS = [0.65, 1.00, 0.85, 0.85, 0.55, 1.00, 0.95, 0.85, 1.00, 0.60]
GAGE_ERRORS = {
    1: [[0.00, 0.00, 0.05, 0.00, -0.10, 0.00, 0.00, 0.05, 0.00, 0.00],
        [-0.05, 0.00, -0.05, -0.05, 0.00, 0.00, 0.00, 0.00, 0.00, 0.05]],
    2: [[-0.10, 0.05, 0.00, -0.05, 0.00, 0.00, 0.00, -0.05, 0.00, 0.05],
        [0.00, -0.05, 0.05, 0.05, 0.05, 0.00, 0.05, -0.05, 0.00, 0.00]],
    3: [[0.00, 0.05, -0.05, 0.00, 0.00, 0.05, -0.05, 0.00, -0.05, 0.05],
        [0.05, -0.05, 0.00, 0.10, -0.05, 0.00, 0.00, 0.05, 0.00, -0.05]],
}
GAGE_BIAS = {1: 0.0, 2: 0.02, 3: -0.01}


def gage():
    rows = []
    for operator in (1, 2, 3):
        for trial in (1, 2):
            for part in range(1, 11):
                value = GAGE_PARTS[part - 1] + GAGE_BIAS[operator] + GAGE_ERRORS[operator][trial - 1][part - 1]
                rows.append([float(operator), float(part), float(trial), round(value, 2)])
    names = ["Operator", "    Part", "  Trials", " Measure"]
    formats = [(4, 0), (4, 0), (4, 0), (8, 2)]
    return data_file("GAGE STUDY - 3 OPERATORS, 10 PARTS, 2 TRIALS", names, formats, rows)


def latin():
    # Wear of tyre compounds: four compounds (A to D, as 1 to 4) tested on four cars and in
    # four wheel positions, a 4 by 4 Latin square run twice. The wear in 0.1 mm.
    wear = [[[39, 39, 43, 41], [40, 46, 39, 37], [45, 38, 33, 40], [42, 41, 40, 46]],
            [[38, 41, 42, 39], [43, 43, 40, 38], [43, 39, 35, 41], [41, 39, 42, 45]]]
    rows = []
    for rep in range(2):
        for car in range(4):
            for position in range(4):
                compound = (car + position) % 4 + 1
                rows.append([float(car + 1), float(position + 1), float(compound),
                             float(wear[rep][car][position])])
    names = ["CAR", "POSITION", "COMPOUND", "WEAR"]
    formats = [(2, 0)] * 3 + [(8, 1)]
    return data_file("TYRE WEAR - 4 BY 4 LATIN SQUARE, TWO REPLICATES", names, formats, rows)


def greco():
    # Yield of a 5 by 5 Greco-Latin square: batches (rows), days (columns), catalysts (the
    # Latin letters) and operators (the Greek letters), one run per cell.
    yields = [[26, 16, 19, 16, 13], [18, 21, 18, 11, 21], [20, 12, 16, 25, 13],
              [15, 15, 22, 14, 17], [10, 24, 17, 17, 14]]
    rows = []
    for batch in range(5):
        for day in range(5):
            catalyst = (batch + day) % 5 + 1
            operator = (2 * batch + day) % 5 + 1
            rows.append([float(batch + 1), float(day + 1), float(catalyst), float(operator),
                         float(yields[batch][day])])
    names = ["BATCH", "DAY", "CATALYST", "OPERATOR", "YIELD"]
    formats = [(2, 0)] * 4 + [(8, 1)]
    return data_file("PROCESS YIELD - 5 BY 5 GRECO-LATIN SQUARE", names, formats, rows)


# The orthogonal array L8 in standard order (columns 1 to 7).
L8 = ["1111111", "1112222", "1221122", "1222211", "2121212", "2122121", "2211221", "2212112"]


def taguchi():
    # A robust-design experiment on the L8 with one factor in each column: the bond strength
    # (larger the better) of each run under three noise conditions, every run twice; the
    # first replicate of all eight runs, then the second.
    strength = [
        [(19.2, 21.5, 20.1), (18.7, 20.9, 19.8)], [(23.4, 24.8, 22.6), (22.9, 25.3, 23.1)],
        [(17.6, 19.2, 16.8), (18.1, 18.6, 17.3)], [(21.9, 22.7, 20.5), (21.2, 23.4, 21.0)],
        [(25.8, 27.1, 24.6), (26.3, 26.5, 25.1)], [(29.7, 31.2, 28.4), (30.1, 30.6, 29.0)],
        [(23.1, 24.5, 22.0), (22.6, 25.2, 22.7)], [(27.5, 28.9, 26.3), (28.0, 28.1, 26.9)],
    ]
    rows = []
    for replicate in range(2):
        for run, levels in enumerate(L8):
            rows.append([float(c) for c in levels] + list(strength[run][replicate]))
    names = ["TEMP", "TIME", "PRESS", "SPEED", "GLUE", "FEED", "COOL", "STRESS1", "STRESS2",
             "STRESS3"]
    formats = [(2, 0)] * 7 + [(6, 1)] * 3
    return data_file("BOND STRENGTH - L8 ROBUST DESIGN, 3 NOISE CONDITIONS, 2 REPLICATES", names,
                     formats, rows)


def cracks():
    # An accumulation analysis on the L9: four three-level factors, and of 50 parts of each
    # run the number that cracked in each of four inspection intervals.
    l9 = ["1111", "1222", "1333", "2123", "2231", "2312", "3132", "3213", "3321"]
    counts = [(2, 5, 8, 6), (1, 3, 4, 5), (0, 2, 3, 4), (4, 7, 9, 8), (2, 4, 6, 7),
              (3, 5, 5, 6), (6, 9, 10, 9), (3, 6, 8, 7), (5, 8, 7, 8)]
    rows = [[float(c) for c in l9[run]] + [float(n) for n in counts[run]] for run in range(9)]
    names = ["CURE", "MOLD", "RESIN", "FILLER", "WEEK1", "WEEK2", "WEEK3", "WEEK4"]
    formats = [(2, 0)] * 4 + [(3, 0)] * 4
    return data_file("CRACKED PARTS PER INSPECTION INTERVAL - L9 ACCUMULATION ANALYSIS", names,
                     formats, rows)


# Faults found on one month's assembled circuit boards, one case per kind of fault named by
# it: how many were found and what their repair cost. For the Pareto analysis of qrx_qua
# (aggregated data with case names).
BOARD_FAULTS = [
    ("Solder bridge", 58, 290.0), ("Missing part", 21, 315.0), ("Wrong part", 9, 162.0),
    ("Cold joint", 37, 111.0), ("Lifted pad", 6, 132.0), ("Reversed diode", 4, 28.0),
    ("Scratched mask", 12, 24.0), ("Bent pin", 15, 45.0),
]


def boards():
    rows = [[float(n), cost] for _, n, cost in BOARD_FAULTS]
    names = [name for name, _, _ in BOARD_FAULTS]
    return data_file("CIRCUIT BOARD FAULTS - ONE MONTH", ["COUNT", "COST"], [(4, 0), (7, 1)], rows,
                     case_names=names, name_size=20)


# Bored parts, one case per part: its bore's diameter, depth and the wall thickness,
# measured together in 10 samples of 4 (sample 7 was bored with a worn tool).
BORE_SAMPLES = [
    [(26.14, 12.93, 41.51), (24.4, 11.5, 39.32), (24.65, 11.73, 39.57), (24.79, 11.61, 40)],
    [(24.51, 11.63, 38.98), (24.53, 11.64, 39.25), (25.37, 12.49, 39.89), (24.94, 12.08, 39.52)],
    [(25.08, 12.07, 39.19), (26.09, 12.84, 41.67), (25.18, 12.05, 41.21), (26.36, 12.81, 41.85)],
    [(26.14, 12.76, 41.99), (25.16, 12.44, 39.69), (25.95, 12.71, 41.65), (25.23, 12.24, 39.89)],
    [(24.55, 11.42, 40.47), (24.85, 11.97, 38.86), (25, 12.03, 39.71), (25.49, 12.12, 41.08)],
    [(25.42, 12.27, 40.9), (25.35, 12.24, 40.79), (25.65, 12.5, 40.79), (24.31, 11.72, 38.02)],
    [(26.24, 12.45, 41.05), (25.69, 12.28, 38.9), (25.98, 12.38, 40.79), (25.9, 12.41, 40.52)],
    [(24.51, 11.96, 39.13), (24.86, 12.06, 39.56), (24.56, 11.83, 38.92), (25.36, 12.03, 41.17)],
    [(25.06, 11.91, 40.66), (24.96, 11.8, 40.59), (24.79, 11.55, 39.87), (24.72, 11.57, 40.85)],
    [(25.5, 12.12, 40.53), (24.45, 11.56, 39.89), (24.93, 11.94, 40.4), (25.16, 12.58, 39.44)],
]


def bores():
    # Three correlated measurements of each part with its sample code.
    rows = []
    for sample, parts in enumerate(BORE_SAMPLES, start=1):
        rows += [[float(sample)] + [float(v) for v in part] for part in parts]
    return data_file("BORED PARTS - 10 SAMPLES OF 4, THREE MEASUREMENTS",
                     ["SAMPLE", "DIAMETER", "DEPTH", "WALL"],
                     [(3, 0), (8, 2), (8, 2), (8, 2)], rows)


def fixed_lines(lines):
    """Lines of 80 characters and CR LF."""
    return b"".join(text(line, 80) + b"\r\n" for line in lines)


GENERAL_HELP = [
    ["GENERAL HELP - page 1: moving around",
     "",
     "Every screen offers one-letter menus: type the highlighted letter, or move the",
     "bar with the arrow keys and press Enter or Space.",
     "",
     "  <Enter>   accept          <Esc>   back, or leave the module",
     "  <F9>      help and options (this screen came from there)",
     "  <PgUp>    from the function-key strip back to the menu above it",
     "  <PgDn>    from the menu to the function-key strip"],
    ["GENERAL HELP - page 2: the start panel",
     "",
     "  F1 - data file   type a file name (F1 in the field lists the files), or",
     "                   close the data file that is open",
     "  F2 - weight      choose a case weight variable",
     "  F4 - printer     output device: OFF, DISK (a file you name), PRINTER",
     "  F8 - select      a case selection condition"],
    ["GENERAL HELP - page 3: output",
     "",
     "With the output device DISK or PRINTER every analysis prints its report.",
     "The report style (BRIEF, SHORT, MEDIUM, LONG) is set on the options screen",
     "with F5; the job header heads every page (F6)."],
    ["GENERAL HELP - page 4: macros",
     "",
     "  <Ctrl+Home>   start and end recording keys",
     "  <Alt> F1..F10 save the recording under that key, or play it back",
     "  <Ctrl+End>    list the saved macros"],
    ["GENERAL HELP - page 5: stopping",
     "",
     "Ctrl-C or Ctrl-Break asks whether to interrupt the program and return to the",
     "main menu. A long computation stops at the next case."],
    ["GENERAL HELP - page 6: DOS commands",
     "",
     "F8 on the options screen or in help asks for a command and runs it; the",
     "module waits for a key afterwards."],
]


def general_help():
    out = b""
    for page in GENERAL_HELP:
        out += fixed_lines(page + [""] * (24 - len(page)))
    return out


EXP_HELP = [
    ["HELP 1  The design module",
     "",
     "Choose a design family with its letter:",
     "  k  two-level factorial and fractional factorial designs 2**(k-p)",
     "  c  central composite (response surface) designs",
     "  l  Latin, Greco-Latin and Hyper-Greco-Latin squares",
     "  t  Taguchi robust design with orthogonal arrays"],
    ["HELP 2  Two-level designs: specification",
     "",
     "Give the number of factors, the runs and the blocks. To analyse an experiment",
     "choose the factor variables and the response from the open data file."],
    ["HELP 3  Two-level designs: summary",
     "",
     "The summary shows the generators, the defining relation, the resolution and",
     "the aliases of the main effects and two-factor interactions."],
    ["HELP 4  Central composite designs: specification",
     "",
     "Give the factors (2 to 8), the cube portion and the centre points."],
    ["HELP 5  Central composite designs: summary and analysis"],
    ["HELP 6  Latin squares: specification"],
    ["HELP 7  Latin squares: summary and analysis"],
    ["HELP 8  Taguchi robust design: the orthogonal arrays"],
    ["HELP 9  Taguchi robust design: results"],
]


QUA_HELP = [
    ["HELP 1  The control-chart module",
     "",
     "Choose a procedure with its letter (a data file must be open: F1):",
     "  v  X chart with an R, S or S² chart of the samples' variability",
     "  a  attribute charts: C (defects), U (defects per unit), Np (number",
     "     defective) and P (fraction defective)",
     "  h  Hotelling's T² chart     m  CUSUM, moving average and EWMA charts",
     "  r  regression control chart  p  Pareto analysis",
     "",
     "RINGS.QRX holds 25 samples of 5 ring diameters (SAMPLE codes 1 to 25);",
     "PACKS.QRX one case per lot (INSPECTD, DEFECTIV, DEFECTS, MOISTURE)."],
    ["HELP 2  Defining and specifying a chart",
     "",
     "Input data (i): raw observations with a variable of sample codes, or one case",
     "per sample with its mean, range (or standard deviation or variance) and size.",
     "Variables (v) and codes (c): in the codes window type codes and ranges such as",
     "1-25, \"*\" for all codes in the file, F1 to review them, ~ for a minus sign.",
     "",
     "On the specifications screen: c/C centre lines, s sigma, u/U and l/L limits",
     "in sigmas, w/W warning lines, n/N unequal sample sizes, m the moving-average",
     "line; p, 1 and 2 plot, o the OC curve, d lists the samples with their limits",
     "(F1 there marks the samples out of control)."],
    ["HELP 3  Hotelling's T² chart",
     "",
     "Definition: i the input, several observations per sample (with a variable of",
     "sample codes) or individual observations; v the measurement variables and the",
     "sample identifier; c the codes of the samples; m the means, standard",
     "deviations and correlations of a standards matrix file in place of those of",
     "the data.",
     "",
     "Specifications: u the p level of the upper control limit (from the F",
     "distribution); p plots the T² chart, m adds a moving-average line to it; s",
     "lists the samples with their T², d shows the descriptive statistics, c the",
     "covariances or correlations; a saves the within-sample standard deviations",
     "and correlations as a standards matrix file for later charts.",
     "",
     "BORES.QRX holds 10 samples of 4 bored parts with three measurements each."],
    ["HELP 4  CUSUM chart",
     "",
     "Definition: i the input, raw data with a variable of sample codes, or one case",
     "per sample with its mean, standard deviation and size; v the variables, c the",
     "codes of the samples (\"*\" for all codes in the file).",
     "",
     "Specifications: c the centre line and s the sigma, computed from the data or a",
     "standard typed in; a and b the error probabilities alpha (false alarm) and",
     "beta (false acceptance); e the shift, in sigmas, to detect; v where the V-mask",
     "stands: at the first sample out of control (or the last sample), or at a",
     "sample number typed in (v again places it automatically).",
     "p plots the cumulative sums with the V-mask, d lists them by sample."],
    ["HELP 5  Regression control chart",
     "",
     "Variables: X (the independent variable) in the first list, Y (the dependent",
     "variable) in the second.",
     "",
     "Specifications: i the intercept, o the slope and s the sigma (the standard",
     "error of estimate), computed from the data or a standard typed in; u and l",
     "the control limits in sigmas around the line, w warning lines, c confidence",
     "limits of the regression line. p plots Y against X with the line and its",
     "limits, d lists the pairs with their predicted values and limits (up to 200",
     "pairs). Esc goes back to the variables.",
     "",
     "CURES.QRX holds hardness against curing temperature."],
    ["HELP 6  Pareto analysis",
     "",
     "Definition: i the input, raw data (every case one observation, its value a",
     "category code, counted by code) or aggregated data (every case one category,",
     "its value the category's count or amount); v the variable; c, for raw data,",
     "the codes of the categories.",
     "",
     "Results: p the Pareto chart of the categories ranked by value, d the table of",
     "the categories in descending order with their cumulative values and",
     "percentages (F8 there widens its columns, F8 again narrows them)."],
]


PRO_HELP = [
    ["HELP 1  The process analysis module",
     "",
     "Choose a procedure with its letter:",
     "  s  fixed and sequential sampling plans, their OC curves",
     "  o  process capability analysis and tolerance intervals",
     "  g  gage repeatability and reproducibility"],
    ["HELP 2  Sampling plans: specification",
     "",
     "d cycles the distribution, a and b set the two error rates, m the means under",
     "H0 and H1, s the sigma of normal means, t the test criterion; Enter accepts."],
    ["HELP 3  Sampling plans: results",
     "",
     "f the fixed plan's table, s a sample size of your own, o the OC curve, p and d",
     "the sequential plan as a chart or a table, v the variable whose samples are",
     "tested against it, c the two codes of a variable of proportions."],
    ["HELP 4  Process capability"],
    ["HELP 5  Gage study: specification"],
    ["HELP 6  Gage study: results"],
]


def module_help(pages=None):
    # Each page starts with its "HELP" line; the closing "HELP" line lets the last page
    # end as a complete page.
    lines = []
    for page in pages or EXP_HELP:
        lines += page
    lines.append("HELP END")
    return fixed_lines(lines)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    files = {
        "PLANT.QRX": plant(),
        "CAKE.QRX": cake(),
        "BLOCKS.QRX": blocked_plant(),
        "QRX.HLP": general_help(),
        "EXP.HLP": module_help(),
        "RINGS.QRX": rings(),
        "PACKS.QRX": packs(),
        "QUA.HLP": module_help(QUA_HELP),
        "INSPECT.QRX": inspect(),
        "PRO.HLP": module_help(PRO_HELP),
        "CURES.QRX": cures(),
        "GAGE.QRX": gage(),
        "PROCESS.QRX": process(),
        "LATIN.QRX": latin(),
        "GRECO.QRX": greco(),
        "TAGUCHI.QRX": taguchi(),
        "CRACKS.QRX": cracks(),
        "BOARD.QRX": boards(),
        "BORES.QRX": bores(),
    }
    for name, content in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main()
