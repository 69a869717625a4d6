#!/usr/bin/python3
"""Every window with a close X also closes with Escape.

A close X is a button labelled "X" or drawn with the close picture; the
window it closes (an object above it) must carry a Dismissable whose
closeButton names that very button, so Escape presses it. Reads the menu
templates and the scene files under assets/; prints each X without one and
exits 1 when there is any.

    close_controls.py [ASSETS_DIR]
"""

import json
import pathlib
import sys

CLOSE_PICTURE = "GameData/Sprite/btnDong"


def components(node, kind):
    return [c for c in node.get("components", []) if c.get("type") == kind]


def label(node):
    for child in node.get("children", []):
        for t in components(child, "Text"):
            return t.get("fields", {}).get("text")
    return None


def is_close_x(node):
    if not components(node, "Button"):
        return False
    pictures = [i.get("fields", {}).get("sprite") for i in components(node, "Image")]
    return label(node) == "X" or CLOSE_PICTURE in pictures


def close_refs(node):
    """The closeButton paths of the node's Dismissables ("@a/b:Button" -> "a/b")."""
    refs = []
    for d in components(node, "Dismissable"):
        ref = d.get("fields", {}).get("closeButton", "")
        if ref.startswith("@") and ref.endswith(":Button"):
            refs.append(ref[1:-len(":Button")])
    return refs


def check(roots, prefix):
    """Faults of one file: roots are (node, path from the reference root)."""
    faults = []

    def walk(node, path, above):
        here = above + [node]
        if is_close_x(node) and not any(path in close_refs(a) for a in here):
            faults.append(path)
        for child in node.get("children", []):
            name = child.get("name", "")
            walk(child, f"{path}/{name}" if path else name, here)

    for node, path in roots:
        walk(node, path, [])
    return [f"{prefix}: {f}" for f in faults]


def main():
    assets = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                          pathlib.Path(__file__).resolve().parents[2] / "assets")
    faults = []
    for f in sorted((assets / "GameData" / "Menu").glob("*.json")):
        # A template's references start at its root ("@" is the root).
        faults += check([(json.loads(f.read_text(encoding="utf-8")), "")], f.name)
    for f in sorted((assets / "Scenes").glob("*.json")):
        scene = json.loads(f.read_text(encoding="utf-8"))
        if "objects" not in scene:
            continue
        # A scene's references start with a root object's name.
        faults += check([(o, o.get("name", "")) for o in scene["objects"]], f.name)
    for f in faults:
        print(f"no Escape for the close X {f}")
    print(f"close controls: {len(faults)} without Escape")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
