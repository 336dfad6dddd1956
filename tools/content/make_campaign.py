#!/usr/bin/python3
"""Writes the campaign's install data and the campaign test fixture.

    /usr/bin/python3 tools/content/make_campaign.py

campaign/data/campaign_opt.ini, the facilities, the fleet names, the damage descriptions, the
sample star map with its world files, and the opponent set (deployment files of original
fleets with an index the local opponent source and the server read). The test fixture is a
five-world map under tests/fixtures/campaign with its own options. Deterministic.
"""
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RACES = ["federation", "korrath", "vhael"]
PREFIX = {"federation": "fed", "korrath": "kor", "vhael": "vha"}
ROLES = ["carrier", "escort", "flagship", "interceptor", "line", "raider", "striker"]

OPTIONS = [
    ("newgame_credits_easy", 16000), ("newgame_credits_normal", 15000), ("newgame_credits_hard", 16000),
    ("newgame_crew_easy", 600), ("newgame_crew_normal", 450), ("newgame_crew_hard", 350),
    ("newgame_pilots_easy", 40), ("newgame_pilots_normal", 30), ("newgame_pilots_hard", 24),
    ("maintenance_percentage_easy", 0.01), ("maintenance_percentage_medium", 0.03),
    ("maintenance_percentage_hard", 0.03),
    ("nobattle_boredom_threshold", 4), ("no_attack_homeworld", 10), ("homeworld_attack_fadein", 10),
    ("no_attack_window", 3), ("no_attack_fadein", 6), ("enemy_attack_chance_multiplier", 1.2),
    ("threat_rise_per_turn", 0.2), ("threat_fall_per_turn", 0.1), ("connected_fleet_multiplier", 0.3),
    ("proximity_boost_multiplier", 1.5), ("ai_armsrace_fear_degrade", 0.1),
    ("ai_armsrace_fleet_growth", 0.12), ("max_fleet_growth", 2500), ("ai_fleetsize_reduction", 0.1),
    ("ai_armsrace_fear_spread_multiplier", 0.6), ("diff_game_length", 90), ("diff_min_adjuster", 0.7),
    ("diff_max_adjuster", 1.5), ("emotion_consec_victories_cocky", 4),
    ("emotion_consec_defeats_depressed", 3), ("emotion_cocky_adjust", 1.15),
    ("emotion_depressed_adjust", 0.85), ("absolute_attack_freeze_max", 4),
    ("absolute_freeze_reduction_after_conquest", -1), ("lostworld_attack_freeze_easy", 6),
    ("lostworld_attack_freeze_medium", 3), ("lostworld_attack_freeze_hard", 1),
    ("ai_attack_spam_freeze", 3), ("ai_homeworld_spam_freeze", 5), ("ai_new_conquered_attack_freeze", 5),
    ("ai_new_conquered_threat", 0.3), ("futile_attacks_threshold", 0.3), ("max_ai_attacks_per_turn", 3),
    ("max_ai_attacks_percentage", 0.4), ("loyalty_boost_per_turn", 0.03), ("loyalty_fall_per_turn", 0.05),
    ("freshly_conquered_needs_defense", 4), ("freshy_conquered_minfleet", 3000),
    ("freshy_conquered_undefended_penalty", 0.1), ("fleet_garrison_loyalty_multiplier", 0.02),
    ("max_fleet_garrison_loyalty", 0.1), ("ai_max_fleet_multiplier_easy", 0.8),
    ("ai_max_fleet_multiplier_normal", 3.4), ("ai_max_fleet_multiplier_hard", 5.5),
    ("aifleet_replacement_limit", 12), ("ai_repair_high_rate", 0.25), ("ai_repair_low_rate", 0.1),
    ("ai_repair_adjuster_easy", 0.5), ("ai_repair_adjuster_hard", 1.5), ("repair_cost_multiplier", 1.0),
]

# The test fixture's options: the values the rules tests were written against, kept apart
# from the tuned ones so tuning the game does not move the fixture campaign.
FIXTURE_OPTIONS = [
    ("newgame_credits_easy", 16000), ("newgame_credits_normal", 12000), ("newgame_credits_hard", 9000),
    ("newgame_crew_easy", 600), ("newgame_crew_normal", 450), ("newgame_crew_hard", 350),
    ("newgame_pilots_easy", 40), ("newgame_pilots_normal", 30), ("newgame_pilots_hard", 24),
    ("maintenance_percentage_easy", 0.008), ("maintenance_percentage_medium", 0.012),
    ("maintenance_percentage_hard", 0.02),
    ("nobattle_boredom_threshold", 4), ("no_attack_homeworld", 10), ("homeworld_attack_fadein", 10),
    ("no_attack_window", 3), ("no_attack_fadein", 6), ("enemy_attack_chance_multiplier", 0.35),
    ("threat_rise_per_turn", 0.1), ("threat_fall_per_turn", 0.1), ("connected_fleet_multiplier", 0.3),
    ("proximity_boost_multiplier", 0.1), ("ai_armsrace_fear_degrade", 0.1),
    ("ai_armsrace_fleet_growth", 0.02), ("max_fleet_growth", 300), ("ai_fleetsize_reduction", 0.1),
    ("ai_armsrace_fear_spread_multiplier", 0.5), ("diff_game_length", 40), ("diff_min_adjuster", 0.7),
    ("diff_max_adjuster", 1.3), ("emotion_consec_victories_cocky", 4),
    ("emotion_consec_defeats_depressed", 3), ("emotion_cocky_adjust", 1.15),
    ("emotion_depressed_adjust", 0.85), ("absolute_attack_freeze_max", 4),
    ("absolute_freeze_reduction_after_conquest", -1), ("lostworld_attack_freeze_easy", 6),
    ("lostworld_attack_freeze_medium", 3), ("lostworld_attack_freeze_hard", 1),
    ("ai_attack_spam_freeze", 3), ("ai_homeworld_spam_freeze", 5), ("ai_new_conquered_attack_freeze", 5),
    ("ai_new_conquered_threat", 0.3), ("futile_attacks_threshold", 0.3), ("max_ai_attacks_per_turn", 2),
    ("max_ai_attacks_percentage", 0.4), ("loyalty_boost_per_turn", 0.1), ("loyalty_fall_per_turn", 0.05),
    ("freshly_conquered_needs_defense", 4), ("freshy_conquered_minfleet", 3000),
    ("freshy_conquered_undefended_penalty", 0.1), ("fleet_garrison_loyalty_multiplier", 0.02),
    ("max_fleet_garrison_loyalty", 0.1), ("ai_max_fleet_multiplier_easy", 0.8),
    ("ai_max_fleet_multiplier_normal", 1.2), ("ai_max_fleet_multiplier_hard", 2.0),
    ("aifleet_replacement_limit", 12), ("ai_repair_high_rate", 0.25), ("ai_repair_low_rate", 0.1),
    ("ai_repair_adjuster_easy", 0.5), ("ai_repair_adjuster_hard", 1.5), ("repair_cost_multiplier", 1.0),
]

FACILITIES = [
    ("factory", "Orbital Foundry", "FACTORY", 1, [("cash_per_turn", 2200)]),
    ("academy", "Fleet Academy", "ACADEMY", 2, [("crew_per_turn", 45), ("pilots_per_turn", 4)]),
    ("shipyarda", "Capital Shipyard", "SHIPYARD", 3, [("construction_limit", 30000)]),
    ("shipyardb", "Frigate Slipways", "SHIPYARD", 4, [("construction_limit", 15000)]),
    ("shipyardc", "Fighter Hangars", "SHIPYARD", 5, [("construction_limit", 6000)]),
    ("repairyard", "Repair Docks", "REPAIRYARD", 6, [("construction_limit", 10000)]),
]

FLEET_NAMES = ["Iron Vanguard", "Ashen Wing", "Sable Lance", "Morning Watch", "Ember Guard",
               "Silent Tide", "Crimson Arc", "Northern Spur", "Glass Harrier", "Far Sentinel",
               "Tempest Line", "Cobalt Shield", "Amber Reach", "Last Light", "Hollow Star",
               "Wardens of Keth", "Drift Patrol", "Second Dawn", "Iron Choir", "Pale Rider"]

DAMAGE = {
    "all": ["DMG_SCORCHED", "DMG_BUCKLED", "DMG_WIRING", "DMG_COOLANT", "DMG_HULLBREACH",
            "DMG_SENSORS", "DMG_MOUNTS"],
    "engines": ["DMG_NOZZLE", "DMG_FUELLINE", "DMG_INJECTOR"],
    "crew": ["DMG_CASUALTIES", "DMG_LIFESUPPORT", "DMG_QUARTERS"],
    "armor": ["DMG_PLATES", "DMG_SPALLING", "DMG_ABLATED"],
    "shield": ["DMG_EMITTER", "DMG_CAPACITOR", "DMG_FIELDCOIL"],
    "power": ["DMG_CORE", "DMG_CONDUIT", "DMG_REGULATOR"],
    "tractor": ["DMG_GRAVLENS", "DMG_PROJECTOR"],
    "laser": ["DMG_FOCUS", "DMG_LENS", "DMG_PRISM"],
}
TEXTS = {
    "DMG_SCORCHED": "Scorched casing", "DMG_BUCKLED": "Buckled frame", "DMG_WIRING": "Burnt wiring",
    "DMG_COOLANT": "Coolant leak", "DMG_HULLBREACH": "Hull breach", "DMG_SENSORS": "Blinded sensors",
    "DMG_MOUNTS": "Sheared mounts", "DMG_NOZZLE": "Cracked nozzle", "DMG_FUELLINE": "Severed fuel line",
    "DMG_INJECTOR": "Fouled injectors", "DMG_CASUALTIES": "Crew casualties",
    "DMG_LIFESUPPORT": "Failing life support", "DMG_QUARTERS": "Wrecked quarters",
    "DMG_PLATES": "Shattered plates", "DMG_SPALLING": "Spalling damage", "DMG_ABLATED": "Ablated layer",
    "DMG_EMITTER": "Burnt-out emitter", "DMG_CAPACITOR": "Blown capacitor", "DMG_FIELDCOIL": "Warped field coil",
    "DMG_CORE": "Unstable core", "DMG_CONDUIT": "Ruptured conduit", "DMG_REGULATOR": "Dead regulator",
    "DMG_GRAVLENS": "Cracked graviton lens", "DMG_PROJECTOR": "Misaligned projector",
    "DMG_FOCUS": "Drifting focus", "DMG_LENS": "Pitted lens", "DMG_PRISM": "Split prism",
}


def read_keys(path):
    keys = {}
    with open(path) as f:
        for line in f:
            if "=" in line and not line.startswith("["):
                k, v = line.split("=", 1)
                keys.setdefault(k.strip(), v.strip())
    return keys


def module_costs():
    costs = {}
    folder = os.path.join(ROOT, "data", "modules")
    for name in os.listdir(folder):
        keys = read_keys(os.path.join(folder, name))
        if "name" in keys:
            costs[keys["name"]] = float(keys.get("cost", "0") or 0)
    return costs


def design(role, race):
    name = "ai_%s_%s" % (PREFIX[race], role)
    path = os.path.join(ROOT, "data", "ships", name + ".txt")
    hull, modules, inside = None, [], False
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                inside = line == "[modules]"
                continue
            if "=" not in line:
                continue
            k, v = [p.strip() for p in line.split("=", 1)]
            if k == "hull":
                hull = v
            elif inside:
                modules.append(v.rstrip(",").strip())
    hull_keys = read_keys(os.path.join(ROOT, "data", "hulls", race, hull + ".txt"))
    costs = module_costs()
    cost = float(hull_keys.get("cost", 0)) + sum(costs.get(m, 0) for m in modules if m)
    kind = "fighter" if "fighter" in hull else ("frigate" if "frigate" in hull else "cruiser")
    return name, cost, kind


def write(path, text):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def options_text(values, note):
    lines = ["// Campaign tuning: written by tools/content/make_campaign.py (%s)" % note, "[config]"]
    lines += ["%s = %s" % (k, v) for k, v in values]
    return "\n".join(lines) + "\n"


def facilities():
    for tname, gui, cls, icon, attrs in FACILITIES:
        lines = ["// %s: written by tools/content/make_campaign.py" % gui, "[config]",
                 "typename = " + tname, "guiname = " + gui,
                 "description = " + gui + " of the sector", "hideficon = 0", "iconid = %d" % icon,
                 "class = " + cls, "", "[attributes]"]
        lines += ["%d = %s,%s" % (i, a, v) for i, (a, v) in enumerate(attrs)]
        write("campaign/data/facilities/%s.txt" % tname, "\n".join(lines) + "\n")


def hops_from(graph, start):
    dist = {start: 0}
    queue = [start]
    while queue:
        w = queue.pop(0)
        for n in sorted(graph[w]):
            if n not in dist:
                dist[n] = dist[w] + 1
                queue.append(n)
    return dist


# The planet sprites of tools/content/make_starmap.py; a world's icon on the star map.
PLANET_KINDS = ["rocky", "ocean", "gas", "ice", "desert"]
# The star map's widest view is 1000 map units across, so a shipped map is that wide and no
# taller than a 16:9 screen shows under the control panels: every world in one view.
MAP_WIDTH = 1000
MAP_HEIGHT = 560
# The test fixture keeps the size its tests were written against.
FIXTURE_SIZE = (2400, 1600)


def world_text(world, graph, hops, size):
    lines = ["// %s: written by tools/content/make_campaign.py" % world["gui"], "[config]",
             "gui_id = %d" % (900 + world["id"]), "backdrop = backdrop_blue.jpg",
             "icon = planet_%s.dds" % PLANET_KINDS[world["id"] % len(PLANET_KINDS)],
             "name = " + world["name"], "guiname = " + world["gui"],
             "mapsizex = 3000.0000", "mapsizey = 2200.0000", "starfield = 1",
             "fleetcostlimit = 0", "pilotlimit = 0", "enemyrace = korrath", "shader = ",
             "size = Medium", "unlocked_after = ", "type = SKIRMISH",
             "player_deployment = 150,440,750,1760", "ai_deployment = 2250,440,2850,1760",
             # The map reads a world's place as a fraction of the map's width and height.
             "MapPosition.X = %.4f" % (world["x"] / size[0]),
             "MapPosition.Y = %.4f" % (world["y"] / size[1]),
             "mapiconsize = %.1f" % world["icon"], "EncounterID = %d" % world["id"],
             "enemyfleetcost = %d" % world["cost"],
             "wormholes = " + ",".join(str(n) for n in sorted(graph[world["id"]])), "",
             "[variables]"]
    lines += world["flags"]
    lines += ["", "[facilities]"]
    lines += ["%d = %s" % (i, f) for i, f in enumerate(world["facilities"])]
    lines += ["", "[hopcounts]"]
    lines += ["%d = %d,%d" % (i, other, h) for i, (other, h) in
              enumerate(sorted(hops[world["id"]].items())) if other != world["id"]]
    # The planet line: its place, name and value. Its third field, a picture in a battle's
    # scenery line, is read and not used here (the star map draws the "icon" above), so it
    # stays empty rather than name a picture nobody ships.
    lines += ["", "[terrain]",
              "0 = 1500,1100,,%s,0,0,0,0,0,%d" % (world["gui"], world["value"])]
    return "\n".join(lines) + "\n"


def star_map(mapname, gui, worlds, graph, home, folder, size=(MAP_WIDTH, MAP_HEIGHT)):
    hops = {w["id"]: hops_from(graph, w["id"]) for w in worlds}
    entries = []
    for w in worlds:
        path = "%s/%s/%s.txt" % (folder, mapname, w["name"])
        write(path, world_text(w, graph, hops, size))
        entries.append(path)
    lines = ["// %s: written by tools/content/make_campaign.py" % gui, "[config]",
             "Name = " + mapname, "GUIName = " + gui, "MapTexture = map_%s.jpg" % mapname,
             "MapSizeX = %d" % size[0], "MapSizeY = %d" % size[1], "Homeworld = %d" % home,
             "Planets = %d" % len(worlds), "", "[encounters]"]
    lines += ["%d = %s" % (i, p) for i, p in enumerate(entries)]
    write("%s/%s.txt" % (folder, mapname), "\n".join(lines) + "\n")


SYLLABLES = ["kar", "vel", "os", "tan", "mir", "eth", "lun", "dra", "sol", "qua", "ren", "bex",
             "ith", "cor", "zan", "phe", "ul", "nor", "ast", "ky"]


def sample_map():
    rng = random.Random(4117)
    cols, rows = 6, 4
    worlds, graph, names = [], {}, set()
    for r in range(rows):
        for c in range(cols):
            wid = r * cols + c + 1
            while True:
                gui = (rng.choice(SYLLABLES) + rng.choice(SYLLABLES)).capitalize()
                if gui not in names:
                    names.add(gui)
                    break
            # Six columns of four rows, each world nudged a little off its grid point; the
            # rows leave room for the facility icons above a world and the fleets below.
            worlds.append({"id": wid, "name": "cw_" + gui.lower(), "gui": gui,
                           "x": 85 + c * 166 + rng.uniform(-60, 60) / 3,
                           "y": 80 + r * 124 + rng.uniform(-60, 60) / 5,
                           "icon": rng.choice([48.0, 56.0, 64.0]), "flags": [], "facilities": [],
                           "value": rng.randint(1, 5)})
            graph[wid] = set()

    def link(a, b):
        graph[a].add(b)
        graph[b].add(a)

    for r in range(rows):
        for c in range(cols):
            wid = r * cols + c + 1
            if c + 1 < cols and rng.random() < 0.85:
                link(wid, wid + 1)
            if r + 1 < rows and rng.random() < 0.7:
                link(wid, wid + cols)
            if c + 1 < cols and r + 1 < rows and rng.random() < 0.2:
                link(wid, wid + cols + 1)
    # The home world is joined to every world beside it on the grid (above, right, below),
    # so the first worlds taken face more than one enemy world each and the enemy comes for
    # them in the first ten turns, as on the other map.
    home = 7
    for other in (home - cols, home + 1, home + cols):
        link(home, other)
    # Every world reachable: join stragglers to their left or upper neighbour.
    for w in worlds:
        if w["id"] not in hops_from(graph, home):
            link(w["id"], w["id"] - 1 if (w["id"] - 1) % cols else w["id"] - cols)
    dist = hops_from(graph, home)
    for w in worlds:
        d = dist[w["id"]]
        w["cost"] = 3000 + d * 1800 + rng.randint(0, 4) * 250
        facs = []
        if w["id"] == home:
            facs = ["shipyarda", "factory", "academy"]
            w["cost"] = 4000
        else:
            if rng.random() < 0.55:
                facs.append("factory")
            if rng.random() < 0.25:
                facs.append("academy")
            roll = rng.random()
            if roll < 0.1:
                facs.append("shipyarda")
            elif roll < 0.25:
                facs.append("shipyardb")
            elif roll < 0.4:
                facs.append("shipyardc")
            elif roll < 0.55:
                facs.append("repairyard")
            flag = rng.random()
            if flag < 0.08:
                w["flags"].append("FIGHTERS_INOPERABLE")
            elif flag < 0.14:
                w["flags"].append("CRUISERS_INOPERABLE")
            elif flag < 0.2:
                w["flags"].append("ENGINES_REQUIRED")
        w["facilities"] = facs
    # Every facility class somewhere beyond the home world.
    spare = [w for w in worlds if w["id"] != home]
    for i, f in enumerate(["shipyardb", "shipyardc", "repairyard", "academy", "shipyarda"]):
        if not any(f in w["facilities"] for w in spare):
            spare[(i * 5 + 3) % len(spare)]["facilities"].append(f)
    star_map("korvath_reach", "The Korvath Reach", worlds, graph, home, "campaign/data/maps")


def small_map():
    # A short campaign for a first try: nine worlds in a ring around a hub, named by hand.
    rng = random.Random(5309)
    names = ["Tessaly", "Orrin", "Caldmere", "Vesk", "Hollowpoint", "Ambris", "Quorra",
             "Dunmarch", "Seravel"]
    centre = (MAP_WIDTH / 2, MAP_HEIGHT / 2)
    worlds = [{"id": 1, "name": "sm_" + names[0].lower(), "gui": names[0], "x": centre[0],
               "y": centre[1], "icon": 64.0, "flags": [],
               "facilities": ["shipyarda", "factory", "academy"], "value": 5, "cost": 4000}]
    for i, gui in enumerate(names[1:]):
        angle = i * 2 * math.pi / 8 + rng.uniform(-0.15, 0.15)
        radius = rng.uniform(520, 640)
        worlds.append({"id": i + 2, "name": "sm_" + gui.lower(), "gui": gui,
                       "x": centre[0] + radius * math.cos(angle) * 0.65,
                       "y": centre[1] + radius * math.sin(angle) * 0.3,
                       "icon": rng.choice([48.0, 56.0]), "flags": [], "facilities": [],
                       "value": rng.randint(1, 5), "cost": 0})
    graph = {w["id"]: set() for w in worlds}

    def link(a, b):
        graph[a].add(b)
        graph[b].add(a)

    for i in range(2, 10):
        link(i, i + 1 if i < 9 else 2)
    for i in (2, 5, 8):
        link(1, i)
    dist = hops_from(graph, 1)
    kinds = [["factory"], ["academy", "repairyard"], ["factory", "shipyardb"], ["shipyardc"],
             ["factory"], ["repairyard"], ["factory", "academy"], ["shipyarda"]]
    flags = [[], ["FIGHTERS_INOPERABLE"], [], [], ["CRUISERS_INOPERABLE"], [], [],
             ["ENGINES_REQUIRED"]]
    for w, facs, flag in zip(worlds[1:], kinds, flags):
        w["facilities"] = facs
        w["flags"] = flag
        w["cost"] = 3000 + dist[w["id"]] * 2000 + rng.randint(0, 4) * 250
    star_map("ninefold_ring", "The Ninefold Ring", worlds, graph, 1, "campaign/data/maps")


def fixture_map():
    # Five worlds in a chain with one loop: home 1 - 2 - 3 - 4, 2 - 5 - 4.
    worlds = [
        {"id": 1, "name": "fx_home", "gui": "Hearth", "x": 100, "y": 300, "icon": 64.0, "flags": [],
         "facilities": ["shipyarda", "factory", "academy"], "value": 5, "cost": 4000},
        {"id": 2, "name": "fx_gate", "gui": "Gatehold", "x": 300, "y": 300, "icon": 48.0, "flags": [],
         "facilities": ["factory"], "value": 2, "cost": 3000},
        {"id": 3, "name": "fx_reef", "gui": "Reefmark", "x": 500, "y": 200, "icon": 48.0,
         "flags": ["FIGHTERS_INOPERABLE"], "facilities": ["repairyard"], "value": 3, "cost": 5000},
        {"id": 4, "name": "fx_crown", "gui": "Crownfall", "x": 700, "y": 300, "icon": 56.0, "flags": [],
         "facilities": ["factory", "shipyardb"], "value": 4, "cost": 7000},
        {"id": 5, "name": "fx_ash", "gui": "Ashmoor", "x": 500, "y": 420, "icon": 48.0,
         "flags": ["CRUISERS_INOPERABLE"], "facilities": ["shipyardc"], "value": 1, "cost": 4500},
    ]
    graph = {1: {2}, 2: {1, 3, 5}, 3: {2, 4}, 4: {3, 5}, 5: {2, 4}}
    star_map("fixture", "Fixture Cluster", worlds, graph, 1, "tests/fixtures/campaign/maps",
             FIXTURE_SIZE)
    values = dict(FIXTURE_OPTIONS)
    values.update({"no_attack_window": 1, "no_attack_homeworld": 3, "diff_game_length": 12,
                   "enemy_attack_chance_multiplier": 1.0, "aifleet_replacement_limit": 6})
    write("tests/fixtures/campaign/campaign_opt.ini", options_text(list(values.items()), "test fixture"))


def opponents():
    rng = random.Random(905)
    roster = {race: [design(role, race) for role in ROLES] for race in RACES}
    targets = [3000 + i * (57000 / 29.0) for i in range(30)]
    index = ["// Opponent set: written by tools/content/make_campaign.py",
             "// ##,challenge id,\"content packs\",has fighters,has cruisers,race,cost"]
    for i, target in enumerate(targets):
        race = RACES[i % 3]
        no_fighters = i % 5 == 1
        no_cruisers = i % 7 == 2
        choices = [d for d in roster[race]
                   if not (no_fighters and d[2] == "fighter") and not (no_cruisers and d[2] == "cruiser")]
        ships, cost = [], 0.0
        while True:
            d = rng.choice(choices)
            qty = 4 if d[2] == "fighter" else 1
            if ships and cost + d[1] * qty > target * 1.05:
                cheaper = [c for c in choices if cost + c[1] * (4 if c[2] == "fighter" else 1) <= target * 1.05]
                if not cheaper:
                    break
                d = rng.choice(cheaper)
                qty = 4 if d[2] == "fighter" else 1
            ships.append((d, qty))
            cost += d[1] * qty
            if cost >= target * 0.9 or len(ships) >= 24:
                break
        cid = "%d" % (710001 + i)
        lines = ["[config]", "fleetname = Opponent %s" % cid, ""]
        for n, (d, qty) in enumerate(ships):
            x = 2400 + (n % 3) * 180
            y = 500 + (n // 3) * 150
            lines += ["[ship%d]" % n, "shipid = %d" % (n + 1), "name = %s %d" % (d[0].split("_")[-1].capitalize(), n + 1),
                      "design = " + d[0], "pos = %d,%d" % (x, y), "quantity = %d" % qty, "angle = 270",
                      "behaviour_0 = ATTACK_CRUISERS,-1,0.80,800.00",
                      "behaviour_1 = ATTACK_FRIGATES,-1,0.50,500.00",
                      "behaviour_2 = ATTACK_FIGHTERS,-1,0.20,300.00", ""]
        write("campaign/data/opponents/%s.txt" % cid, "\n".join(lines))
        fighters = int(any(d[2] == "fighter" for d, _ in ships))
        cruisers = int(any(d[2] == "cruiser" for d, _ in ships))
        index.append('##,%s,"vlt_base",%d,%d,%s,%d' % (cid, fighters, cruisers, race, int(cost)))
    write("campaign/data/opponents/index.txt", "\n".join(index) + "\n")


def main():
    write("campaign/data/campaign_opt.ini", options_text(OPTIONS, "tuned with tools/content/campaign_run"))
    facilities()
    write("campaign/data/fleetnames.txt",
          "// Fleet names: written by tools/content/make_campaign.py\n[names]\n" + "\n".join(FLEET_NAMES) + "\n")
    lines = ["// Damage descriptions: written by tools/content/make_campaign.py"]
    for name, keys in DAMAGE.items():
        lines += ["[%s]" % name] + ["%d = %s" % (i, k) for i, k in enumerate(keys)] + [""]
    lines += ["[strings]"] + ["%s=%s" % (k, v) for k, v in TEXTS.items()]
    write("campaign/data/damage_desc.txt", "\n".join(lines) + "\n")
    sample_map()
    small_map()
    fixture_map()
    opponents()


if __name__ == "__main__":
    main()
