"""What every cluster driver test needs: the programs under test, a scratch
folder of its own, and runs of the driver and of one plain harvest to compare."""

import os
import shutil
import subprocess
import tempfile
import unittest

HARVEST = os.environ["TAMBERLIN_HARVEST"]
DRIVER = os.environ["TAMBERLIN_CLUSTER"]
SCRATCH = os.environ.get("TAMBERLIN_SCRATCH")
NO_CAP = "2147483647"
RUN_SECONDS = 300
ACCESS_DENIED = b" - Access Denied"
SCAN_COMPLETED = b" - Scan Completed"


def environment(**changes):
    """This environment under a fixed locale, with `changes` on top."""
    result = {name: value for name, value in os.environ.items()
              if name not in ("LC_ALL", "LC_COLLATE", "LANG")}
    result["LC_ALL"] = "C.UTF-8"
    result.update(changes)
    return result


class ClusterTestCase(unittest.TestCase):
    @classmethod
    def make_scratch(cls):
        if SCRATCH:
            os.makedirs(SCRATCH, exist_ok=True)
        scratch = tempfile.mkdtemp(prefix=f"{cls.__name__}-", dir=SCRATCH)
        cls.addClassCleanup(shutil.rmtree, scratch, ignore_errors=True)
        return scratch

    def run_driver(self, *args, env=None, stdin=None, stdout=subprocess.PIPE):
        # In the scratch folder, so that even a work folder a killed run left
        # behind goes with it.
        return subprocess.run([DRIVER, "--harvester", HARVEST, *args], input=stdin, stdout=stdout,
                              stderr=subprocess.PIPE, env=env or environment(),
                              cwd=self.scratch, timeout=RUN_SECONDS, check=False)

    def harvest(self, *args, env=None):
        """The list and standard error of one plain harvest without a cap."""
        done = subprocess.run([HARVEST, "--listmax", NO_CAP, *args], capture_output=True,
                              env=env or environment(), timeout=RUN_SECONDS, check=False)
        self.assertIn(done.returncode, (0, 1), done.stderr)
        return done.stdout, done.stderr

    def assert_ran(self, done, status=0):
        self.assertEqual(done.returncode, status, done.stderr.decode(errors="replace"))

    def read(self, path):
        with open(path, "rb") as stream:
            return stream.read()

    def assert_no_work_folder(self, folder):
        left = [name for name in os.listdir(folder) if name.startswith(".tamberlin-cluster-")]
        self.assertEqual(left, [], "the work folder was not removed")
