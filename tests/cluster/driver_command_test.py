#!/usr/bin/python3
"""The cluster driver's command line and failures: usage errors refused before
any work, the single-machine options refused with their reason, a cluster that
cannot work or an output that cannot be written reported with their own exit
status, and the local cluster it starts when given no scheduler."""

import importlib.util
import os
import re
import unittest

from cluster_test_case import ClusterTestCase, environment

PROGRAM = b"tamberlin-cluster: "
TRY_HELP = b" (try 'tamberlin-cluster --help')\n"
# No scheduler listens there: a test that must fail before any cluster is used
# gives it, so reaching for it would fail the test with another exit status.
NOWHERE = "tcp://127.0.0.1:9"
# Without bokeh (not packaged in Debian 12) the dashboard page is empty, and the
# driver says so.
DASHBOARD_NOTE = (b"" if importlib.util.find_spec("bokeh")
                  else re.escape(b" (empty: the scheduler's Python lacks bokeh)"))


class DriverCommandTest(ClusterTestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = cls.make_scratch()
        cls.page = os.path.join(cls.scratch, "page.html")
        with open(cls.page, "wb") as stream:
            stream.write(b"<a href='http://Www.Example.com/a'>http://ftp.example.org/b.</a>\n")

    def test_usage_errors(self):
        missing_list = os.path.join(self.scratch, "no-such-list")
        cases = [
            ([], b"no file to scan"),
            (["--frobnicate", self.page], b"unrecognized option '--frobnicate'"),
            (["-x", self.page], b"unrecognized option '-x'"),
            (["-qR", self.page], b"unrecognized option '-qR'"),
            (["--quiet=yes", self.page], b"option '--quiet' doesn't allow an argument"),
            ([self.page, "-o"], b"option '-o' requires an argument"),
            (["--format", "xml", self.page], b"invalid --format 'xml' (text or html)"),
            (["--delimiter=|", self.page], b"invalid --delimiter '|' (none, ';', ':' or ',')"),
            (["--quote", "back", self.page], b"invalid --quote 'back' (none, double or single)"),
            (["--shard-size", "0", self.page], b"invalid --shard-size '0' (a whole number, maybe with K, M, G or T)"),
            (["--shard-size", "1.5G", self.page], b"invalid --shard-size '1.5G' (a whole number, maybe with K, M, G or T)"),
            (["--workers", "0", self.page], b"invalid --workers '0' (a whole number above 0)"),
            (["--workers=2", self.page],
             b"option '--workers' is for the cluster started here, not with '--scheduler'"),
            (["-", self.page], b"standard input ('-') cannot be harvested on a cluster"),
            (["--files0-from", missing_list],
             b"cannot read the path list from '" + missing_list.encode() + b"': No such file or directory"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                done = self.run_driver("--scheduler", NOWHERE, *args)
                self.assert_ran(done, status=2)
                self.assertEqual(done.stderr, PROGRAM + message + TRY_HELP)
                self.assertEqual(done.stdout, b"")

    def test_single_machine_options_are_refused_with_their_reason(self):
        cases = [
            (["--listmax", "5"], b"'--listmax' is for one machine only: the cluster keeps every address, without a cap"),
            (["--overflow-dir=spill"], b"'--overflow-dir' is for one machine only: the cluster keeps every address, without a cap"),
            (["-r", self.page], b"'--remove' is for one machine only: apply it with tamberlin-harvest to the cluster's list"),
            (["--list", self.page], b"'--list' is for one machine only: apply it with tamberlin-harvest to the cluster's list"),
            (["--merge"], b"'--merge' is for one machine only: it is tamberlin-harvest's"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                done = self.run_driver("--scheduler", NOWHERE, self.page, *args)
                self.assert_ran(done, status=2)
                self.assertEqual(done.stderr, PROGRAM + b"option " + message + TRY_HELP)

    def test_a_path_list_naming_standard_input_is_refused(self):
        done = self.run_driver("--scheduler", NOWHERE, "--files0-from=-", stdin=b"a.txt\0-\0")
        self.assert_ran(done, status=2)
        self.assertIn(b"standard input ('-') cannot be harvested on a cluster", done.stderr)

    def test_help_names_every_option_and_the_shared_file_system(self):
        done = self.run_driver("--scheduler", NOWHERE, "--help", "--no-such-option")
        self.assert_ran(done)
        text = done.stdout.decode()
        for option in ("--scheduler=", "--workers=", "--harvester=", "--work-dir=", "--shard-size=", "--add=",
                       "--files0-from=", "--recursive", "--decompress", "--format=",
                       "--delimiter=", "--quote=", "--output=", "--quiet", "--help", "--version"):
            self.assertIn(option, text)
        self.assertIn("shared file system", text)
        self.assertIn("Exit status:", text)

    def test_version_is_the_projects(self):
        done = self.run_driver("--version")
        self.assert_ran(done)
        self.assertEqual(done.stdout,
                         f"tamberlin-cluster (Tamberlin) {os.environ['TAMBERLIN_VERSION']}\n".encode())

    def test_an_output_folder_that_cannot_be_written_fails_before_the_cluster(self):
        output = os.path.join(self.scratch, "no-such-folder", "list.txt")
        done = self.run_driver("--scheduler", NOWHERE, self.page, "-o", output)
        self.assert_ran(done, status=3)
        self.assertEqual(done.stderr, PROGRAM + b"cannot make a work folder in '" +
                         os.path.dirname(output).encode() + b"': No such file or directory\n")

    def test_a_scheduler_out_of_reach_fails_and_leaves_nothing(self):
        env = environment(DASK_DISTRIBUTED__COMM__TIMEOUTS__CONNECT="1s")
        done = self.run_driver("--scheduler", NOWHERE, "--work-dir", self.scratch, self.page, env=env)
        self.assert_ran(done, status=4)
        self.assertTrue(done.stderr.startswith(PROGRAM + b"cannot reach the scheduler at " +
                                               NOWHERE.encode()), done.stderr)
        self.assert_no_work_folder(self.scratch)


class LocalClusterTest(ClusterTestCase):
    """Without --scheduler: a cluster of this machine's own, started and stopped."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = cls.make_scratch()
        cls.folder = os.path.join(cls.scratch, "pages")
        for number in range(40):
            os.makedirs(os.path.join(cls.folder, f"{number % 3}"), exist_ok=True)
            with open(os.path.join(cls.folder, f"{number % 3}", f"p{number}.txt"), "wb") as stream:
                stream.write(f"http://site{number % 11}.example/{number % 5} ftp://f{number}.example\n"
                             .encode())

    def test_result_equals_one_harvest(self):
        output = os.path.join(self.scratch, "list.txt")
        done = self.run_driver("--shard-size", "100K", "-R", self.folder, "-o", output)
        self.assert_ran(done)
        # Two files of 64 KiB and some bytes make a shard; 20 lists are merged
        # in 3 merges, whose lists the last merge takes.
        self.assertRegex(done.stderr, rb"^tamberlin-cluster: Dask dashboard at http://127\.0\.0\.1:\d+/status"
                                      + DASHBOARD_NOTE + rb"\n"
                                      rb"tamberlin-cluster: 40 files, 1\.\d KiB, in 20 shards of \d+ bytes "
                                      rb"on average; 2 merge levels\n"
                                      rb"tamberlin-cluster: done in [\d.]+ s, [^;]+/s; "
                                      rb"lists: shards [^,]+, level 1 [^,]+, result [^,]+\n$")
        expected, _ = self.harvest("-R", self.folder)
        self.assertEqual(self.read(output), expected)
        self.assert_no_work_folder(self.scratch)

    def test_nothing_to_harvest_gives_an_empty_list(self):
        empty = os.path.join(self.scratch, "empty")
        os.mkdir(empty)
        done = self.run_driver("-q", "--format=html", "-R", empty)
        self.assert_ran(done)
        expected, _ = self.harvest("--format=html", "-R", empty)
        self.assertEqual(done.stdout, expected)

    def test_a_harvester_missing_on_the_workers_fails_the_run(self):
        done = self.run_driver("-q", "--harvester", "/no/such/tamberlin-harvest", self.folder,
                               "--work-dir", self.scratch)
        self.assert_ran(done, status=4)
        self.assertRegex(done.stderr, rb"^tamberlin-cluster: the harvest of shard 1 failed on .+: "
                                      rb"cannot run /no/such/tamberlin-harvest: no such program\n$")
        self.assert_no_work_folder(self.scratch)

    def test_standard_output_that_cannot_be_written(self):
        with open("/dev/full", "wb") as full:
            done = self.run_driver("-q", "-R", self.folder, stdout=full)
        self.assert_ran(done, status=3)
        self.assertEqual(done.stderr, PROGRAM + b"standard output: No space left on device\n")


if __name__ == "__main__":
    unittest.main()
