#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer it may not use.

The layers, lowest first, and the folders of each. A layer may include its own folders and those of
the layers it builds on. The build gives each layer only those include roots; this check also covers
what an include root cannot tell apart (the backends inside the engine's folder, the engine's half of
the test support) and says which include is wrong.
"""
import pathlib
import re
import sys

LAYERS = {
    "engine": ["engine"],
    "headless": ["engine/headless"],
    "sdl": ["engine/sdl"],
    "platform": ["platform"],
    "subsystems": ["core", "stages", "factory", "ui", "bonuses", "abtest", "ads", "analytics", "plexa",
                   "crosspromo", "debug", "autoplay"],
    "content": ["content"],
    "app": ["app"],
}

# Who may include whom: engine <- platform <- subsystems <- content <- app; backends -> engine.
ALLOWED = {
    "engine": {"engine"},
    "headless": {"engine", "headless"},
    "sdl": {"engine", "sdl"},
    "platform": {"engine", "platform"},
    "subsystems": {"engine", "platform", "subsystems"},
    "content": {"engine", "platform", "subsystems", "content"},
    "app": {"engine", "headless", "sdl", "platform", "subsystems", "content", "app"},
}

# The engine's tests and the engine's part of the test support see the engine, its headless backend
# and that part of the support only (tests/CMakeLists.txt lists the same files).
ENGINE_SUPPORT = {"WorldFixture.h", "TempDataFolder.h", "TempDataFolder.cpp", "PointerDriver.h",
                  "LoopbackServer.h", "LoopbackServer.cpp"}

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
        own = layer_of(file.relative_to(src).as_posix())
        if own is None:
            continue
        for included in includes(file):
            target = layer_of(included)
            if target is not None and target not in ALLOWED[own]:
                problems.append(f'{file.relative_to(root)}: {own} may not include "{included}" ({target})')


def check_engine_tests(root, problems):
    files = sorted((root / "tests" / "engine").glob("*.*"))
    files += [root / "tests" / "support" / name for name in sorted(ENGINE_SUPPORT)]
    for file in files:
        if not file.is_file():
            continue
        for included in includes(file):
            if included.startswith("support/"):
                allowed = included[len("support/"):] in ENGINE_SUPPORT
            elif included.startswith("../"):
                allowed = True  # another test folder's helper, checked with that folder
            else:
                allowed = layer_of(included) in ("engine", "headless")
            if not allowed:
                problems.append(f'{file.relative_to(root)}: the engine\'s tests may not include "{included}"')


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    problems = []
    check_sources(root, problems)
    check_engine_tests(root, problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) across layers that may not see each other")
        return 1
    print("layers: every include is allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
