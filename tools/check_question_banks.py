#!/usr/bin/env python3
"""Checks that the question banks in muxlab/data are what their generators write, so an edit
made in a file alone (and lost at the next run of the generator) is caught."""
import importlib.util
import sys
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
failed = False
for script in ("make_faq.py", "make_faq_en.py"):
    spec = importlib.util.spec_from_file_location(script[:-3], TOOLS / script)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    if module.TARGET.read_bytes() != module.bank_bytes():
        print(f"{module.TARGET.name} differs from what tools/{script} writes: edit the "
              f"questions in tools/{script} and run it")
        failed = True
sys.exit(1 if failed else 0)
