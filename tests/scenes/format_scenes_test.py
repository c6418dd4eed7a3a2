#!/usr/bin/env python3
"""The scene formatter (scripts/format-scenes): it finds a file out of its
layout, its layout is stable, it changes no value, and a scene written in
another layout and formatted builds the same objects as the scene file.

  format_scenes_test.py SCENE_TREE_EXE   (the scene-tree tool of the build)
"""
import json
import os
import runpy
import shutil
import subprocess
import sys
import tempfile
import unittest
import types

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "format-scenes")
fmt = types.SimpleNamespace(**runpy.run_path(SCRIPT))
SCENE_TREE = None


def run(*args):
    return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True)


class Layout(unittest.TestCase):
    def test_short_values_stay_on_one_line_and_trees_open(self):
        scene = {"objects": [{"name": "Bus", "position": [0, 1.5, 0], "children": [
            {"name": "Wheel", "components": [{"type": "MeshRenderer", "mesh": "cylinder", "size": [1.1, 0.4, 1.1]}]}]}]}
        self.assertEqual(fmt.format_text(json.dumps(scene, indent=1)), (
            '{\n'
            '  "objects": [\n'
            '    {\n'
            '      "name": "Bus",\n'
            '      "position": [0, 1.5, 0],\n'
            '      "children": [\n'
            '        {"name": "Wheel", "components": [{"type": "MeshRenderer", "mesh": "cylinder", "size": [1.1, 0.4, 1.1]}]}\n'
            '      ]\n'
            '    }\n'
            '  ]\n'
            '}\n'))

    def test_values_keep_their_spelling_and_order(self):
        text = '{"z": 9.0, "a": [1e-05, -0.0, 12345678901234], "t": "Fahrt \u00fcber die Br\u00fccke \u5df4\u58eb", "b": true, "n": null}'
        out = fmt.format_text(text)
        self.assertEqual(out, '{"z": 9.0, "a": [1e-05, -0.0, 12345678901234], "t": "Fahrt über die Brücke 巴士", "b": true, "n": null}\n')
        self.assertEqual(list(json.loads(out)), ["z", "a", "t", "b", "n"])

    def test_long_lists_fill_their_lines_within_the_width(self):
        paths = {"buttons": ["Canvas/Controls/Button%d" % i for i in range(30)]}
        out = fmt.format_text(json.dumps(paths))
        self.assertEqual(json.loads(out), paths)
        lines = out.splitlines()
        self.assertTrue(all(len(l) <= fmt.WIDTH for l in lines), out)
        self.assertLess(len(lines), 15, "a list of texts fills its lines rather than one a line")

    def test_formatting_is_stable(self):
        nasty = {"objects": [{"name": "A", "components": [{"type": "T", "v": [[1, 2], [3, 4]] * 40, "o": {}, "l": []}],
                              "children": [{"template": "x.json", "overrides": {"k%d" % i: i for i in range(30)}}]}]}
        texts = [json.dumps(nasty)]
        for f in fmt.scene_files():
            with open(f, encoding="utf-8") as fh:
                texts.append(fh.read())
        for t in texts:
            once = fmt.format_text(t)
            self.assertEqual(fmt.format_text(once), once)
            self.assertEqual(json.loads(once), json.loads(t))


class Check(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="format-scenes-")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, name, text):
        p = os.path.join(self.dir, name)
        with open(p, "w", encoding="utf-8") as fh:
            fh.write(text)
        return p

    def test_a_file_out_of_the_layout_fails_the_check_and_formatting_mends_it(self):
        good = self.write("good.json", fmt.format_text('{"objects": []}'))
        bad = self.write("bad.json", '{\n "objects": [\n  {\n   "name": "Sun",\n   "rotation": [\n    50,\n    -35,\n    0\n   ]\n  }\n ]\n}\n')
        r = run("--check", good, bad)
        self.assertEqual(r.returncode, 1)
        self.assertIn("bad.json:1: not in the scene layout", r.stdout)
        self.assertNotIn("good.json", r.stdout)
        with open(bad) as fh:
            self.assertIn('"rotation": [\n    50', fh.read(), "the check leaves the file alone")
        self.assertEqual(run(bad).returncode, 0)
        self.assertEqual(run("--check", good, bad).returncode, 0)
        with open(bad) as fh:
            self.assertEqual(fh.read(), '{"objects": [{"name": "Sun", "rotation": [50, -35, 0]}]}\n')

    def test_a_damaged_file_is_named_and_left_as_it_is(self):
        bad = self.write("broken.json", '{"objects": [')
        r = run(bad)
        self.assertEqual(r.returncode, 1)
        self.assertIn("broken.json", r.stderr)
        with open(bad) as fh:
            self.assertEqual(fh.read(), '{"objects": [')


class SameObjects(unittest.TestCase):
    def test_a_scene_written_otherwise_and_formatted_builds_the_same_objects(self):
        work = tempfile.mkdtemp(prefix="format-scenes-assets-")
        try:
            assets = os.path.join(work, "assets")
            shutil.copytree(os.path.join(ROOT, "assets"), assets)
            files = []
            for f in fmt.scene_files():
                copy = os.path.join(assets, os.path.relpath(f, os.path.join(ROOT, "assets")))
                with open(f, encoding="utf-8") as fh:
                    data = json.load(fh)
                with open(copy, "w", encoding="utf-8") as fh:
                    json.dump(data, fh, indent=1)  # every number on its own line
                files.append(copy)
            self.assertEqual(run(*files).returncode, 0)
            for f in fmt.scene_files():
                copy = os.path.join(assets, os.path.relpath(f, os.path.join(ROOT, "assets")))
                with open(f, encoding="utf-8") as a, open(copy, encoding="utf-8") as b:
                    if fmt.format_text(a.read()) != b.read():
                        self.fail(f"{f}: formatted from another layout it reads otherwise")
            before = subprocess.run([SCENE_TREE, os.path.join(ROOT, "assets")], capture_output=True, text=True)
            after = subprocess.run([SCENE_TREE, assets], capture_output=True, text=True)
            self.assertEqual(before.returncode, 0, before.stdout[-2000:])
            self.assertGreater(before.stdout.count("\n== "), 10, "every scene is built")
            self.assertEqual(before.stdout, after.stdout)
        finally:
            shutil.rmtree(work)


if __name__ == "__main__":
    SCENE_TREE = sys.argv.pop(1)
    unittest.main()
