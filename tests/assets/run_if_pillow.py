#!/usr/bin/python3
"""Runs a Python script (with its arguments) when Pillow is there; else exits 77 (skip)."""
import runpy
import sys

try:
    import PIL  # noqa: F401
except ImportError:
    print("Pillow (python3-pil) is not installed: skipped")
    sys.exit(77)
sys.argv = sys.argv[1:]
runpy.run_path(sys.argv[0], run_name="__main__")
