"""Shared description of the starter races and hulls.

Both the data writer and the picture painter read this, so slots, damage
points and engine nozzles land where the drawn hulls have them. Every hull
picture is square; positions use the hull files' 256 grid (centre 128).
"""

RACES = [
    # name, prefix, display name, guiid, lockable, unlock cost, style
    dict(name="federation", prefix="fed", guiname="Solar Federation", guiid=1,
         lockable=0, unlockcost=0, style="round",
         hull=(150, 165, 182), trim=(236, 240, 246), stripe=(70, 130, 210), glow=(120, 190, 255)),
    dict(name="korrath", prefix="kor", guiname="Korrath Dominion", guiid=2,
         lockable=0, unlockcost=0, style="angular",
         hull=(104, 112, 70), trim=(150, 158, 104), stripe=(222, 160, 48), glow=(255, 190, 90)),
    dict(name="vhael", prefix="vha", guiname="Vhael Brood", guiid=3,
         lockable=1, unlockcost=2500, style="spiky",
         hull=(112, 34, 36), trim=(220, 206, 178), stripe=(236, 222, 196), glow=(255, 110, 90)),
]

# Hull kinds shared by every race. size = world width and height; pixels =
# edge of the square picture; shape = (half-width, length) of the silhouette
# as fractions of the picture.
KINDS = {
    "fighter": dict(classname="fighter", size=20.0, pixels=64, body=(0.36, 0.80)),
    "frigate": dict(classname="frigate", size=80.0, pixels=128, body=(0.28, 0.86)),
    "cruiser": dict(classname="cruiser", size=160.0, pixels=256, body=(0.30, 0.88)),
    "dreadnought": dict(classname="cruiser", size=200.0, pixels=256, body=(0.36, 0.90)),
}

# Module and turret slots on the 256 grid: (x, y, type, turret points).
SLOTS = {
    "fighter": [(128, 150, "STANDARD", []), (128, 186, "STANDARD", []), (128, 96, "TURRET", [])],
    "frigate": [(128, 104, "STANDARD", []), (128, 146, "STANDARD", []), (108, 184, "STANDARD", []),
                (148, 184, "STANDARD", []), (104, 126, "TURRET", []), (152, 126, "TURRET", [])],
    "cruiser": [(128, 84, "STANDARD", []), (128, 118, "STANDARD", []), (128, 152, "STANDARD", []),
                (104, 170, "STANDARD", []), (152, 170, "STANDARD", []), (128, 206, "STANDARD", []),
                (128, 52, "TURRET", [(120, 52), (136, 52)]), (100, 110, "TURRET", []),
                (156, 110, "TURRET", []), (92, 190, "TURRET", []), (164, 190, "TURRET", [])],
    "dreadnought": [(128, 74, "STANDARD", []), (128, 104, "STANDARD", []), (128, 134, "STANDARD", []),
                    (128, 164, "STANDARD", []), (102, 150, "STANDARD", []), (154, 150, "STANDARD", []),
                    (108, 200, "STANDARD", []), (148, 200, "STANDARD", []),
                    (128, 40, "TURRET", [(118, 42), (138, 42)]), (94, 96, "TURRET", []),
                    (162, 96, "TURRET", []), (84, 170, "TURRET", []), (172, 170, "TURRET", []),
                    (128, 222, "TURRET", [])],
}

# Engine nozzles: (x, y) on the 256 grid at the back of the hull.
ENGINES = {
    "fighter": [(128, 232)],
    "frigate": [(114, 236), (142, 236)],
    "cruiser": [(106, 238), (128, 240), (150, 238)],
    "dreadnought": [(100, 240), (120, 242), (136, 242), (156, 240)],
}

# Damage points: (x, y, emitter kind, half size of the mark on the 256 grid).
TARGETS = {
    "fighter": [(128, 110, "SHIP_EMMITER_SMALL", 20), (110, 170, "SHIP_EMMITER_SMALL", 18),
                (146, 170, "SHIP_EMMITER_SMALL", 18)],
    "frigate": [(128, 80, "SHIP_EMMITER_THIN", 18), (112, 130, "SHIP_EMMITER_LARGE", 20),
                (144, 130, "SHIP_EMMITER_LARGE", 20), (128, 170, "SHIP_EMMITER_THIN", 18),
                (116, 210, "SHIP_EMMITER_LARGE", 16), (140, 210, "SHIP_EMMITER_THIN", 16)],
    "cruiser": [(128, 60, "SHIP_EMMITER_THIN", 18), (112, 96, "SHIP_EMMITER_LARGE", 20),
                (144, 96, "SHIP_EMMITER_LARGE", 20), (128, 130, "SHIP_EMMITER_LARGE", 22),
                (100, 160, "SHIP_EMMITER_THIN", 18), (156, 160, "SHIP_EMMITER_THIN", 18),
                (118, 200, "SHIP_EMMITER_LARGE", 20), (138, 200, "SHIP_EMMITER_LARGE", 20),
                (128, 226, "SHIP_EMMITER_THIN", 14)],
    "dreadnought": [(128, 50, "SHIP_EMMITER_THIN", 18), (110, 84, "SHIP_EMMITER_LARGE", 22),
                    (146, 84, "SHIP_EMMITER_LARGE", 22), (128, 120, "SHIP_EMMITER_LARGE", 24),
                    (92, 140, "SHIP_EMMITER_THIN", 18), (164, 140, "SHIP_EMMITER_THIN", 18),
                    (112, 176, "SHIP_EMMITER_LARGE", 22), (144, 176, "SHIP_EMMITER_LARGE", 22),
                    (128, 212, "SHIP_EMMITER_THIN", 16), (84, 190, "SHIP_EMMITER_THIN", 14),
                    (172, 190, "SHIP_EMMITER_THIN", 14)],
}

# Running lights: (x, y, size, blink ms, cell).
LIGHTS = {
    "fighter": [(128, 40, 3, 600, 2)],
    "frigate": [(92, 150, 6, 900, 0), (164, 150, 6, 900, 1)],
    "cruiser": [(72, 168, 8, 1200, 0), (184, 168, 8, 1200, 1), (128, 26, 6, 700, 2)],
    "dreadnought": [(62, 160, 9, 1300, 0), (194, 160, 9, 1300, 1), (128, 18, 7, 800, 2),
                    (128, 244, 7, 800, 3)],
}

# Turret keys every race maps; the frame is the cell of the race's turret sheet.
TURRET_KEYS = ["beam", "cannon", "missile", "plasma", "railgun", "lightning", "pd", "tractor",
               "support", "ecm", "painter", "limpet", "flak"]

# Where a race's own outline of a class differs from the common rows above: the rows that
# race draws instead (same slot count, types and order, so designs fit every race's hull).
OWN_LAYOUT = {
    ("fed", "fighter"): dict(engines=[(128, 230)]),
    ("fed", "frigate"): dict(lights=[(92, 150, 6, 900, 0), (163, 150, 6, 900, 1)]),
    ("fed", "cruiser"): dict(engines=[(108, 236), (128, 240), (147, 236)]),
    # Saucer forward, drive pods on pylons aft.
    ("fed", "dreadnought"): dict(
        slots=SLOTS["dreadnought"][:11] + [(84, 178, "TURRET", []), (172, 178, "TURRET", []),
                                           (128, 222, "TURRET", [])],
        engines=[(45, 238), (120, 240), (136, 240), (211, 238)],
        targets=TARGETS["dreadnought"][:4] + [(104, 140, "SHIP_EMMITER_THIN", 18),
                                               (152, 140, "SHIP_EMMITER_THIN", 18)]
        + TARGETS["dreadnought"][6:],
        lights=[(45, 200, 9, 1300, 0), (211, 200, 9, 1300, 1), (128, 20, 7, 800, 2),
                (128, 236, 7, 800, 3)]),
    # Hammerhead: the flank turrets sit on the hammer's tips.
    ("kor", "dreadnought"): dict(
        slots=SLOTS["dreadnought"][:9] + [(70, 44, "TURRET", []), (186, 44, "TURRET", [])]
        + SLOTS["dreadnought"][11:],
        lights=[(62, 160, 9, 1300, 0), (194, 160, 9, 1300, 1), (128, 18, 7, 800, 2),
                (128, 236, 7, 800, 3)]),
    # Mote: a round body between two claws.
    ("vha", "fighter"): dict(
        slots=[(128, 150, "STANDARD", []), (128, 186, "STANDARD", []), (128, 112, "TURRET", [])],
        lights=[(128, 216, 3, 600, 2)]),
    # Lancet: a needle with barbs at the stern.
    ("vha", "frigate"): dict(
        slots=SLOTS["frigate"][:4] + [(112, 126, "TURRET", []), (144, 126, "TURRET", [])],
        lights=[(70, 220, 6, 900, 0), (186, 220, 6, 900, 1)]),
    # Thornback: a spined hull, narrow astern.
    ("vha", "cruiser"): dict(
        slots=SLOTS["cruiser"][:9] + [(104, 198, "TURRET", []), (152, 198, "TURRET", [])],
        engines=[(116, 236), (128, 238), (140, 236)],
        targets=TARGETS["cruiser"][:8] + [(128, 220, "SHIP_EMMITER_THIN", 14)],
        lights=[(74, 169, 8, 1200, 0), (181, 169, 8, 1200, 1), (128, 26, 6, 700, 2)]),
    # Brood mother: head, thorax and a swollen abdomen ringed with legs.
    ("vha", "dreadnought"): dict(
        slots=SLOTS["dreadnought"][:9] + [(102, 94, "TURRET", []), (154, 94, "TURRET", [])]
        + SLOTS["dreadnought"][11:],
        engines=[(108, 232), (120, 238), (136, 238), (148, 232)],
        lights=[(64, 160, 9, 1300, 0), (192, 160, 9, 1300, 1), (128, 22, 7, 800, 2),
                (128, 236, 7, 800, 3)]),
}

# Structural tractor beams under each race's dreadnought, binding its outer parts to the
# hull: x1, y1, x2, y2 and width on the 512 grid.
TRACTORS = {"fed": [(90, 300, 422, 300, 18), (90, 440, 422, 440, 22)],
            "kor": [(80, 96, 110, 224, 20), (432, 96, 402, 224, 20)],
            "vha": [(62, 164, 450, 164, 16), (62, 274, 450, 274, 16), (76, 394, 436, 394, 16)]}


def layout(race, kind):
    """The slot, engine, damage-point and light rows of one race's hull of a class."""
    rows = dict(slots=SLOTS[kind], engines=ENGINES[kind], targets=TARGETS[kind],
                lights=LIGHTS[kind])
    rows.update(OWN_LAYOUT.get((race["prefix"], kind), {}))
    return rows
