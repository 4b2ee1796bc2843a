#!/usr/bin/python3
"""The cluster driver on a real Dask scheduler and two workers on 127.0.0.1:
what it makes of a few thousand files equals one plain harvest of them byte for
byte, also when a worker dies in the middle of the run."""

import os
import subprocess
import time
import unittest

from cluster_test_case import (ACCESS_DENIED, DRIVER, HARVEST, RUN_SECONDS, SCAN_COMPLETED,
                               ClusterTestCase, environment)
from corpus import make_corpus
from dask_processes import DaskProcesses

# About a dozen shards of the collection (each file weighs 64 KiB more than
# its size), so that the merge tree has two levels.
SHARD_SIZE = "16M"
WAIT_STEP_SECONDS = 0.02


class ClusterRunTest(ClusterTestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = cls.make_scratch()
        cls.collection = make_corpus(cls.scratch)
        # The workers' own locale differs from the driver's on purpose.
        cls.dask = DaskProcesses(cls.scratch, workers=2, environment=environment(LC_ALL="C"))
        cls.addClassCleanup(cls.dask.stop)

    def cluster(self, *args, env=None, stdin=None):
        return self.run_driver("--scheduler", self.dask.address, "--shard-size", SHARD_SIZE,
                               *args, env=env, stdin=stdin)

    def test_folder_harvest_equals_one_harvest(self):
        output = os.path.join(self.scratch, "list.txt")
        done = self.cluster("-R", self.collection, "-o", output)
        self.assert_ran(done)
        self.assertRegex(done.stderr, rb"in 1\d shards of .*; 2 merge levels\n")
        expected, _ = self.harvest("-R", self.collection)
        self.assertGreater(expected.count(b"\n"), 1000)
        self.assertEqual(self.read(output), expected)
        self.assert_no_work_folder(self.scratch)

    def test_output_options_as_for_one_harvest(self):
        for options in (["--format", "html"], ["--delimiter", ";", "--quote", "double"],
                        ["--forms=modern", "--format", "html"]):
            with self.subTest(options=options):
                done = self.cluster("-q", "-R", *options, self.collection)
                self.assert_ran(done)
                expected, _ = self.harvest("-R", *options, self.collection)
                self.assertEqual(done.stdout, expected)

    def test_order_is_the_collation_of_the_drivers_locale(self):
        danish = environment(LC_ALL="da_DK.UTF-8")
        done = self.cluster("-q", "-R", self.collection, env=danish)
        self.assert_ran(done)
        expected, _ = self.harvest("-R", self.collection, env=danish)
        plain, _ = self.harvest("-R", self.collection)
        self.assertNotEqual(expected, plain)
        self.assertEqual(done.stdout, expected)

    def test_paths_from_a_list_and_arguments_keep_their_order(self):
        files = sorted(os.fsencode(os.path.join(root, name))
                       for root, _, names in os.walk(self.collection) for name in names
                       if os.path.isfile(os.path.join(root, name)))
        # Files that cannot be read, among the listed and the named ones, show
        # the order in which the shards report them.
        gone = [os.fsencode(os.path.join(self.scratch, f"gone-{number}")) for number in range(6)]
        listed = files[::2][:-300:-1] + gone[:3]
        listed.insert(100, gone[3])
        named = [gone[4], *files[1::2][:60], gone[5]]
        path_list = b"".join(path + b"\0" for path in listed)
        done = self.cluster("-q", named[0], "--files0-from", "-", *named[1:], stdin=path_list)
        self.assert_ran(done, status=1)
        list_file = os.path.join(self.scratch, "paths0")
        with open(list_file, "wb") as stream:
            stream.write(path_list)
        expected, errors = self.harvest(named[0], "--files0-from", list_file, *named[1:])
        self.assertEqual(done.stdout, expected)
        denied = [line for line in errors.splitlines() if line.endswith(ACCESS_DENIED)]
        self.assertEqual(len(denied), len(gone))
        self.assertEqual(done.stderr.splitlines(), denied)

    def test_unreadable_files_are_listed_and_the_list_still_written(self):
        missing = os.path.join(self.scratch, "gone.txt")
        # Without -R a folder cannot be read either.
        entries = [os.path.join(self.collection, "a.txt"), missing,
                   os.path.join(self.collection, "f01"), os.path.join(self.collection, "B")]
        done = self.cluster("-q", *entries)
        self.assert_ran(done, status=1)
        expected, errors = self.harvest(*entries)
        denied = [line for line in errors.splitlines() if line.endswith(ACCESS_DENIED)]
        self.assertEqual(len(denied), 2)
        self.assertEqual(done.stderr.splitlines(), denied)
        self.assertEqual(done.stdout, expected)
        self.assertFalse(any(line.endswith(SCAN_COMPLETED) for line in done.stderr.splitlines()))


class WorkerLossTest(ClusterTestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = cls.make_scratch()
        cls.collection = make_corpus(cls.scratch)
        cls.dask = DaskProcesses(cls.scratch, workers=2)
        cls.addClassCleanup(cls.dask.stop)

    def shard_lists_written(self, work):
        return [name for folder in os.listdir(work) if folder.startswith(".tamberlin-cluster-")
                for name in os.listdir(os.path.join(work, folder))
                if name.startswith("shard-") and name.endswith(".txt")]

    def test_a_worker_lost_in_the_middle_changes_nothing(self):
        work = os.path.join(self.scratch, "work")
        os.mkdir(work)
        output = os.path.join(self.scratch, "list.txt")
        # Small shards: many tasks, so that the run is still going when one dies.
        driver = subprocess.Popen(
            [DRIVER, "--harvester", HARVEST, "--scheduler", self.dask.address, "--shard-size",
             "4M", "--work-dir", work, "-q", "-R", self.collection, "-o", output],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment(), cwd=self.scratch)
        self.addCleanup(driver.kill)
        deadline = time.monotonic() + RUN_SECONDS
        while len(self.shard_lists_written(work)) < 4 and time.monotonic() < deadline:
            self.assertIsNone(driver.poll(), "the run ended before a worker could be lost")
            time.sleep(WAIT_STEP_SECONDS)
        lost = self.dask.workers[0]
        self.dask.kill_worker(lost)
        self.assertIsNone(driver.poll(), "the run ended before a worker could be lost")
        self.assertFalse(os.path.exists(output))

        _, errors = driver.communicate(timeout=RUN_SECONDS)
        self.assertEqual(driver.returncode, 0, errors.decode(errors="replace"))
        expected, _ = self.harvest("-R", self.collection)
        self.assertEqual(self.read(output), expected)
        self.assertEqual(os.listdir(work), [])
        # The harvest the lost worker was running died with it.
        self.assertEqual(self.dask.left_in_session(lost), [])


if __name__ == "__main__":
    unittest.main()
