"""A Dask scheduler and workers as separate processes on 127.0.0.1, as the
cluster driver meets them on real machines: started with the dask-scheduler
and dask-worker commands, on ports they pick free themselves, and stopped with
everything they started, also when a test fails half-way."""

import json
import os
import signal
import subprocess
import time

STARTUP_SECONDS = 60
STOP_SECONDS = 10
# setpriv (util-linux) sets the signal a process gets when its parent ends.
DIES_WITH_TEST = ["setpriv", "--pdeathsig", "KILL", "--"]


class DaskProcesses:
    """One scheduler and `workers` workers of one thread each.

    Workers run without a nanny, so killing one is the loss of a worker, not a
    restart of it. Every process gets a session of its own, and stopping kills
    that whole session: the harvests a worker had started go with it. Each also
    dies with the test process, should that be killed (a CTest timeout), so no
    scheduler or worker outlives a run.
    """

    def __init__(self, scratch, workers, environment=None):
        self.scratch = scratch
        self.environment = environment or dict(os.environ)
        self.scheduler_file = os.path.join(scratch, "scheduler.json")
        self.processes = []
        self.workers = []
        try:
            self.start_all(workers)
        except BaseException:
            self.stop()
            raise

    def start_all(self, workers):
        self.scheduler = self.start(
            "scheduler", ["dask-scheduler", "--host", "127.0.0.1", "--port", "0",
                          "--dashboard-address", "127.0.0.1:0", "--scheduler-file",
                          self.scheduler_file])
        self.address = self.wait_for_address()
        for number in range(1, workers + 1):
            self.add_worker(f"worker-{number}")
        self.wait_for_workers(workers)

    def start(self, name, command):
        log = open(os.path.join(self.scratch, f"{name}.log"), "wb")
        process = subprocess.Popen(DIES_WITH_TEST + command, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, env=self.environment,
                                   cwd=self.scratch, start_new_session=True)
        log.close()
        self.processes.append(process)
        return process

    def add_worker(self, name):
        folder = os.path.join(self.scratch, name)
        os.makedirs(folder, exist_ok=True)
        self.workers.append(self.start(
            name, ["dask-worker", "--scheduler-file", self.scheduler_file, "--host", "127.0.0.1",
                   "--nthreads", "1", "--no-nanny", "--no-dashboard", "--name", name,
                   "--local-directory", folder]))

    def wait_for_address(self):
        deadline = time.monotonic() + STARTUP_SECONDS
        while time.monotonic() < deadline:
            if self.scheduler.poll() is not None:
                raise RuntimeError(f"dask-scheduler ended: {self.log('scheduler')}")
            try:
                with open(self.scheduler_file, encoding="utf-8") as stream:
                    return json.load(stream)["address"]
            except (OSError, ValueError, KeyError):
                time.sleep(0.1)
        raise RuntimeError("dask-scheduler did not start")

    def wait_for_workers(self, count):
        """Waits until the scheduler has `count` workers, asking it through a client."""
        import distributed  # pylint: disable=import-outside-toplevel

        with distributed.Client(self.address, timeout=STARTUP_SECONDS) as client:
            client.wait_for_workers(count, timeout=STARTUP_SECONDS)

    def kill_worker(self, worker):
        """The sudden loss of a worker process; what it started is left to fend
        for itself. The process is not reaped here (see stop)."""
        worker.send_signal(signal.SIGKILL)
        while not has_ended(worker):
            time.sleep(0.05)

    def left_in_session(self, process):
        """The ids of the processes still in the session of `process`, but itself."""
        left = []
        for entry in os.listdir("/proc"):
            if entry.isdigit() and int(entry) != process.pid and session_of(entry) == process.pid:
                left.append(int(entry))
        return left

    def log(self, name):
        with open(os.path.join(self.scratch, f"{name}.log"), encoding="utf-8",
                  errors="replace") as stream:
            return stream.read()

    def stop(self):
        """Asks every process to stop, then kills what is left of their sessions.

        A process is reaped only after its session was killed: until then its
        id cannot be taken by another process, so the kill reaches ours only.
        """
        for process in self.processes:
            if process.returncode is None:
                os.killpg(process.pid, signal.SIGTERM)
        deadline = time.monotonic() + STOP_SECONDS
        while time.monotonic() < deadline and not all(map(has_ended, self.processes)):
            time.sleep(0.1)
        for process in self.processes:
            if process.returncode is None:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()


def session_of(pid):
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as stream:
            # The fields after the command name, which is in parentheses.
            fields = stream.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return int(fields[3])


def has_ended(process):
    """True once the process has ended, without reaping it."""
    if process.returncode is not None:
        return True
    state = os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT)
    return state is not None
