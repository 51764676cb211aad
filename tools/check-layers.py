#!/usr/bin/env python3
"""Fails when a file includes a header of a layer it may not use, and says which include is wrong.

The layers, lowest first. A layer may include its own folders and those of the layers below it that
it builds on (ALLOWED). The game's own folders are floors of one ladder (GAME_FLOORS): each may include
the floors below it, never one above, so no two game folders include each other. The one exception is
the director's header: the service locator that every floor reaches the central managers through. It
names them by forward declaration only, which this check holds it to, so including it brings nothing
of a higher floor along; the director's sources sit on the top floor and see every folder.

The build gives each layer only the include roots of what it links; this check covers what an include
root cannot tell apart (one floor from another inside the game library, the backends inside the engine's
folder, the engine's half of the test support) and the code outside src/: tests, benchmarks, fuzz
targets and tools. Includes that climb out of their root with "../" are refused everywhere.
"""
import pathlib
import re
import sys

# Lowest first: a floor may include every floor before it in this list.
GAME_FLOORS = [
    "crosspromo",  # the cross-promotion kit: campaigns, creative cache, its saved record
    "plexa",  # the publisher bundle: consent, mediation handler, analytics handlers
    "analytics",  # the game's analytics wrappers
    "ads",  # the SDK facade, ad units and the ads policy
    "core",  # the studio's utilities, the saved game with the records it holds, the player's progress
    "abtest",  # the A/B engine and the game's tuned parameters (their record is in the save)
    "balance",  # the balance formulas and the game speed factor, tuned by the A/B parameters
    "ui",  # the window queue and the interface pieces the game objects use (buttons, themes, touch)
    "factory",  # boxes, the factory, claws and lift, trucks, subjects and their price pop-ups
    "stages",  # the stage column, the stages and their ants
    "windows",  # the game's own windows and the helpers that know stages and factory (tutorial, blur)
    "bonuses",  # reward windows, bonus buttons and timers, the rating popup
    "debug",  # the testers' consoles and overlays
    "autoplay",  # the bot that plays through the controls
    "director",  # the game director and the boot: they wire every floor together
]
# Headers of the director that every game floor may include (see above).
LOCATOR = {"director/GameDirector.h"}

LAYERS = {
    "engine": ["engine"],
    "headless": ["engine/headless"],
    "sdl": ["engine/sdl"],
    "ffmpeg": ["engine/ffmpeg"],
    "curl": ["engine/curl"],
    "platform": ["platform"],
    **{floor: [floor] for floor in GAME_FLOORS},
    "content": ["content"],
    "app": ["app"],
}

GAME = set(GAME_FLOORS)
ALLOWED = {
    "engine": {"engine"},
    "headless": {"engine", "headless"},
    "sdl": {"engine", "sdl"},
    "ffmpeg": {"engine", "ffmpeg"},
    "curl": {"engine", "curl"},
    "platform": {"engine", "platform"},
    **{floor: {"engine", "platform", *GAME_FLOORS[: i + 1]} for i, floor in enumerate(GAME_FLOORS)},
    "content": {"engine", "platform", "content", *GAME},
    "app": {"engine", "headless", "platform", "content", "app", *GAME},
}

# Code outside src/ and what it may see. The engine's tests and the engine's part of the test support
# see the engine, its headless backend and that part of the support only (tests/CMakeLists.txt lists
# the same files); the development server is a tool of its own and sees none of the game (the engine's
# tests make their sample creatives with it).
ENGINE_SUPPORT = {
    "WorldFixture.h",
    "WorldFixture.cpp",
    "LogCapture.h",
    "TempDataFolder.h",
    "TempDataFolder.cpp",
    "PointerDriver.h",
    "LoopbackServer.h",
    "LoopbackServer.cpp",
}
EVERY_LAYER = set(LAYERS)
OUTSIDE = {
    # folder: (the layers it may include, the test support it may use, whether it may use the server)
    "tests/engine": ({"engine", "headless"}, "engine", True),
    "tests/sdl": (EVERY_LAYER, "game", True),
    "tests": (EVERY_LAYER - {"sdl"}, "game", True),
    "bench": (EVERY_LAYER - {"sdl"}, None, False),
    "fuzz": (EVERY_LAYER - {"sdl", "headless"}, None, False),
    "tools/devserver": (set(), None, True),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def layer_of(path):
    """The layer of a path below src/ (a file, or an include), or None when it is no layer's."""
    best = None
    for layer, folders in LAYERS.items():
        for folder in folders:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best[1])):
                best = (layer, folder)
    return best[0] if best else None


def includes(file):
    return INCLUDE.findall(file.read_text(errors="replace"))


def check_sources(root, problems):
    src = root / "src"
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        name = file.relative_to(src).as_posix()
        own = layer_of(name)
        if own is None:
            problems.append(f"{file.relative_to(root)}: a folder of no layer (add it to tools/check-layers.py)")
            continue
        for included in includes(file):
            if included.startswith("../") or "/../" in included:
                problems.append(f'{file.relative_to(root)}: "{included}" climbs out of its include root')
                continue
            target = layer_of(included)
            if target is None or target in ALLOWED[own]:
                continue
            if included in LOCATOR and own in GAME:
                continue
            problems.append(f'{file.relative_to(root)}: {own} may not include "{included}" ({target})')
        # The locator's header names the managers by forward declaration only.
        if name in LOCATOR:
            for included in includes(file):
                if layer_of(included) in GAME:
                    problems.append(f'{file.relative_to(root)}: the locator\'s header may not include "{included}"')


def outside_rule(relative):
    best = None
    for folder in OUTSIDE:
        if relative.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def check_outside(root, problems):
    test_folders = {p.name for p in (root / "tests").iterdir() if p.is_dir() and p.name != "support"}
    for top in ("tests", "bench", "fuzz", "tools"):
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            relative = file.relative_to(root).as_posix()
            folder = outside_rule(relative)
            if folder is None:
                problems.append(f"{relative}: a folder of no layer (add it to tools/check-layers.py)")
                continue
            layers, support, server = OUTSIDE[folder]
            if relative.startswith("tests/support/") and file.name in ENGINE_SUPPORT:
                layers, support, server = OUTSIDE["tests/engine"]
            for included in includes(file):
                first = included.split("/")[0]
                if included.startswith("../") or "/../" in included:
                    ok = False
                elif first == "support":
                    ok = support == "game" or (support == "engine" and included[len("support/") :] in ENGINE_SUPPORT)
                elif first == "devserver":
                    ok = server
                elif first in test_folders and layer_of(included) is None:
                    ok = support == "game"  # another test folder's helper ("sdl/BackendFixture.h")
                else:
                    target = layer_of(included)
                    ok = target is None or target in layers
                if not ok:
                    problems.append(f'{relative}: may not include "{included}"')


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    problems = []
    for floor in GAME_FLOORS:
        if not (root / "src" / floor).is_dir():
            problems.append(f"tools/check-layers.py names the folder src/{floor}, which does not exist")
    check_sources(root, problems)
    check_outside(root, problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) across layers that may not see each other")
        return 1
    print("layers: every include is allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
